/*
 * Looks up, creates and lists the entries of one folder, with the blocking work in worker-pool
 * lambdas that hold their own copy of the path. Names pass through SafeJoinName or SafeJoinEntry
 * before they reach the file system. Lookups then check the kind of entry and report a mismatch as
 * NotFound, while creation tries candidate names until one is free. Full paths given from outside
 * take another route: they must pass AccessPolicy and are resolved before they become a
 * StorageFolder.
 */
#include "platform/storage/StorageFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"
#include "platform/core/SafeJoin.h"
#include "platform/storage/AccessPolicy.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageOps.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Follows links and drops the error: a missing or unreadable entry yields a status that is neither
// folder nor regular file, so callers need only the type test.
fs::file_status StatusOf(const fs::path& path) {
    std::error_code error;
    return fs::status(path, error);
}

fs::path CreateFileIn(const fs::path& parent, const std::string& desiredName, CreationCollisionOption option) {
    if (option == CreationCollisionOption::ReplaceExisting) {
        const fs::path target = SafeJoinName(parent, desiredName);
        detail::UniqueFd fd(open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
        if (!fd.Valid()) detail::ThrowErrno(errno, "Cannot create file", target);
        return target;
    }
    // Only GenerateUniqueName goes past n = 1. With "a.txt" and "a (2).txt" present, rounds 1 and
    // 2 are skipped and round 3 creates "a (3).txt"; FailIfExists throws AlreadyExists in round 1.
    const bool unique = option == CreationCollisionOption::GenerateUniqueName;
    for (int n = 1; n <= detail::MaxUniqueCandidates; ++n) {
        const fs::path target = SafeJoinEntry(parent, detail::UniqueCandidate(desiredName, n, true));
        if (detail::IsTaken(target)) {
            if (unique) continue;
            detail::ThrowErrno(EEXIST, "Cannot create file", target);
        }
        // O_EXCL settles the race that IsTaken cannot: if another process creates the name in
        // between, open fails with EEXIST and leaves that file alone.
        detail::UniqueFd fd(open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644));
        // The file stays behind empty. The descriptor closes on return, so the new file does not
        // count as open for writing.
        if (fd.Valid()) return target;
        if (errno != EEXIST || !unique) detail::ThrowErrno(errno, "Cannot create file", target);
    }
    throw Error(ErrorKind::AlreadyExists, "No free name for \"" + desiredName + "\" in \"" + parent.string() + "\"");
}

}  // namespace

StorageFolder::StorageFolder(fs::path path) : _path(std::move(path)) {}

// Empty for a path that ends in a separator, since such a path has no last component.
std::string StorageFolder::Name() const { return _path.filename().string(); }

std::string StorageFolder::Path() const { return _path.string(); }

DateTime StorageFolder::DateCreated() const { return detail::CreationTime(_path); }

Task<StorageFolder> StorageFolder::GetFolderAsync(std::string name) const {
    return RunOnWorkerPool([path = _path, name = std::move(name)] {
        const fs::path target = SafeJoinName(path, name);
        // The status follows links, so a link to a folder is accepted once SafeJoinName has let
        // the name through.
        if (!fs::is_directory(StatusOf(target)))
            throw Error(ErrorKind::NotFound, "No folder \"" + name + "\" in \"" + path.string() + "\"");
        return StorageFolder(target);
    });
}

Task<StorageFile> StorageFolder::GetFileAsync(std::string name) const {
    return RunOnWorkerPool([path = _path, name = std::move(name)] {
        // Two joins with different jobs: this one serves to check what the name leads to, while
        // the path handed back is the entry itself.
        const fs::path target = SafeJoinName(path, name);
        if (!fs::is_regular_file(StatusOf(target)))
            throw Error(ErrorKind::NotFound, "No file \"" + name + "\" in \"" + path.string() + "\"");
        // Named as asked: a link inside the folder stays the link (what a delete removes).
        return StorageFile(SafeJoinEntry(path, name));
    });
}

Task<StorageFolder> StorageFolder::CreateFolderAsync(std::string desiredName, CreationCollisionOption option) const {
    return RunOnWorkerPool([path = _path, name = std::move(desiredName), option] {
        // Folder creation shares its helper with the rest of the storage layer; ReplaceExisting is
        // turned down there.
        return StorageFolder(detail::CreateFolderIn(path, name, option));
    });
}

Task<StorageFile> StorageFolder::CreateFileAsync(std::string desiredName, CreationCollisionOption option) const {
    return RunOnWorkerPool([path = _path, name = std::move(desiredName), option] {
        return StorageFile(CreateFileIn(path, name, option));
    });
}

Task<std::vector<StorageFile>> StorageFolder::GetFilesAsync() const {
    return RunOnWorkerPool([path = _path] {
        std::error_code error;
        // The error_code form does not throw, so a missing folder reaches the caller as a
        // platform::Error of kind NotFound.
        fs::directory_iterator entries(path, error);
        if (error) detail::ThrowErrno(error.value(), "Cannot list folder", path);
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : entries) {
            // Links are not listed: they could lead out of the folder.
            if (entry.is_regular_file(error) && !entry.is_symlink(error)) files.push_back(entry.path());
        }
        // Directory order is unspecified, so sorting makes the result repeatable. Comparing bytes
        // puts "B.txt" before "a.txt" and "a10.txt" before "a2.txt".
        std::sort(files.begin(), files.end(),
                  [](const fs::path& a, const fs::path& b) { return a.filename().native() < b.filename().native(); });
        return std::vector<StorageFile>(files.begin(), files.end());
    });
}

Task<BasicProperties> StorageFolder::GetBasicPropertiesAsync() const {
    return RunOnWorkerPool([path = _path] { return detail::ReadBasicProperties(path); });
}

Task<StorageFolder> StorageFolder::GetFolderFromPathAsync(std::string path) {
    return RunOnWorkerPool([path = std::move(path)] {
        std::error_code error;
        if (AccessPolicy::IsReachable(path)) {
            // The folder keeps its fully resolved path, links included, whereas a file opened by
            // path keeps its own name as given.
            const fs::path resolved = fs::canonical(path, error);
            if (!error && fs::is_directory(StatusOf(resolved))) return StorageFolder(resolved);
        }
        throw Error(ErrorKind::NotFound, "No reachable folder at \"" + path + "\"");
    });
}

}  // namespace platform

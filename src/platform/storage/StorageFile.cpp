/*
 * Runs a file's blocking operations on the worker pool, in lambdas that hold their own copy of the
 * path and so do not depend on the StorageFile that started them. Copy and rename go through
 * CopyInto and RenameTo, which refuse a source open for writing, pick the target entry by the
 * collision option and return the path for the new StorageFile. Where a name must not be
 * overwritten, the last step is a system call that itself refuses an existing name, because
 * another process can take the name after IsTaken has looked.
 */
#include "platform/storage/StorageFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"
#include "platform/core/SafeJoin.h"
#include "platform/storage/AccessPolicy.h"
#include "platform/storage/InUseDetector.h"
#include "platform/storage/PathRules.h"
#include "platform/storage/StorageFolder.h"
#include "platform/storage/StorageOps.h"
#include "platform/storage/StreamFile.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Name of a replacing copy while it is written.
constexpr const char* CopyPartialSuffix = ".tessaryCopy.tmp";

void RefuseInUse(const fs::path& path) {
    if (InUseDetector::IsOpenForWriting(path))
        throw Error(ErrorKind::InUse, "\"" + path.string() + "\" is open for writing");
}

// Uses lstat, since stat would describe the file the link leads to. A name that is absent or
// cannot be examined counts as no link.
bool IsLink(const fs::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The entry that replacing name in folder replaces: the name as given, so a link there goes and
// the file it leads to stays. What the name leads to must lie in the folder all the same.
fs::path ReplacedEntry(const fs::path& folder, const std::string& name) {
    (void)SafeJoinName(folder, name);
    const fs::path entry = SafeJoinEntry(folder, name);
    // A link is not tested for use: the rename swaps out only the link, and a writer of the file
    // behind it loses nothing.
    if (!IsLink(entry)) RefuseInUse(entry);
    return entry;
}

// Copies from the current offsets of both descriptors to the end of the source. copy_file_range is
// called with null offsets, so it moves those offsets itself; if it gives up part way, the read
// and write loop carries on at the same byte.
void CopyContent(int in, int out, const fs::path& source) {
    bool kernelCopy = true;
    std::vector<char> buffer;
    while (true) {
        if (kernelCopy) {
            const ssize_t n = copy_file_range(in, nullptr, out, nullptr, 1 << 20, 0);
            if (n > 0) continue;
            if (n == 0) return;
            if (errno == EINTR) continue;
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
                detail::ThrowErrno(errno, "Cannot copy", source);
            // The switch is for good: the buffer is sized once here, and later rounds go straight
            // to read. A 150,000-byte file then takes blocks of 65,536, 65,536 and 18,928 bytes,
            // and the next read returns 0 and ends the copy.
            kernelCopy = false;  // not offered between these files: plain reads and writes
            buffer.resize(1 << 16);
        }
        const ssize_t n = read(in, buffer.data(), buffer.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            detail::ThrowErrno(errno, "Cannot read", source);
        }
        if (n == 0) return;
        // write may take fewer bytes than asked, so the rest of the block is offered again from
        // done until all n bytes are out.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = write(out, buffer.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                detail::ThrowErrno(errno, "Cannot write a copy of", source);
            }
            done += w;
        }
    }
}

// Copies into a new file in folder; a copy that fails removes its partial target.
fs::path CopyToNewFile(int in, mode_t mode, const fs::path& source, const fs::path& folder, const std::string& name,
                       bool uniqueName) {
    for (int n = 1; n <= detail::MaxUniqueCandidates; ++n) {
        const fs::path target = SafeJoinEntry(folder, detail::UniqueCandidate(name, n, true));
        // Without uniqueName the loop ends in its first round: n = 1 is the plain name, and it is
        // either created or reported as AlreadyExists.
        if (detail::IsTaken(target)) {
            if (uniqueName) continue;
            detail::ThrowErrno(EEXIST, "Cannot create", target);
        }
        // O_EXCL makes the check and the creation one step. A name taken since IsTaken looked
        // gives EEXIST, which moves a unique-name copy to the next candidate and fails any other.
        detail::UniqueFd out(open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
        if (!out.Valid()) {
            if (errno == EEXIST && uniqueName) continue;
            detail::ThrowErrno(errno, "Cannot create", target);
        }
        try {
            CopyContent(in, out.Get(), source);
            // Closed by hand because close can report a write error that a destructor would
            // swallow. Release gives up ownership first, so the Reset in the handler cannot close
            // the same descriptor number twice.
            if (close(out.Release()) != 0) detail::ThrowErrno(errno, "Cannot write", target);
        } catch (...) {
            out.Reset();
            unlink(target.c_str());
            throw;
        }
        return target;
    }
    throw Error(ErrorKind::AlreadyExists, "No free name for \"" + name + "\" in \"" + folder.string() + "\"");
}

// The file named by a reachable path: its folder resolved, its own name as given, so a link
// stays the link (what a delete removes) while reads follow it to resolved.
fs::path NameAsGiven(const fs::path& given, const fs::path& resolved) {
    // With "/a/l/x.txt", where l links to the folder "/b", the result is "/b/x.txt" even if x.txt
    // is itself a link. A path ending in a separator, "." or ".." has no name of its own to keep,
    // so the resolved path is used.
    const fs::path name = given.filename();
    if (name.empty() || name == "." || name == "..") return resolved;
    std::error_code error;
    const fs::path folder = fs::canonical(given.parent_path(), error);
    return error ? resolved : folder / name;
}

// The source is opened and checked before any target is touched, so a missing or unsuitable source
// leaves the destination folder unchanged.
fs::path CopyInto(const fs::path& source, const fs::path& folder, const std::string& name, NameCollisionOption option) {
    RefuseInUse(source);
    detail::UniqueFd in(open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.Valid()) detail::ThrowErrno(errno, "Cannot open", source);
    struct stat info {};
    if (fstat(in.Get(), &info) != 0) detail::ThrowErrno(errno, "Cannot read", source);
    if (!S_ISREG(info.st_mode)) throw Error(ErrorKind::NotFound, "\"" + source.string() + "\" is not a file");
    // Keeps only the read, write and execute bits, so a source with mode 04755 is copied as 0755
    // without set-user-ID. The process umask still applies at creation: 0666 under umask 022
    // becomes 0644.
    const mode_t mode = info.st_mode & 0777;
    if (option != NameCollisionOption::ReplaceExisting)
        return CopyToNewFile(in.Get(), mode, source, folder, name,
                             option == NameCollisionOption::GenerateUniqueName);

    // Replacing: the copy is made beside the target and renamed over it only once complete, so a
    // failed copy leaves the earlier file as it was.
    const fs::path target = ReplacedEntry(folder, name);
    // Made in the same folder because rename cannot cross file systems. The unique name lets a
    // copy proceed when a partial file of that name already exists.
    const fs::path partial = CopyToNewFile(in.Get(), mode, source, folder, name + CopyPartialSuffix, true);
    if (rename(partial.c_str(), target.c_str()) != 0) {
        // Saved before unlink, which may overwrite errno.
        const int error = errno;
        unlink(partial.c_str());
        detail::ThrowErrno(error, "Cannot replace", target);
    }
    return target;
}

// rename(2) that never replaces; link and unlink where the file system refuses the flag.
bool RenameNoReplace(const fs::path& from, const fs::path& to) {
    // Returns false only when the name is taken, so the caller can choose between the next
    // candidate and an error; other failures throw.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) detail::ThrowErrno(errno, "Cannot rename", from);
    // link also refuses an existing name, so nothing is overwritten on this path either. Until the
    // unlink below, the file bears both names.
    if (link(from.c_str(), to.c_str()) != 0) {
        if (errno == EEXIST) return false;
        detail::ThrowErrno(errno, "Cannot rename", from);
    }
    if (unlink(from.c_str()) != 0) {
        const int error = errno;
        // The old name could not be removed, so the new one is taken back and the file ends with
        // the single name it had.
        unlink(to.c_str());
        detail::ThrowErrno(error, "Cannot rename", from);
    }
    return true;
}

fs::path RenameTo(const fs::path& source, const std::string& name, NameCollisionOption option) {
    RefuseInUse(source);
    const fs::path folder = source.parent_path();
    std::error_code error;
    // Only the folder is resolved, not the file's own name, so a link is compared as the link and
    // not as the file it leads to.
    const fs::path sourceEntry = fs::weakly_canonical(folder, error) / source.filename();
    const bool unique = option == NameCollisionOption::GenerateUniqueName;
    for (int n = 1; n <= detail::MaxUniqueCandidates; ++n) {
        const std::string candidate = detail::UniqueCandidate(name, n, true);
        fs::path target = SafeJoinEntry(folder, candidate);
        // Tested before IsTaken, which would find the source itself. Renaming "a (2).txt" to
        // "a.txt" with GenerateUniqueName while "a.txt" exists skips n = 1, meets its own name at
        // n = 2 and returns the source untouched.
        if (!error && target == sourceEntry) return source;  // already so named
        if (option == NameCollisionOption::ReplaceExisting) {
            target = ReplacedEntry(folder, candidate);
            if (rename(source.c_str(), target.c_str()) != 0) detail::ThrowErrno(errno, "Cannot rename", source);
        } else if (detail::IsTaken(target) || !RenameNoReplace(source, target)) {
            if (unique) continue;
            detail::ThrowErrno(EEXIST, "Cannot rename onto", target);
        }
        // Reached only after a rename that took effect. The new name lives in the folder's
        // entries, so it is the folder that has to be synced.
        detail::SyncFolder(folder);
        return target;
    }
    throw Error(ErrorKind::AlreadyExists, "No free name for \"" + name + "\" in \"" + folder.string() + "\"");
}

}  // namespace

StorageFile::StorageFile(fs::path path) : _path(std::move(path)) {}

std::string StorageFile::Name() const { return _path.filename().string(); }

std::string StorageFile::Path() const { return _path.string(); }

std::string StorageFile::FileType() const { return PathRules::GetExtension(Name()); }

// Queries the file system on the calling thread, unlike the Async methods.
DateTime StorageFile::DateCreated() const { return detail::CreationTime(_path); }

Task<BasicProperties> StorageFile::GetBasicPropertiesAsync() const {
    return RunOnWorkerPool([path = _path] { return detail::ReadBasicProperties(path); });
}

Task<StorageFile> StorageFile::CopyAsync(StorageFolder destinationFolder, std::string desiredNewName,
                                         NameCollisionOption option) const {
    return RunOnWorkerPool(
        [source = _path, folder = destinationFolder.FullPath(), name = std::move(desiredNewName), option] {
            return StorageFile(CopyInto(source, folder, name, option));
        });
}

Task<StorageFile> StorageFile::RenameAsync(std::string desiredName, NameCollisionOption option) const {
    return RunOnWorkerPool([source = _path, name = std::move(desiredName), option] {
        return StorageFile(RenameTo(source, name, option));
    });
}

Task<void> StorageFile::DeleteAsync() const {
    return RunOnWorkerPool([path = _path] {
        struct stat info {};
        // lstat keeps a dangling link deletable, where stat would fail with ENOENT. A name that
        // does not exist ends here as NotFound.
        if (lstat(path.c_str(), &info) != 0) detail::ThrowErrno(errno, "Cannot delete", path);
        if (S_ISDIR(info.st_mode)) throw Error(ErrorKind::NotFound, "\"" + path.string() + "\" is not a file");
        if (S_ISLNK(info.st_mode)) {
            // The link itself goes, as rm does; it must lie where the app may reach, not only
            // lead there. Nothing that is open is taken away.
            if (!AccessPolicy::IsReachable(path.parent_path()))
                throw Error(ErrorKind::NotFound, "The link \"" + path.string() + "\" lies out of reach");
        } else {
            RefuseInUse(path);
        }
        if (unlink(path.c_str()) != 0) detail::ThrowErrno(errno, "Cannot delete", path);
    });
}

Task<RandomAccessStream> StorageFile::OpenAsync(FileAccessMode mode) const {
    return RunOnWorkerPool([path = _path, mode] {
        const bool writable = mode == FileAccessMode::ReadWrite;
        // Without O_CREAT a missing file is an error, NotFound, and is not created.
        detail::UniqueFd fd(open(path.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC));
        if (!fd.Valid()) detail::ThrowErrno(errno, "Cannot open", path);
        struct stat info {};
        // Asks the open descriptor and not the path, so the answer concerns the very file that was
        // opened even if the name has since moved to another. Opening a folder read-only succeeds,
        // which is why the type is checked at all.
        if (fstat(fd.Get(), &info) != 0) detail::ThrowErrno(errno, "Cannot open", path);
        if (!S_ISREG(info.st_mode)) throw Error(ErrorKind::NotFound, "\"" + path.string() + "\" is not a file");
        // Release hands the descriptor to the StreamFile, which from here on owns it for every
        // copy of the stream.
        return RandomAccessStream(std::make_shared<detail::StreamFile>(fd.Release(), writable, path.string()));
    });
}

Task<void> StorageFile::FlushAsync() const {
    return RunOnWorkerPool([path = _path] {
        // fsync works on the file and not on one descriptor's writes, so a fresh read-only
        // descriptor also flushes data written through others.
        detail::UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.Valid()) detail::ThrowErrno(errno, "Cannot open", path);
        if (fsync(fd.Get()) != 0) detail::ThrowErrno(errno, "Cannot flush", path);
    });
}

Task<StorageFile> StorageFile::GetFileFromPathAsync(std::string path) {
    return RunOnWorkerPool([path = std::move(path)] {
        std::error_code error;
        // A path out of reach, one that cannot be resolved and one that is not a regular file all
        // end in the same NotFound. A link passes when the file it leads to is regular.
        if (AccessPolicy::IsReachable(path)) {
            const fs::path resolved = fs::canonical(path, error);
            if (!error && fs::is_regular_file(resolved, error)) return StorageFile(NameAsGiven(path, resolved));
        }
        throw Error(ErrorKind::NotFound, "No reachable file at \"" + path + "\"");
    });
}

}  // namespace platform

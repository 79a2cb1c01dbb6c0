/*
 * Holds the file-system steps that the file and folder classes share: turning errno into
 * platform::Error, reading times and sizes through statx, finding free names, syncing folders and
 * comparing paths. UniqueCandidate and IsTaken work as a pair inside a caller's loop, the first
 * proposing a name and the second ruling it out.
 */
#include "platform/storage/StorageOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/core/SafeJoin.h"
#include "platform/storage/PathRules.h"

namespace platform::detail {

namespace fs = std::filesystem;

// Takes the error as an argument because other calls may change errno first, and so that callers
// can pass EEXIST themselves to report a taken name. Codes not listed, such as EACCES, become Io.
void ThrowErrno(int error, std::string_view what, const fs::path& path) {
    ErrorKind kind = ErrorKind::Io;
    switch (error) {
        case ENOENT:
        case ENOTDIR: kind = ErrorKind::NotFound; break;
        case EEXIST:
        case ENOTEMPTY: kind = ErrorKind::AlreadyExists; break;
        case EBUSY:
        case ETXTBSY: kind = ErrorKind::InUse; break;
        case ENAMETOOLONG: kind = ErrorKind::InvalidName; break;
        default: break;
    }
    throw Error(kind, std::string(what) + " \"" + path.string() + "\": " + std::strerror(error));
}

namespace {

// Ticks are 100 ns long, hence the division: 250,000,000 ns add 2,500,000 ticks. Times before 1970
// work too, as tv_sec is then negative and tv_nsec still counts forward.
DateTime FromTimestamp(const statx_timestamp& stamp) {
    return DateTime(DateTime::UnixEpochTicks + stamp.tv_sec * DateTime::TicksPerSecond + stamp.tv_nsec / 100,
                    DateTimeKind::Utc);
}

struct statx StatX(const fs::path& path, unsigned mask) {
    struct statx info {};
    // Flags of 0 follow links, so the properties are those of the file a link leads to, and a
    // dangling link gives NotFound.
    if (statx(AT_FDCWD, path.c_str(), 0, mask, &info) != 0) ThrowErrno(errno, "Cannot read the properties of", path);
    return info;
}

}  // namespace

DateTime CreationTime(const fs::path& path) {
    const struct statx info = StatX(path, STATX_BTIME | STATX_MTIME);
    // The returned mask tells what was really filled in. A file system that keeps no birth time
    // leaves the bit clear, and the modification time stands in.
    return FromTimestamp((info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime);
}

BasicProperties ReadBasicProperties(const fs::path& path) {
    const struct statx info = StatX(path, STATX_TYPE | STATX_SIZE | STATX_MTIME);
    return BasicProperties{S_ISREG(info.stx_mode) ? info.stx_size : 0, FromTimestamp(info.stx_mtime)};
}

std::string UniqueCandidate(std::string_view name, int n, bool isFile) {
    if (n <= 1) return std::string(name);
    const std::string suffix = " (" + std::to_string(n) + ")";
    if (!isFile) return std::string(name) + suffix;
    // "report.txt" with n = 2 loses its 4-character extension, leaving "report", and becomes
    // "report (2).txt". A folder "v1.2" is not split and becomes "v1.2 (2)".
    const std::string extension = PathRules::GetExtension(name);
    return std::string(name.substr(0, name.size() - extension.size())) + suffix + extension;
}

bool IsTaken(const fs::path& entry) {
    struct stat info {};
    if (lstat(entry.c_str(), &info) == 0) return true;
    // Only ENOENT means free. Any other failure leaves the question open, so it throws and does
    // not let a caller take the name.
    if (errno != ENOENT) ThrowErrno(errno, "Cannot look at", entry);
    return false;
}

void SyncFolder(const fs::path& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) ThrowErrno(errno, "Cannot open folder", folder);
    const int rc = fsync(fd);
    // Kept before close, which may overwrite errno.
    const int error = errno;
    close(fd);
    if (rc != 0) ThrowErrno(error, "Cannot sync folder", folder);
}

// Comparing components keeps "/data/apple" out of "/data/app", which a plain string prefix would
// let in. A ".." is compared as an ordinary component, which is why both paths must be resolved
// beforehand.
bool IsWithin(const fs::path& root, const fs::path& path) {
    auto pathIt = path.begin();
    for (auto rootIt = root.begin(); rootIt != root.end(); ++rootIt, ++pathIt) {
        // "/data/app/" ends in an empty component that "/data/app/x" does not have at that place;
        // stopping here makes both spellings of the root match.
        if (rootIt->empty() && std::next(rootIt) == root.end()) break;  // trailing separator
        if (pathIt == path.end() || *rootIt != *pathIt) return false;
    }
    return true;
}

fs::path CreateFolderIn(const fs::path& parent, const std::string& desiredName, CreationCollisionOption option) {
    if (option == CreationCollisionOption::ReplaceExisting)
        throw Error(ErrorKind::NotSupported, "A folder cannot replace \"" + desiredName + "\"");
    for (int n = 1; n <= MaxUniqueCandidates; ++n) {
        const fs::path target = SafeJoinEntry(parent, UniqueCandidate(desiredName, n, false));
        if (IsTaken(target)) {
            if (option == CreationCollisionOption::GenerateUniqueName) continue;
            ThrowErrno(EEXIST, "Cannot create folder", target);
        }
        if (mkdir(target.c_str(), 0755) == 0) return target;
        // EEXIST here means the name was taken after IsTaken looked. GenerateUniqueName goes on to
        // the next candidate; FailIfExists and all other errors throw.
        if (errno != EEXIST || option == CreationCollisionOption::FailIfExists)
            ThrowErrno(errno, "Cannot create folder", target);
    }
    throw Error(ErrorKind::AlreadyExists, "No free name for \"" + desiredName + "\" in \"" + parent.string() + "\"");
}

}  // namespace platform::detail

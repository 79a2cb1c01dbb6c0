/*
 * Tells whether this process itself holds a file open for writing, by walking its descriptors in
 * /proc/self/fd. Files are matched by identity, not by path text, and a match then has its access
 * mode read from fdinfo. Other processes are not looked at, and a path that cannot be examined
 * answers false.
 */
#include "platform/storage/InUseDetector.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace platform {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const noexcept { closedir(dir); }
};

// The open flags of one descriptor of this process, from /proc/self/fdinfo ("flags:\t<octal>").
bool OpenForWriting(const std::string& fd) {
    std::ifstream info("/proc/self/fdinfo/" + fd);
    std::string label;
    while (info >> label) {
        if (label == "flags:") {
            std::string octal;
            info >> octal;
            const long flags = std::strtol(octal.c_str(), nullptr, 8);
            // The access mode is a field, not single bits: octal 0100002 masked with O_ACCMODE
            // leaves 2, which is O_RDWR.
            const long access = flags & O_ACCMODE;
            return access == O_WRONLY || access == O_RDWR;
        }
        std::string rest;
        std::getline(info, rest);
    }
    return false;
}

}  // namespace

bool InUseDetector::IsOpenForWriting(const std::filesystem::path& path) {
    struct stat target {};
    if (stat(path.c_str(), &target) != 0) return false;

    std::unique_ptr<DIR, DirCloser> fds(opendir("/proc/self/fd"));
    if (!fds) return false;
    const int own = dirfd(fds.get());
    while (const dirent* entry = readdir(fds.get())) {
        if (entry->d_name[0] == '.') continue;
        const std::string fd = entry->d_name;
        if (std::atoi(fd.c_str()) == own) continue;
        struct stat open {};
        // A descriptor closed meanwhile simply fails here.
        if (fstatat(own, entry->d_name, &open, 0) != 0) continue;
        // Inode numbers are unique only within one device, so both must match. Hard links to the
        // file match too.
        if (open.st_dev != target.st_dev || open.st_ino != target.st_ino) continue;
        if (OpenForWriting(fd)) return true;
    }
    return false;
}

}  // namespace platform

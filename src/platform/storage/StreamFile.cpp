#include "platform/storage/StreamFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/storage/StorageOps.h"

namespace platform::detail {

StreamFile::StreamFile(int fd, bool writable, std::string path) noexcept
    : _fd(fd), _writable(writable), _path(std::move(path)) {}

StreamFile::~StreamFile() { Close(); }

void StreamFile::Close() noexcept {
    if (_fd >= 0) close(_fd);
    _fd = -1;
}

int StreamFile::Fd() const {
    if (_fd < 0) throw Error(ErrorKind::Io, "Stream of \"" + _path + "\" is closed");
    return _fd;
}

std::uint64_t StreamFile::Size() const {
    struct stat info {};
    if (fstat(Fd(), &info) != 0) ThrowErrno(errno, "Cannot read the size of", _path);
    return static_cast<std::uint64_t>(info.st_size);
}

void StreamFile::SetSize(std::uint64_t size) {
    if (!_writable) throw Error(ErrorKind::Io, "Stream of \"" + _path + "\" is read-only");
    if (ftruncate(Fd(), static_cast<off_t>(size)) != 0) ThrowErrno(errno, "Cannot set the size of", _path);
}

std::size_t StreamFile::ReadAt(std::uint64_t position, std::span<std::uint8_t> into) const {
    std::size_t done = 0;
    while (done < into.size()) {
        const ssize_t n = pread(Fd(), into.data() + done, into.size() - done, static_cast<off_t>(position + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, "Cannot read", _path);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void StreamFile::WriteAt(std::uint64_t position, std::span<const std::uint8_t> bytes) {
    if (!_writable) throw Error(ErrorKind::Io, "Stream of \"" + _path + "\" is read-only");
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = pwrite(Fd(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(position + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, "Cannot write", _path);
        }
        done += static_cast<std::size_t>(n);
    }
}

void StreamFile::Sync() {
    if (fsync(Fd()) != 0) ThrowErrno(errno, "Cannot flush", _path);
}

}  // namespace platform::detail

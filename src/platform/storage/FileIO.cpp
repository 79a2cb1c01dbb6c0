/*
 * Reads and writes whole files in worker-pool jobs that hold their own copy of the path and
 * content. Text and buffers go through the same two byte-level helpers; only reading text adds the
 * BOM and UTF-8 checks. System calls interrupted by a signal are repeated.
 */
#include "platform/storage/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"
#include "platform/core/Utf8.h"
#include "platform/storage/StorageOps.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string ReadAll(const fs::path& path) {
    detail::UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.Valid()) detail::ThrowErrno(errno, "Cannot open", path);
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0) detail::ThrowErrno(errno, "Cannot read", path);
    // A directory can be opened read-only, so the type is checked here, on the descriptor and not
    // on a path that may change meanwhile.
    if (!S_ISREG(info.st_mode)) throw Error(ErrorKind::NotFound, "\"" + path.string() + "\" is not a file");
    std::string content;
    // Only a hint: the loop reads until the end, whatever size was reported.
    content.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[1 << 16];
    while (true) {
        const ssize_t n = read(fd.Get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            detail::ThrowErrno(errno, "Cannot read", path);
        }
        if (n == 0) return content;
        content.append(chunk, static_cast<std::size_t>(n));
    }
}

void ReplaceAll(const fs::path& path, std::string_view bytes) {
    // Truncation happens at open, so a later failure leaves the file empty or partly written.
    // Without O_CREAT a missing file is an error.
    detail::UniqueFd fd(open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!fd.Valid()) detail::ThrowErrno(errno, "Cannot open", path);
    // A write may take fewer bytes than offered: if 60 of 100 go out, the next call starts at 60.
    // Empty input skips the loop and leaves an empty file.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            detail::ThrowErrno(errno, "Cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
    // Closed by hand because close can still report a write error, which a destructor could not
    // throw.
    if (close(fd.Release()) != 0) detail::ThrowErrno(errno, "Cannot write", path);
}

}  // namespace

Task<std::string> FileIO::ReadTextAsync(StorageFile file) {
    return RunOnWorkerPool([path = file.FullPath()] {
        std::string text = ReadAll(path);
        // Only one BOM is dropped; a second one stays in the text.
        if (std::string_view(text).starts_with(Utf8Bom)) text.erase(0, Utf8Bom.size());
        if (!IsValidUtf8(text)) throw Error(ErrorKind::Io, "\"" + path.string() + "\" is not valid UTF-8");
        return text;
    });
}

Task<Buffer> FileIO::ReadBufferAsync(StorageFile file) {
    return RunOnWorkerPool([path = file.FullPath()] {
        const std::string bytes = ReadAll(path);
        return Buffer(bytes.begin(), bytes.end());
    });
}

Task<void> FileIO::WriteTextAsync(StorageFile file, std::string text) {
    return RunOnWorkerPool([path = file.FullPath(), text = std::move(text)] { ReplaceAll(path, text); });
}

Task<void> FileIO::WriteBufferAsync(StorageFile file, Buffer bytes) {
    return RunOnWorkerPool([path = file.FullPath(), bytes = std::move(bytes)] {
        ReplaceAll(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
}

}  // namespace platform

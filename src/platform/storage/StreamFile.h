#pragma once
// The descriptor behind a RandomAccessStream and every stream position taken from it. Internal
// to the storage layer.

#include <cstdint>
#include <span>
#include <string>

namespace platform::detail {

class StreamFile {
public:
    // Takes ownership of fd.
    StreamFile(int fd, bool writable, std::string path) noexcept;
    ~StreamFile();
    StreamFile(const StreamFile&) = delete;
    StreamFile& operator=(const StreamFile&) = delete;

    bool Writable() const noexcept { return _writable; }
    const std::string& Path() const noexcept { return _path; }
    void Close() noexcept;

    // Io failures carry the path. Not to be used while Close runs.
    std::uint64_t Size() const;
    void SetSize(std::uint64_t size);
    // Up to into.size() bytes from position, fewer only at the end of the file.
    std::size_t ReadAt(std::uint64_t position, std::span<std::uint8_t> into) const;
    void WriteAt(std::uint64_t position, std::span<const std::uint8_t> bytes);
    void Sync();

private:
    int Fd() const;

    int _fd;
    bool _writable;
    std::string _path;
};

}  // namespace platform::detail

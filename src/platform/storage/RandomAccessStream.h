#pragma once
// A file opened for random access. Copies share the one descriptor, which closes when the last
// copy (or a stream taken from it) goes, or at Close(). Blocking work runs on the worker pool.

#include <cstdint>
#include <memory>

namespace platform {

enum class FileAccessMode { Read, ReadWrite };

namespace detail {
class StreamFile;  // the owned descriptor
}

// A position in a stream; the tag keeps reading and writing positions apart.
template <typename Direction>
class StreamPosition {
public:
    StreamPosition(std::shared_ptr<detail::StreamFile> file, std::uint64_t position) noexcept
        : _file(std::move(file)), _position(position) {}
    const std::shared_ptr<detail::StreamFile>& File() const noexcept { return _file; }
    std::uint64_t Position() const noexcept { return _position; }
    void Advance(std::uint64_t count) noexcept { _position += count; }

private:
    std::shared_ptr<detail::StreamFile> _file;
    std::uint64_t _position;
};

struct ReadDirection;
struct WriteDirection;
using InputStream = StreamPosition<ReadDirection>;   // for a DataReader
using OutputStream = StreamPosition<WriteDirection>;  // for a DataWriter

class RandomAccessStream {
public:
    explicit RandomAccessStream(std::shared_ptr<detail::StreamFile> file) noexcept : _file(std::move(file)) {}

    bool CanRead() const noexcept;
    bool CanWrite() const noexcept;
    // The current size in bytes. Io once closed.
    std::uint64_t Size() const;
    // Cuts or extends the file to size bytes. Io on a read stream.
    void SetSize(std::uint64_t size);

    InputStream GetInputStreamAt(std::uint64_t position) const;
    // Io on a read stream.
    OutputStream GetOutputStreamAt(std::uint64_t position) const;

    // Closes the descriptor for every copy and every stream taken from it.
    void Close() noexcept;

private:
    std::shared_ptr<detail::StreamFile> _file;
};

}  // namespace platform

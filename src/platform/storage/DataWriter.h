#pragma once
// Writes bytes to an output stream: WriteBytes buffers, StoreAsync writes the buffer out,
// FlushAsync makes what was stored durable.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/async/Task.h"
#include "platform/storage/RandomAccessStream.h"

namespace platform {

class DataWriter {
public:
    explicit DataWriter(OutputStream stream);

    void WriteBytes(std::span<const std::uint8_t> bytes);
    std::uint32_t UnstoredBufferLength() const noexcept;
    // Writes the whole buffer at the stream's position and answers the count written.
    Task<std::uint32_t> StoreAsync();
    // fsync of the stream's file; answers true.
    Task<bool> FlushAsync();
    // The stream at the position after the last byte stored; unstored bytes are dropped.
    OutputStream DetachStream();

private:
    struct State;
    std::shared_ptr<State> _state;  // shared with a running StoreAsync or FlushAsync
};

}  // namespace platform

#pragma once
// Reads bytes from an input stream through a buffer that LoadAsync fills.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/async/Task.h"
#include "platform/storage/RandomAccessStream.h"

namespace platform {

class DataReader {
public:
    explicit DataReader(InputStream stream);

    // Reads up to count more bytes into the buffer and answers how many it read: fewer only at
    // the end of the stream, 0 there. Not to be called again before it has completed.
    Task<std::uint32_t> LoadAsync(std::uint32_t count);
    std::uint32_t UnconsumedBufferLength() const noexcept;
    // Takes into.size() bytes out of the buffer; OutOfRange when fewer are loaded.
    void ReadBytes(std::span<std::uint8_t> into);
    // The stream at the position after the last byte loaded; the reader is empty afterwards.
    InputStream DetachStream();

private:
    struct State;
    std::shared_ptr<State> _state;  // shared with a running LoadAsync
};

}  // namespace platform

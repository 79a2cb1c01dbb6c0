/*
 * Gathers bytes in memory and writes them on the worker pool at the stream's position. WriteBytes
 * only appends to the buffer; StoreAsync takes the whole buffer and moves the position on;
 * FlushAsync syncs the file and leaves the buffer alone. All three work on the shared state.
 */
#include "platform/storage/DataWriter.h"

#include <vector>

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"
#include "platform/storage/StreamFile.h"

namespace platform {

struct DataWriter::State {
    explicit State(OutputStream s) : stream(std::move(s)) {}
    OutputStream stream;  // positioned after the last byte stored
    std::vector<std::uint8_t> buffer;
};

DataWriter::DataWriter(OutputStream stream) : _state(std::make_shared<State>(std::move(stream))) {}

void DataWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    _state->buffer.insert(_state->buffer.end(), bytes.begin(), bytes.end());
}

std::uint32_t DataWriter::UnstoredBufferLength() const noexcept {
    return static_cast<std::uint32_t>(_state->buffer.size());
}

// Only the shared state is used after the first suspension, never this writer.
Task<std::uint32_t> DataWriter::StoreAsync() {
    auto state = _state;
    // Taken out before the suspension, so bytes added while the write runs gather for the next
    // store.
    auto bytes = std::move(state->buffer);
    state->buffer.clear();
    const auto file = state->stream.File();
    if (!file) throw Error(ErrorKind::Io, "DataWriter: the stream was detached");
    const std::uint64_t position = state->stream.Position();
    // Read before the lambda moves the bytes away; afterwards the size would be 0 and the position
    // would stand still.
    const std::size_t count = bytes.size();
    // Named, not a temporary of the co_await: GCC 12 destroys a capturing lambda there twice.
    auto writing = RunOnWorkerPool([file, position, bytes = std::move(bytes)] { file->WriteAt(position, bytes); });
    co_await std::move(writing);
    // The position moves only after the write, so a second store must wait for the first or it
    // would start at the same offset.
    state->stream.Advance(count);
    co_return static_cast<std::uint32_t>(count);
}

Task<bool> DataWriter::FlushAsync() {
    const auto file = _state->stream.File();
    if (!file) throw Error(ErrorKind::Io, "DataWriter: the stream was detached");
    auto syncing = RunOnWorkerPool([file] { file->Sync(); });
    co_await std::move(syncing);
    co_return true;
}

OutputStream DataWriter::DetachStream() {
    OutputStream stream = _state->stream;
    _state->buffer.clear();
    _state->stream = OutputStream(nullptr, 0);
    return stream;
}

}  // namespace platform

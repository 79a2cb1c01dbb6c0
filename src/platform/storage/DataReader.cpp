/*
 * Loads stream bytes on the worker pool into a buffer, from which ReadBytes copies without
 * touching the file. The stream position moves with loading, not with reading, so it runs ahead of
 * the caller by the unconsumed bytes. Reader and running load share one state.
 */
#include "platform/storage/DataReader.h"

#include <algorithm>
#include <vector>

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"
#include "platform/storage/StreamFile.h"

namespace platform {

struct DataReader::State {
    explicit State(InputStream s) : stream(std::move(s)) {}
    InputStream stream;  // positioned after the last byte loaded
    std::vector<std::uint8_t> buffer;
    // Index of the first unread byte, never above buffer.size(); the bytes before it stay until
    // the next load erases them.
    std::size_t consumed = 0;
};

DataReader::DataReader(InputStream stream) : _state(std::make_shared<State>(std::move(stream))) {}

// Only the shared state is used after the first suspension, never this reader.
Task<std::uint32_t> DataReader::LoadAsync(std::uint32_t count) {
    auto state = _state;
    const auto file = state->stream.File();
    if (!file) throw Error(ErrorKind::Io, "DataReader: the stream was detached");
    const std::uint64_t position = state->stream.Position();
    // Named, not a temporary of the co_await: GCC 12 destroys a capturing lambda there twice.
    auto reading = RunOnWorkerPool([file, position, count] {
        std::vector<std::uint8_t> read(count);
        // Trims the zero-filled vector to the count really read: asked for 100 with 30 left, it
        // keeps 30.
        read.resize(file->ReadAt(position, read));
        return read;
    });
    std::vector<std::uint8_t> bytes = co_await std::move(reading);
    // Unread bytes move to the front first: with 10 buffered and 6 consumed, 4 remain, and loading
    // 8 gives 12.
    if (state->consumed > 0) {
        state->buffer.erase(state->buffer.begin(), state->buffer.begin() + static_cast<std::ptrdiff_t>(state->consumed));
        state->consumed = 0;
    }
    state->buffer.insert(state->buffer.end(), bytes.begin(), bytes.end());
    state->stream.Advance(bytes.size());
    co_return static_cast<std::uint32_t>(bytes.size());
}

std::uint32_t DataReader::UnconsumedBufferLength() const noexcept {
    return static_cast<std::uint32_t>(_state->buffer.size() - _state->consumed);
}

void DataReader::ReadBytes(std::span<std::uint8_t> into) {
    // Checked before copying, so a refused read consumes nothing.
    if (into.size() > UnconsumedBufferLength())
        throw Error(ErrorKind::OutOfRange, "DataReader: fewer bytes loaded than asked for");
    std::copy_n(_state->buffer.begin() + static_cast<std::ptrdiff_t>(_state->consumed), into.size(), into.begin());
    _state->consumed += into.size();
}

InputStream DataReader::DetachStream() {
    InputStream stream = _state->stream;
    _state->buffer.clear();
    _state->consumed = 0;
    // The null file makes a later LoadAsync fail with Io.
    _state->stream = InputStream(nullptr, 0);
    return stream;
}

}  // namespace platform

/*
 * Passes frames from libvlc's output thread to the UI thread through three buffer slots guarded by
 * one mutex. Format creates the buffers of a new output, Lock gives libvlc one to write into, and
 * Display moves the finished one to _ready and notifies the view. TakeFrame then collects it and
 * puts the frame drawn before into _spare, where the next Lock finds it. The static functions only
 * turn libvlc's opaque pointer back into the sink.
 */
#include "platform/linux/ui/video/VideoFrameSink.h"

#include <vlc/vlc.h>

#include <cstring>
#include <utility>

namespace platform::linux_backend {

namespace {

constexpr char kChroma[] = "RV32";
// Some converters write a few rows past the picture's height; room for them.
constexpr unsigned kLineSlack = 16;

// Both sides share one 64-bit word, so a reader never pairs the width of one size with the height
// of another: 640 x 360 is stored as 640 in the upper half and 360 in the lower.
std::uint64_t Pack(unsigned width, unsigned height) { return (static_cast<std::uint64_t>(width) << 32) | height; }

bool Fits(unsigned width, unsigned height) {
    return width >= VideoFrameSink::kSmallestTarget && height >= VideoFrameSink::kSmallestTarget &&
           width <= VideoFrameSink::kLargestTarget && height <= VideoFrameSink::kLargestTarget;
}

VideoFrameSink& Sink(void* opaque) { return *static_cast<VideoFrameSink*>(opaque); }

}  // namespace

VideoFrameSink::VideoFrameSink(FrameReady frameReady) : _frameReady(std::move(frameReady)) {}

void VideoFrameSink::Install(libvlc_media_player_t* player) {
    libvlc_video_set_callbacks(player, &OnLock, &OnUnlock, &OnDisplay, this);
    libvlc_video_set_format_callbacks(player, &OnFormat, &OnCleanup);
}

void VideoFrameSink::SetTargetSize(unsigned width, unsigned height) noexcept {
    _target.store(Pack(width, height), std::memory_order_relaxed);
}

void VideoFrameSink::Detach() {
    // Display notifies under this mutex, so taking it waits for a notification in progress.
    // _writing is left alone, because libvlc may be writing into it.
    const std::lock_guard lock(_mutex);
    _attached = false;
    _ready.reset();
    _spare.reset();
}

std::shared_ptr<VideoFrame> VideoFrameSink::TakeFrame(std::shared_ptr<VideoFrame> drawnBefore) {
    const std::lock_guard lock(_mutex);
    _notified = false;
    // Without a new frame the caller goes on drawing the one it has.
    if (!_ready) return nullptr;
    // A frame from an earlier output set-up may have another size, so it is let go instead of
    // being reused.
    if (drawnBefore && drawnBefore->Format() == _format && !_spare) _spare = std::move(drawnBefore);
    return std::exchange(_ready, nullptr);
}

bool VideoFrameSink::OutputOpen() const {
    const std::lock_guard lock(_mutex);
    return _keptByOutput != nullptr;
}

unsigned VideoFrameSink::OnFormat(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                                  unsigned* lines) {
    return Sink(*opaque).Format(chroma, width, height, pitches, lines);
}

void VideoFrameSink::OnCleanup(void* opaque) { Sink(opaque).Cleanup(); }

void* VideoFrameSink::OnLock(void* opaque, void** planes) { return Sink(opaque).Lock(planes); }

void VideoFrameSink::OnUnlock(void*, void*, void* const*) {}

void VideoFrameSink::OnDisplay(void* opaque, void* picture) { Sink(opaque).Display(picture); }

unsigned VideoFrameSink::Format(char* chroma, unsigned* width, unsigned* height, unsigned* pitches, unsigned* lines) {
    const std::lock_guard lock(_mutex);
    if (!_attached) return 0;  // no output for a player on its way out
    const std::uint64_t target = _target.load(std::memory_order_relaxed);
    const auto targetWidth = static_cast<unsigned>(target >> 32);
    const auto targetHeight = static_cast<unsigned>(target & 0xffffffffu);
    // libvlc's proposal is kept before the same variables are overwritten with the size asked for.
    _sourceWidth = *width;
    _sourceHeight = *height;
    // A target that was never set is 0 x 0 and does not fit, so the proposed size stands, as it
    // does for a 20 x 400 view.
    if (Fits(targetWidth, targetHeight)) {
        *width = targetWidth;
        *height = targetHeight;
    } else if (*width == 0 || *height == 0 || *width > kLargestTarget || *height > kLargestTarget) {
        return 0;
    }
    std::memcpy(chroma, kChroma, 4);
    // The new number makes TakeFrame reject frames of the previous output that the UI thread still
    // holds.
    ++_format;
    _width = *width;
    _height = *height;
    _lines = _height + kLineSlack;
    _writing = std::make_shared<VideoFrame>(_width, _height, _lines, _format, _sourceWidth, _sourceHeight);
    _spare = std::make_shared<VideoFrame>(_width, _height, _lines, _format, _sourceWidth, _sourceHeight);
    _ready.reset();
    pitches[0] = _writing->Stride();
    lines[0] = _lines;
    _keptByOutput = shared_from_this();
    return 1;
}

void VideoFrameSink::Cleanup() {
    // Released after the lock: it may be the sink's last owner.
    std::shared_ptr<VideoFrameSink> keep;
    const std::lock_guard lock(_mutex);
    _writing.reset();
    _ready.reset();
    _spare.reset();
    keep = std::move(_keptByOutput);
}

void* VideoFrameSink::Lock(void** planes) {
    const std::lock_guard lock(_mutex);
    if (!_writing) _writing = std::exchange(_spare, nullptr);
    if (!_writing) _writing = std::exchange(_ready, nullptr);  // not taken in time: dropped
    if (!_writing) _writing = std::make_shared<VideoFrame>(_width, _height, _lines, _format, _sourceWidth, _sourceHeight);
    planes[0] = _writing->Pixels();
    return _writing.get();
}

void VideoFrameSink::Display(void* picture) {
    const std::lock_guard lock(_mutex);
    // Only the buffer handed out by the last Lock can be published.
    if (!_writing || picture != _writing.get()) return;
    // The frame replaces one still waiting, whose buffer libvlc writes next.
    std::swap(_ready, _writing);
    _published.fetch_add(1, std::memory_order_relaxed);
    if (!_attached || _notified) return;
    _notified = true;
    // Runs with the mutex held, so the callback must not call back into the sink's locking
    // methods.
    _frameReady(weak_from_this());
}

}  // namespace platform::linux_backend

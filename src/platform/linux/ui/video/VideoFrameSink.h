#pragma once
// What libvlc's video callbacks of one media player share with the view: two frame buffers at
// the negotiated size, passed between libvlc's output thread and the UI thread so that neither
// ever waits for the other. libvlc writes into its buffer and publishes it; the UI thread takes
// the latest published frame and hands back the one it drew before. A frame the UI thread has
// not taken when the next one is published is dropped (its buffer is written again).
//
// The callbacks' opaque pointer is the sink itself. It is kept alive by the view that made it
// (attached, then retired until the view goes) and, from the format callback to the cleanup
// callback, by the open video output, so a player whose release finishes after its view still
// finds it alive. Once detached the callbacks only keep libvlc's output going: no notification,
// and a new output is refused.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/linux/ui/video/VideoFrame.h"

struct libvlc_media_player_t;

namespace platform::linux_backend {

class VideoFrameSink : public std::enable_shared_from_this<VideoFrameSink> {
public:
    // Called on libvlc's output thread, with the sink, when a frame is published and the
    // previous notification has been answered by TakeFrame. It must only post, never wait.
    using FrameReady = std::function<void(std::weak_ptr<VideoFrameSink> sink)>;

    // Frames are never made smaller than this on either side: a parked or collapsed view
    // gets the source's own size instead.
    static constexpr unsigned kSmallestTarget = 32;
    // Nor larger, so an odd view size cannot ask for an unbounded buffer.
    static constexpr unsigned kLargestTarget = 8192;

    explicit VideoFrameSink(FrameReady frameReady);
    VideoFrameSink(const VideoFrameSink&) = delete;
    VideoFrameSink& operator=(const VideoFrameSink&) = delete;

    // Sets the video and format callbacks of player to this sink. UI thread.
    void Install(libvlc_media_player_t* player);
    // The pixel size the next output set-up asks for. Any thread.
    void SetTargetSize(unsigned width, unsigned height) noexcept;
    // No notification after this returns; a later output set-up is refused. UI thread.
    void Detach();

    // The latest published frame (null when none since the last call). When there is one, the
    // frame the caller drew before becomes libvlc's next buffer (while it is of the current
    // size), so the caller must not draw it again. Re-arms the notification. UI thread.
    std::shared_ptr<VideoFrame> TakeFrame(std::shared_ptr<VideoFrame> drawnBefore);

    // Frames libvlc has published since the sink was made. Any thread.
    std::uint64_t FramesPublished() const noexcept { return _published.load(std::memory_order_relaxed); }
    // Whether a video output is set up on the sink now. Any thread.
    bool OutputOpen() const;

    // libvlc's callbacks; opaque is the sink. libvlc's output thread.
    static unsigned OnFormat(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                             unsigned* lines);
    static void OnCleanup(void* opaque);
    static void* OnLock(void* opaque, void** planes);
    static void OnUnlock(void* opaque, void* picture, void* const* planes);
    static void OnDisplay(void* opaque, void* picture);

private:
    unsigned Format(char* chroma, unsigned* width, unsigned* height, unsigned* pitches, unsigned* lines);
    void Cleanup();
    void* Lock(void** planes);
    void Display(void* picture);

    const FrameReady _frameReady;
    std::atomic<std::uint64_t> _target{0};
    std::atomic<std::uint64_t> _published{0};

    mutable std::mutex _mutex;
    bool _attached = true;
    bool _notified = false;
    std::uint64_t _format = 0;
    unsigned _width = 0;
    unsigned _height = 0;
    unsigned _lines = 0;
    unsigned _sourceWidth = 0;
    unsigned _sourceHeight = 0;
    std::shared_ptr<VideoFrame> _writing;
    std::shared_ptr<VideoFrame> _ready;
    std::shared_ptr<VideoFrame> _spare;
    // Set from the format callback to the cleanup callback.
    std::shared_ptr<VideoFrameSink> _keptByOutput;
};

}  // namespace platform::linux_backend

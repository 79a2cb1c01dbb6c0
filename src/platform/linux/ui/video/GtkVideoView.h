#pragma once
// The video view on GTK: a drawing area that libvlc renders into through its video callbacks.
// Attach sets them on the media player; frames come at the view's pixel size as it was when
// libvlc set its output up, and are scaled to the view's current size when drawn. With a
// forced aspect ratio (libvlc has applied it, so the frame is the whole picture stretched) the
// frame fills the view; without one it is drawn at the picture's own display aspect, centred,
// on black. Nothing on the draw path calls libvlc.
//
// The host page puts Widget() in its overlay and places it at Placement() from its
// child-position hook (the whole page until the first Place); Place stores the rectangle (x may
// be negative, for parking) and asks for a new layout. An empty rectangle keeps the area
// unmapped, as GTK allocates at least a pixel. Everything here runs on the UI thread, except what the sinks' callbacks do.
//
// A player attached here must be released before the view's last owner lets it go, or at least
// have its video output closed then (the players hold their view until their releases are done).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/IUiDispatcher.h"
#include "platform/linux/GLibHandles.h"
#include "platform/ui/IVideoView.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _cairo cairo_t;

namespace platform::linux_backend {

class VideoFrame;
class VideoFrameSink;

class GtkVideoView final : public IVideoView {
public:
    // dispatcher runs the frame hand-over on the UI thread; it outlives the view.
    explicit GtkVideoView(IUiDispatcher& dispatcher);
    ~GtkVideoView() override;
    GtkVideoView(const GtkVideoView&) = delete;
    GtkVideoView& operator=(const GtkVideoView&) = delete;

    std::vector<std::string> InstanceOptions() const override;
    void Attach(libvlc_media_player_t* player) override;
    void Detach(libvlc_media_player_t* player) override;

    void Place(double x, double y, double width, double height) override;
    void SetVisible(bool visible) override;
    ElementSize ActualSize() const override;

    // The drawing area (the view holds a reference of its own).
    GtkWidget* Widget() const noexcept;
    // The last placed rectangle, in page units; IsPlaced is false until the first Place.
    const ElementRect& Placement() const noexcept { return _placement; }
    bool IsPlaced() const noexcept { return _placed; }
    bool IsVisible() const noexcept { return _visible; }

    // Draws the current frame as the draw signal does; for tests and tools that read pixels back.
    void Draw(cairo_t* cairo, double width, double height) const;
    // The pixel size of the frame drawn now; 0 x 0 when there is none.
    ElementSize FrameSize() const noexcept;
    // Frames taken from libvlc, and draws that painted one.
    std::uint64_t FramesReceived() const noexcept { return _framesReceived; }
    std::uint64_t FramesDrawn() const noexcept { return _framesDrawn; }

private:
    struct Attachment {
        libvlc_media_player_t* player;
        std::shared_ptr<VideoFrameSink> sink;
    };

    void OnFrameReady(const std::shared_ptr<VideoFrameSink>& sink);
    void PublishTargetSize();
    void Retire();

    IUiDispatcher& _dispatcher;
    GObjectPtr<GtkWidget> _area;
    SignalConnection _drawSignal;
    SignalConnection _sizeSignal;
    // Reached by work posted from libvlc's threads: gone with the view.
    std::shared_ptr<GtkVideoView*> _alive;

    ElementRect _placement;
    bool _placed = false;
    bool _visible = true;
    std::optional<Attachment> _attached;
    // Sinks of detached players whose release may still be under way.
    std::vector<std::shared_ptr<VideoFrameSink>> _retired;

    std::shared_ptr<VideoFrame> _front;
    std::uint64_t _frontFormat = 0;
    std::optional<double> _pictureAspect;
    bool _aspectForced = false;
    std::uint64_t _framesReceived = 0;
    mutable std::uint64_t _framesDrawn = 0;
};

}  // namespace platform::linux_backend

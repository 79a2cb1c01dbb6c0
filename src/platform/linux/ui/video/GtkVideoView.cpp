/*
 * Shows the pictures of a libvlc player in a GTK drawing area. Attach makes a VideoFrameSink and
 * installs it in the player; the sink's notice comes on libvlc's thread and is posted to the UI
 * thread, where OnFrameReady takes the frame, works out its aspect and queues a redraw. Draw then
 * paints the front frame over a black ground. In the other direction, PublishTargetSize and Place
 * tell the sink how many device pixels are wanted. Retire ends an attachment and clears the
 * picture; it runs on detach, before a new attachment and on destruction.
 */
#include "platform/linux/ui/video/GtkVideoView.h"

#include <gtk/gtk.h>
#include <vlc/vlc.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/linux/ui/video/VideoPictureGeometry.h"
#include "platform/linux/ui/video/VideoFrame.h"
#include "platform/linux/ui/video/VideoFrameSink.h"

namespace platform::linux_backend {

namespace {

// libvlc would draw the media's title into the frames it hands over.
constexpr const char* kNoTitle = "--no-video-title-show";

struct VlcFree {
    void operator()(char* text) const noexcept { libvlc_free(text); }
};
struct MediaRelease {
    void operator()(libvlc_media_t* media) const noexcept { libvlc_media_release(media); }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};

// The elementary-stream list of a media, copied by libvlc and given back with its count.
class MediaTracks {
public:
    explicit MediaTracks(libvlc_media_t* media) : _count(libvlc_media_tracks_get(media, &_tracks)) {}
    ~MediaTracks() {
        if (_tracks) libvlc_media_tracks_release(_tracks, _count);
    }
    MediaTracks(const MediaTracks&) = delete;
    MediaTracks& operator=(const MediaTracks&) = delete;

    unsigned Count() const noexcept { return _tracks ? _count : 0; }
    const libvlc_media_track_t& operator[](unsigned index) const noexcept { return *_tracks[index]; }

private:
    // Must stay declared before _count: the constructor's call fills _tracks while _count is
    // initialised, and in the other order the null initialiser would overwrite the list
    // afterwards.
    libvlc_media_track_t** _tracks = nullptr;
    unsigned _count = 0;
};

// The picture's display aspect: the video track that matches the size libvlc proposed (whose
// height may hold a few padding rows), else the first video track, else the proposed size.
std::optional<double> PictureAspectOf(libvlc_media_player_t* player, const VideoFrame& frame) {
    const std::unique_ptr<libvlc_media_t, MediaRelease> media(libvlc_media_player_get_media(player));
    if (media) {
        const MediaTracks tracks(media.get());
        const libvlc_video_track_t* chosen = nullptr;
        for (unsigned i = 0; i < tracks.Count(); ++i) {
            const auto& track = tracks[i];
            if (track.i_type != libvlc_track_video || !track.video || track.video->i_width == 0) continue;
            const auto* video = track.video;
            // The width must be equal and the height at most 16 rows short: a 1920x1080 track
            // matches a proposed 1920x1088, as 1080 + 16 = 1096 covers 1088.
            const bool matches = video->i_width == frame.SourceWidth() && video->i_height <= frame.SourceHeight() &&
                                 video->i_height + 16 >= frame.SourceHeight();
            if (matches || !chosen) chosen = video;
            if (matches) break;
        }
        if (chosen) return DisplayAspect(chosen->i_width, chosen->i_height, chosen->i_sar_num, chosen->i_sar_den);
    }
    return DisplayAspect(frame.SourceWidth(), frame.SourceHeight(), 1, 1);
}

bool AspectForced(libvlc_media_player_t* player) {
    const std::unique_ptr<char, VlcFree> aspect(libvlc_video_get_aspect_ratio(player));
    return aspect && *aspect.get() != '\0';
}

unsigned PixelsOf(double units, int scale) {
    // Written as a negation so that NaN gives 0 too. Otherwise 640.5 units at scale 2 give 1281
    // pixels, and the cap keeps a huge value within range of the conversion.
    if (!(units > 0)) return 0;
    return static_cast<unsigned>(std::lround(std::min(units * scale, 1e6)));
}

gboolean DrawArea(GtkWidget* widget, cairo_t* cairo, gpointer view) {
    static_cast<const GtkVideoView*>(view)->Draw(cairo, gtk_widget_get_allocated_width(widget),
                                                 gtk_widget_get_allocated_height(widget));
    // TRUE ends the draw signal here, so handlers that would come later do not run.
    return TRUE;
}

}  // namespace

GtkVideoView::GtkVideoView(IUiDispatcher& dispatcher)
    : _dispatcher(dispatcher),
      _area(GTK_WIDGET(g_object_ref_sink(gtk_drawing_area_new()))),
      _alive(std::make_shared<GtkVideoView*>(this)) {
    // Shown, as the element's contract has it until SetVisible(false).
    gtk_widget_set_visible(_area.get(), TRUE);
    // Start alignment gives the area the size it requests in Place; the default would stretch it
    // over the space its parent has.
    gtk_widget_set_halign(_area.get(), GTK_ALIGN_START);
    gtk_widget_set_valign(_area.get(), GTK_ALIGN_START);
    _drawSignal = SignalConnection(_area.get(), "draw", G_CALLBACK(&DrawArea), this);
    _sizeSignal = SignalConnection(
        _area.get(), "size-allocate",
        G_CALLBACK(+[](GtkWidget*, GdkRectangle*, gpointer view) { static_cast<GtkVideoView*>(view)->PublishTargetSize(); }),
        this);
}

GtkVideoView::~GtkVideoView() {
    Retire();
    _drawSignal.Disconnect();
    _sizeSignal.Disconnect();
}

std::vector<std::string> GtkVideoView::InstanceOptions() const { return {kNoTitle}; }

void GtkVideoView::Attach(libvlc_media_player_t* player) {
    Retire();
    std::weak_ptr<GtkVideoView*> alive = _alive;
    // Called on libvlc's output thread; the work runs on the UI thread, where the view is also
    // destroyed, so the weak handles decide there whether both are still there.
    auto sink = std::make_shared<VideoFrameSink>([&dispatcher = _dispatcher, alive](std::weak_ptr<VideoFrameSink> weakSink) {
        dispatcher.Post([alive, weakSink = std::move(weakSink)] {
            const auto view = alive.lock();
            const auto frameSink = weakSink.lock();
            if (view && frameSink) (*view)->OnFrameReady(frameSink);
        });
    });
    // _attached comes first, as PublishTargetSize does nothing without it, and the size is set
    // before Install, so the sink has it by the time libvlc can call in.
    _attached = Attachment{player, sink};
    PublishTargetSize();
    sink->Install(player);
}

void GtkVideoView::Detach(libvlc_media_player_t* player) {
    // A late Detach for a player that has since been replaced leaves the present attachment alone.
    if (_attached && _attached->player == player) Retire();
}

void GtkVideoView::Retire() {
    if (!_attached) return;
    _attached->sink->Detach();
    // The sink is moved to _retired rather than destroyed; after the move _attached->sink is null,
    // so its Detach has to come first.
    _retired.push_back(std::move(_attached->sink));
    _attached.reset();
    _front.reset();
    _pictureAspect.reset();
    // Back to 0 together with the aspect, so that the first frame of the next player, if its
    // Format is not 0, has its aspect worked out again.
    _frontFormat = 0;
    gtk_widget_queue_draw(_area.get());
}

void GtkVideoView::OnFrameReady(const std::shared_ptr<VideoFrameSink>& sink) {
    // A retired sink is still alive, so its weak handle locks and a notice posted before the
    // change can arrive here; comparing with the attached sink drops it.
    if (!_attached || _attached->sink != sink) return;
    auto frame = sink->TakeFrame(_front);
    if (!frame) return;
    _front = std::move(frame);
    ++_framesReceived;
    libvlc_media_player_t* player = _attached->player;
    // The track list is copied and searched only when the format changes, while the forced aspect
    // is asked for again with each frame taken.
    if (_front->Format() != _frontFormat) {
        _frontFormat = _front->Format();
        _pictureAspect = PictureAspectOf(player, *_front);
    }
    _aspectForced = AspectForced(player);
    gtk_widget_queue_draw(_area.get());
}

void GtkVideoView::PublishTargetSize() {
    if (!_attached) return;
    // GTK sizes are in logical units, and the scale factor turns them into device pixels: 640x360
    // at scale 2 asks for 1280x720.
    const int scale = gtk_widget_get_scale_factor(_area.get());
    const int allocatedWidth = gtk_widget_get_allocated_width(_area.get());
    const int allocatedHeight = gtk_widget_get_allocated_height(_area.get());
    // The allocation once the layout has given one, the placement before.
    const bool allocated = gtk_widget_get_realized(_area.get()) && allocatedWidth > 1 && allocatedHeight > 1;
    const double width = allocated ? allocatedWidth : _placement.width;
    const double height = allocated ? allocatedHeight : _placement.height;
    _attached->sink->SetTargetSize(PixelsOf(width, scale), PixelsOf(height, scale));
}

void GtkVideoView::Place(double x, double y, double width, double height) {
    _placement = {x, y, width, height};
    _placed = true;
    gtk_widget_set_child_visible(_area.get(), width > 0 && height > 0);
    gtk_widget_set_size_request(_area.get(), static_cast<int>(PixelsOf(width, 1)), static_cast<int>(PixelsOf(height, 1)));
    gtk_widget_queue_resize(_area.get());
    // The layout comes later; a libvlc output set up meanwhile already gets the new size.
    const int scale = gtk_widget_get_scale_factor(_area.get());
    if (_attached) _attached->sink->SetTargetSize(PixelsOf(width, scale), PixelsOf(height, scale));
}

void GtkVideoView::SetVisible(bool visible) {
    _visible = visible;
    gtk_widget_set_visible(_area.get(), visible);
}

ElementSize GtkVideoView::ActualSize() const {
    if (!_visible) return {};
    if (_placed) return {_placement.width, _placement.height};
    // Unplaced, it has whatever the layout gave it.
    return {static_cast<double>(gtk_widget_get_allocated_width(_area.get())),
            static_cast<double>(gtk_widget_get_allocated_height(_area.get()))};
}

GtkWidget* GtkVideoView::Widget() const noexcept { return _area.get(); }

ElementSize GtkVideoView::FrameSize() const noexcept {
    if (!_front) return {};
    return {static_cast<double>(_front->Width()), static_cast<double>(_front->Height())};
}

void GtkVideoView::Draw(cairo_t* cairo, double width, double height) const {
    // Without a frame nothing is painted, not even the black ground, so what lies beneath shows.
    if (!_front) return;
    cairo_save(cairo);
    cairo_set_source_rgb(cairo, 0, 0, 0);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_fill(cairo);
    const ElementRect picture = PictureRect(width, height, _aspectForced ? std::nullopt : _pictureAspect);
    if (picture.width > 0 && picture.height > 0) {
        // The surface borrows the frame's pixels without a copy, and the context keeps it as
        // source until cairo_restore; _front holds the frame throughout.
        const std::unique_ptr<cairo_surface_t, SurfaceDestroy> surface(cairo_image_surface_create_for_data(
            _front->Pixels(), CAIRO_FORMAT_RGB24, static_cast<int>(_front->Width()), static_cast<int>(_front->Height()),
            static_cast<int>(_front->Stride())));
        cairo_rectangle(cairo, picture.x, picture.y, picture.width, picture.height);
        // The clip confines cairo_paint to the picture: the padded edges would otherwise spread
        // over the black borders.
        cairo_clip(cairo);
        cairo_translate(cairo, picture.x, picture.y);
        // Coming after the translation, this maps frame pixels to picture units: a 1280-wide frame
        // in a 640-wide picture scales by 0.5.
        cairo_scale(cairo, picture.width / _front->Width(), picture.height / _front->Height());
        cairo_set_source_surface(cairo, surface.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_BILINEAR);
        // The picture's edge rows are repeated outward, so the filter does not fade them.
        cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_PAD);
        cairo_paint(cairo);
        ++_framesDrawn;
    }
    cairo_restore(cairo);
}

}  // namespace platform::linux_backend

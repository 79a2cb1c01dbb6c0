// The GTK video view over real libvlc on a private Xvfb display: a clip plays into the view,
// its frames reach the drawing area at the placed size and are drawn (read back from the
// widget's own drawing), the aspect rule holds on the drawn pixels, and a detached player's
// callbacks stay harmless until its release, also after the view is gone.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <vlc/vlc.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/LibvlcPlugins.h"
#include "support/MainContextPump.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"
#include "platform/linux/async/GLibDispatcher.h"
#include "platform/linux/ui/video/GtkVideoView.h"
#include "player/VlcHandles.h"

using platform::linux_backend::GLibDispatcher;
using platform::linux_backend::GtkVideoView;
using TessaryIPTV::JS::VlcInstance;
using TessaryIPTV::JS::VlcMedia;
using TessaryIPTV::JS::VlcPlayer;
using TessaryIPTV::JS::Wrap;

namespace {

constexpr std::uint32_t kBackground = 0xffff00ff;  // what the read-back starts from: magenta
constexpr std::uint32_t kBlack = 0xff000000;

struct SurfaceDestroy {
    void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};
struct CairoDestroy {
    void operator()(cairo_t* cairo) const noexcept { cairo_destroy(cairo); }
};

// The widget's drawing, as its draw signal paints it over a magenta background.
class Drawing {
public:
    Drawing(GtkWidget* widget, int width, int height)
        : _width(width), _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
        const std::unique_ptr<cairo_t, CairoDestroy> cairo(cairo_create(_surface.get()));
        cairo_set_source_rgb(cairo.get(), 1, 0, 1);
        cairo_paint(cairo.get());
        gtk_widget_draw(widget, cairo.get());
        cairo_surface_flush(_surface.get());
    }
    std::uint32_t At(int x, int y) const {
        const auto* row = cairo_image_surface_get_data(_surface.get()) + y * cairo_image_surface_get_stride(_surface.get());
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    // Pixels of column x (or of row y) that are neither the background nor black.
    int PictureInColumn(int x, int height) const {
        int found = 0;
        for (int y = 0; y < height; ++y) found += IsPicture(At(x, y));
        return found;
    }
    int PictureInRow(int y) const {
        int found = 0;
        for (int x = 0; x < _width; ++x) found += IsPicture(At(x, y));
        return found;
    }
    static bool IsPicture(std::uint32_t pixel) { return pixel != kBackground && (pixel & 0x00f0f0f0) != 0; }

private:
    int _width;
    std::unique_ptr<cairo_surface_t, SurfaceDestroy> _surface;
};

class GtkVideoViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!_display.Started()) GTEST_SKIP() << _display.Reason();
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no GTK on " << _display.Name();
        tests::KeepLibvlcPluginsLoaded();
        _dispatcher = std::make_unique<GLibDispatcher>();
        _window = GTK_WIDGET(g_object_ref_sink(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
        view = std::make_shared<GtkVideoView>(*_dispatcher);
        gtk_container_add(GTK_CONTAINER(_window), view->Widget());
    }

    void TearDown() override {
        if (player) {
            view->Detach(player.get());
            player.reset();
        }
        instance.reset();
        view.reset();
        if (_window) {
            gtk_widget_destroy(_window);
            g_object_unref(_window);
        }
        if (_dispatcher) tests::PumpMainContextFor(std::chrono::milliseconds(50));
    }

    // Shows the view at width x height and starts a looping clip (or the file at path) attached
    // to it.
    void Play(int width, int height, const std::string& path = VIDEO_FIXTURES_DIR "/video-2audio.ts") {
        view->Place(0, 0, width, height);
        gtk_widget_show_all(_window);
        std::vector<const char*> options;
        const auto viewOptions = view->InstanceOptions();
        for (const auto& option : viewOptions) options.push_back(option.c_str());
        options.push_back("--aout=dummy");
        options.push_back("--no-audio");
        instance = Wrap<VlcInstance>(libvlc_new(static_cast<int>(options.size()), options.data()), "libvlc_new");
        const VlcMedia media = Wrap<VlcMedia>(
            libvlc_media_new_path(instance.get(), path.c_str()), "libvlc_media_new_path");
        libvlc_media_add_option(media.get(), ":input-repeat=65535");
        player = Wrap<VlcPlayer>(libvlc_media_player_new_from_media(media.get()), "libvlc_media_player_new");
        view->Attach(player.get());
        ASSERT_EQ(libvlc_media_player_play(player.get()), 0);
    }

    bool FramesArrive(std::uint64_t count) {
        const auto target = view->FramesReceived() + count;
        return tests::PumpMainContextUntil([&] { return view->FramesReceived() >= target; });
    }

    tests::XvfbDisplay _display;
    std::unique_ptr<GLibDispatcher> _dispatcher;
    GtkWidget* _window = nullptr;
    std::shared_ptr<GtkVideoView> view;
    VlcInstance instance;
    VlcPlayer player;
};

}  // namespace

TEST_F(GtkVideoViewTest, FramesArriveAtThePlacedSizeAndAreDrawn) {
    Play(320, 180);
    ASSERT_TRUE(FramesArrive(3)) << "no frames reached the view";
    EXPECT_EQ(view->FrameSize(), (platform::ElementSize{320, 180})) << "frames come at the view's pixel size";
    EXPECT_EQ(view->ActualSize(), (platform::ElementSize{320, 180}));

    const auto drawnBefore = view->FramesDrawn();
    const Drawing drawing(view->Widget(), 320, 180);
    EXPECT_GT(view->FramesDrawn(), drawnBefore);
    EXPECT_GT(drawing.PictureInRow(90), 160) << "the middle row shows the picture";
    EXPECT_NE(drawing.At(160, 90), kBackground);
}

TEST_F(GtkVideoViewTest, ColoursArriveInTheirChannels) {
    // A still picture of one colour whose three channels all differ, so a swap shows.
    const tests::TempFolder folder("video-colour");
    const std::string picture = (folder.Path() / "colour.png").string();
    constexpr int kRed = 200, kGreen = 40, kBlue = 90;
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 64, 48);
    gdk_pixbuf_fill(pixbuf, (guint32(kRed) << 24) | (guint32(kGreen) << 16) | (guint32(kBlue) << 8) | 0xff);
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf, picture.c_str(), "png", nullptr, nullptr));
    g_object_unref(pixbuf);

    Play(128, 96, picture);
    ASSERT_TRUE(FramesArrive(1));
    const Drawing drawing(view->Widget(), 128, 96);
    const std::uint32_t pixel = drawing.At(64, 48);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xff), kRed, 8) << std::hex << pixel;
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xff), kGreen, 8) << std::hex << pixel;
    EXPECT_NEAR(static_cast<int>(pixel & 0xff), kBlue, 8) << std::hex << pixel;
}

TEST_F(GtkVideoViewTest, WithoutAForcedAspectThePictureIsCentredAtItsOwnAspect) {
    // Far wider than any picture: bars left and right.
    Play(480, 120);
    ASSERT_TRUE(FramesArrive(3));
    const Drawing letterboxed(view->Widget(), 480, 120);
    EXPECT_EQ(letterboxed.At(2, 60), kBlack) << "left bar";
    EXPECT_EQ(letterboxed.At(477, 60), kBlack) << "right bar";
    EXPECT_GT(letterboxed.PictureInColumn(240, 120), 60) << "the centre shows the picture";

    // With the view's own ratio forced, libvlc's frames are the stretched picture: they fill it.
    libvlc_video_set_aspect_ratio(player.get(), "400:100");
    ASSERT_TRUE(FramesArrive(3));
    const Drawing filled(view->Widget(), 480, 120);
    EXPECT_GT(filled.PictureInColumn(2, 120) + filled.PictureInColumn(477, 120), 0) << "no bars left";
    EXPECT_NE(filled.At(2, 60), kBackground);
}

TEST_F(GtkVideoViewTest, ADetachedPlayerStaysHarmlessUntilItIsReleased) {
    Play(160, 90);
    ASSERT_TRUE(FramesArrive(3));
    view->Detach(player.get());
    const auto received = view->FramesReceived();
    const Drawing afterDetach(view->Widget(), 160, 90);
    EXPECT_EQ(afterDetach.At(80, 45), kBackground) << "a detached view draws nothing";

    // libvlc goes on rendering into the detached sink; the view lets it go first, and the
    // player's release comes later, off the UI thread, as the players do it.
    tests::PumpMainContextFor(std::chrono::milliseconds(300));
    EXPECT_EQ(view->FramesReceived(), received) << "no frame is handed over after the detach";
    view.reset();
    tests::PumpMainContextFor(std::chrono::milliseconds(300));
    std::thread release([released = std::move(player)]() mutable { released.reset(); });
    release.join();
}

TEST_F(GtkVideoViewTest, AnotherPlayerAttachedLaterIsDrawn) {
    Play(160, 90);
    ASSERT_TRUE(FramesArrive(2));
    view->Detach(player.get());
    std::thread release([released = std::move(player)]() mutable { released.reset(); });
    release.join();

    const VlcMedia media = Wrap<VlcMedia>(
        libvlc_media_new_path(instance.get(), VIDEO_FIXTURES_DIR "/video-2audio.ts"), "libvlc_media_new_path");
    player = Wrap<VlcPlayer>(libvlc_media_player_new_from_media(media.get()), "libvlc_media_player_new");
    view->Place(0, 0, 200, 100);
    view->Attach(player.get());
    ASSERT_EQ(libvlc_media_player_play(player.get()), 0);
    ASSERT_TRUE(FramesArrive(2));
    EXPECT_EQ(view->FrameSize(), (platform::ElementSize{200, 100}));
}

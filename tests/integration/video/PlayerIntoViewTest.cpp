// The script-facing player over the GTK video view, on a private Xvfb display: the player
// attaches the view when it makes its libvlc player, the clip's frames are drawn, and the
// player's release (the view detached first, libvlc released later on the worker pool while its
// output still runs) leaves nothing behind that a late callback could reach.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <memory>

#include "support/FakeHostPage.h"
#include "support/FakeWebView.h"
#include "support/MainContextPump.h"
#include "support/LibvlcPlugins.h"
#include "support/PlayerTestAccess.h"
#include "support/TestHome.h"
#include "support/XvfbDisplay.h"
#include "platform/linux/async/GLibDispatcher.h"
#include "platform/linux/media/HeadlessLibvlcPlatform.h"
#include "platform/linux/ui/video/GtkVideoView.h"
#include "platform/ui/HeadlessElement.h"
#include "player/JSVLCMediaPlayer.h"

using platform::linux_backend::GLibDispatcher;
using platform::linux_backend::GtkVideoView;
using tests::PlayerTestAccess;
using tests::PumpMainContextFor;
using tests::PumpMainContextUntil;

TEST(PlayerIntoGtkVideoView, ThePlayersFramesAreDrawnAndItsReleaseStaysHarmless) {
    tests::XvfbDisplay display;
    if (!display.Started()) GTEST_SKIP() << display.Reason();
    tests::TestHome::Instance().Reset();
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    tests::KeepLibvlcPluginsLoaded();
    GLibDispatcher dispatcher;
    GtkWidget* window = GTK_WIDGET(g_object_ref_sink(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
    auto view = std::make_shared<GtkVideoView>(dispatcher);
    gtk_container_add(GTK_CONTAINER(window), view->Widget());
    gtk_widget_show_all(window);
    {
        tests::FakeHostPage page(dispatcher);
        auto player = std::make_shared<TessaryIPTV::JS::JSVLCMediaPlayer>(
            &page, std::make_shared<tests::FakeWebView>(dispatcher), view, std::make_shared<platform::HeadlessElement>(),
            1, std::make_shared<platform::linux_backend::HeadlessLibvlcPlatform>());
        player->play(VIDEO_FIXTURES_DIR "/video-2audio.ts", 0);
        ASSERT_TRUE(PumpMainContextUntil([&] { return view->FramesReceived() >= 3; })) << "no frames reached the view";
        EXPECT_TRUE(PlayerTestAccess::IsPlayerViewShown(*player));

        view->Place(0, 0, 160, 90);
        ASSERT_TRUE(PumpMainContextUntil([&] { return gtk_widget_get_allocated_width(view->Widget()) == 160; }));
        const auto drawn = view->FramesDrawn();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 90);
        cairo_t* cairo = cairo_create(surface);
        gtk_widget_draw(view->Widget(), cairo);
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
        EXPECT_GT(view->FramesDrawn(), drawn);

        // The view is detached at once; libvlc's release runs on the worker pool meanwhile.
        player->releaseResources();
        const auto received = view->FramesReceived();
        ASSERT_TRUE(PumpMainContextUntil([&] { return PlayerTestAccess::VlcCallsDone(*player); }));
        PumpMainContextFor(std::chrono::milliseconds(200));
        EXPECT_EQ(view->FramesReceived(), received) << "frames after the release";
        player.reset();
        PumpMainContextFor(std::chrono::milliseconds(100));
    }
    view.reset();
    gtk_widget_destroy(window);
    g_object_unref(window);
}

// The GTK video view against libvlc drawing into a window of its own: a 1080p clip, made at run
// time from a test fixture by libvlc's own transcoder (H.264 at the fixture's 15 frames a second,
// no audio), is played at its source rate into a window of libvlc's own through its xcb outputs (XVideo where
// the server has it, else plain X11; package vlc-plugin-video-output), then into the view in a
// GTK window of the same size, a few rounds each. For each it prints the frames given to the
// decoder (the clip's coded pictures) and the process's CPU time (user and system, every thread)
// per frame. Ratio lines: frames the view drew against those (aim 1: no dropped frames), and the view's CPU time per frame
// against libvlc's own window (aim <= 1.5).
//
//   bench_video_view [rounds]
//
// Uses $DISPLAY, or starts a private Xvfb when it is unset. Run by hand, on the release build.

#include <gtk/gtk.h>
#include <sys/resource.h>
#include <vlc/vlc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/async/GLibDispatcher.h"
#include "platform/linux/ui/video/GtkVideoView.h"
#include "support/LibvlcPlugins.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The fixture's rate; libvlc's transcoder keeps it.
constexpr int kFps = 15;

struct InstanceRelease {
    void operator()(libvlc_instance_t* instance) const noexcept { libvlc_release(instance); }
};
struct PlayerRelease {
    void operator()(libvlc_media_player_t* player) const noexcept { libvlc_media_player_release(player); }
};
struct MediaRelease {
    void operator()(libvlc_media_t* media) const noexcept { libvlc_media_release(media); }
};
using Instance = std::unique_ptr<libvlc_instance_t, InstanceRelease>;
using Player = std::unique_ptr<libvlc_media_player_t, PlayerRelease>;
using Media = std::unique_ptr<libvlc_media_t, MediaRelease>;

Instance NewInstance(std::vector<std::string> options) {
    std::vector<const char*> argv;
    for (const auto& option : options) argv.push_back(option.c_str());
    return Instance(libvlc_new(static_cast<int>(argv.size()), argv.data()));
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

bool Finished(libvlc_media_player_t* player) {
    const libvlc_state_t state = libvlc_media_player_get_state(player);
    return state == libvlc_Ended || state == libvlc_Error || state == libvlc_Stopped;
}

// The fixture, scaled to 1920 x 1080.
bool MakeClip(const std::filesystem::path& clip) {
    Instance vlc = NewInstance({"--vout=dummy", "--aout=dummy", "--no-audio", "--sout-x264-preset=veryfast"});
    if (!vlc) return false;
    const std::string source = std::string(TESSARY_FIXTURES_DIR) + "/media/video-2audio.ts";
    Media media(libvlc_media_new_path(vlc.get(), source.c_str()));
    const std::string sout = ":sout=#transcode{vcodec=h264,vb=8000,width=1920,height=1080}"
                             ":std{access=file,mux=ts,dst=" + clip.string() + "}";
    libvlc_media_add_option(media.get(), sout.c_str());
    libvlc_media_add_option(media.get(), ":no-sout-audio");
    Player player(libvlc_media_player_new_from_media(media.get()));
    libvlc_media_player_play(player.get());
    while (!Finished(player.get())) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool ok = libvlc_media_player_get_state(player.get()) == libvlc_Ended;
    libvlc_media_player_stop(player.get());
    return ok && std::filesystem::exists(clip) && std::filesystem::file_size(clip) > 0;
}

// The clip's own frame count: its coded pictures, counted as libvlc's in-memory stream output
// hands them over without decoding or pacing. (libvlc 3.0's decoded-picture counter counts about
// twice the pictures, and the parser gives no rate for a TS file.)
struct PictureCounter {
    std::vector<std::uint8_t> buffer;
    long pictures = 0;

    static void Prerender(void* data, std::uint8_t** pixels, std::size_t size) {
        auto& self = *static_cast<PictureCounter*>(data);
        self.buffer.resize(size);
        *pixels = self.buffer.data();
    }
    static void Postrender(void* data, std::uint8_t*, int, int, int, std::size_t, std::int64_t) {
        ++static_cast<PictureCounter*>(data)->pictures;
    }
};

long ClipFrames(libvlc_instance_t* vlc, const std::filesystem::path& clip) {
    PictureCounter counter;
    Media media(libvlc_media_new_path(vlc, clip.c_str()));
    const auto address = [](const void* pointer) { return std::to_string(reinterpret_cast<std::uintptr_t>(pointer)); };
    const std::string sout = ":sout=#smem{time-sync=false,video-data=" + address(&counter) +
                             ",video-prerender-callback=" + address(reinterpret_cast<const void*>(&PictureCounter::Prerender)) +
                             ",video-postrender-callback=" + address(reinterpret_cast<const void*>(&PictureCounter::Postrender)) + "}";
    libvlc_media_add_option(media.get(), sout.c_str());
    Player player(libvlc_media_player_new_from_media(media.get()));
    libvlc_media_player_play(player.get());
    while (!Finished(player.get())) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    libvlc_media_player_stop(player.get());
    return counter.pictures;
}

struct Run {
    long decoded = 0;
    long lost = 0;
    double cpu = 0;
    double wall = 0;
    double CpuPerFrame() const { return decoded > 0 ? cpu / decoded : 0; }
};

// Plays the clip to its end `rounds` times in one player; `wait` turns the loop (and runs the UI
// thread where there is one). `detach` runs after the last stop and before the release.
Run Play(libvlc_instance_t* vlc, const std::filesystem::path& clip, long clipFrames, int rounds,
         const std::function<void(libvlc_media_player_t*)>& attach, const std::function<void(libvlc_media_player_t*)>& detach,
         const std::function<void()>& wait) {
    Player player(libvlc_media_player_new(vlc));
    attach(player.get());
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    for (int round = 0; round < rounds; ++round) {
        Media media(libvlc_media_new_path(vlc, clip.c_str()));
        libvlc_media_player_set_media(player.get(), media.get());
        libvlc_media_player_play(player.get());
        while (!Finished(player.get())) wait();
        // The end comes when the decoder has drained; the output may still hold its last pictures.
        const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < settle) wait();
        libvlc_media_stats_t stats{};
        if (libvlc_media_get_stats(media.get(), &stats)) run.lost += stats.i_lost_pictures;
        run.decoded += clipFrames;
        libvlc_media_player_stop(player.get());
    }
    run.cpu = CpuSeconds() - cpuStart;
    run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    detach(player.get());
    return run;
}

void Print(const char* name, const Run& run) {
    std::printf("%s: %ld frames decoded, %ld lost by the decoder in %.1f s; CPU %.2f s, %.2f ms per frame\n", name,
                run.decoded, run.lost, run.wall, run.cpu, run.CpuPerFrame() * 1000);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    std::unique_ptr<tests::XvfbDisplay> display;
    if (!std::getenv("DISPLAY")) {
        display = std::make_unique<tests::XvfbDisplay>();
        if (!display->Started()) {
            std::fprintf(stderr, "no display: %s\n", display->Reason().c_str());
            return 2;
        }
    }
    g_setenv("NO_AT_BRIDGE", "1", TRUE);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "GTK could not open the display\n");
        return 2;
    }
    tests::KeepLibvlcPluginsLoaded();
    tests::TempFolder temp("bench-video");
    const auto clip = temp.Path() / "clip-1080p.ts";
    long clipFrames = 0;
    if (MakeClip(clip)) {
        Instance vlc = NewInstance({"--vout=dummy", "--aout=dummy"});
        clipFrames = ClipFrames(vlc.get(), clip);
    }
    if (clipFrames <= 0) {
        std::fprintf(stderr, "libvlc could not make the 1080p clip\n");
        return 1;
    }
    std::printf("clip: 1920x1080, %ld frames at %d per second, played %d times\n", clipFrames, kFps, rounds);

    // libvlc's own window, made by its xcb window module at the GTK window's size. The player's
    // X11 window setter is not used: it also clears the output choice back to any, which under
    // Mesa picks the OpenGL output over the xcb ones.
    Run vlcRun;
    {
        Instance vlc = NewInstance({"--vout=xcb_xv,xcb_x11", "--width=" + std::to_string(kWidth), "--height=" + std::to_string(kHeight),
                                    "--aout=dummy", "--no-audio", "--no-video-title-show",
                                    // The screensaver inhibit would talk to a session bus the benchmark may not have.
                                    "--no-disable-screensaver"});
        vlcRun = Play(
            vlc.get(), clip, clipFrames, rounds, [](libvlc_media_player_t*) {}, [](libvlc_media_player_t*) {},
            [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); });
    }

    Run viewRun;
    std::uint64_t received = 0;
    std::uint64_t drawn = 0;
    {
        platform::linux_backend::GLibDispatcher dispatcher;
        GtkWidget* gtkWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(gtkWindow), kWidth, kHeight);
        auto view = std::make_unique<platform::linux_backend::GtkVideoView>(dispatcher);
        gtk_container_add(GTK_CONTAINER(gtkWindow), view->Widget());
        gtk_widget_show_all(gtkWindow);
        while (gtk_events_pending()) gtk_main_iteration();
        std::vector<std::string> options = view->InstanceOptions();
        options.insert(options.end(), {"--aout=dummy", "--no-audio"});
        Instance vlc = NewInstance(options);
        // Wakes the loop now and then, so the end of the clip is seen without an event.
        const guint tick = g_timeout_add(20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
        viewRun = Play(
            vlc.get(), clip, clipFrames, rounds, [&](libvlc_media_player_t* player) { view->Attach(player); },
            [&](libvlc_media_player_t* player) {
                // Frames handed over before the end are drawn before the count is read.
                while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
                received = view->FramesReceived();
                drawn = view->FramesDrawn();
                view->Detach(player);
            },
            [] { g_main_context_iteration(nullptr, TRUE); });
        g_source_remove(tick);
        gtk_widget_destroy(gtkWindow);
        view.reset();
        while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    }

    Print("libvlc's own window", vlcRun);
    Print("GTK video view", viewRun);
    std::printf("GTK video view: %llu frames received, %llu drawn\n", static_cast<unsigned long long>(received),
                static_cast<unsigned long long>(drawn));
    std::printf("ratio drawn/decoded: %.3f\n", viewRun.decoded > 0 ? static_cast<double>(drawn) / viewRun.decoded : 0.0);
    std::printf("ratio cpu view/vlc: %.2f\n",
                vlcRun.CpuPerFrame() > 0 ? viewRun.CpuPerFrame() / vlcRun.CpuPerFrame() : 0.0);
    return 0;
}

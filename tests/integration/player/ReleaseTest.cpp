// Giving libvlc back: the player's and the process's release completions, and a player dropped
// on the UI thread, which hands its libvlc objects to the worker pool instead of waiting.

#include <dirent.h>

#include <future>

#include "PlayerIntegration.h"
#include "platform/async/WorkerPool.h"
#include "platform/media/IMediaControls.h"

namespace tests {
namespace {

using Access = PlayerTestAccess;
using TessaryIPTV::JS::JSVLCMediaPlayer;

// The threads of this process.
std::size_t ThreadCount() {
    std::size_t count = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') ++count;
        closedir(tasks);
    }
    return count;
}

// Holds every thread of the worker pool until Open, so nothing handed to it can run before.
class BlockedWorkerPool {
public:
    static constexpr int kThreads = 8;  // the pool's most

    BlockedWorkerPool() {
        for (int i = 0; i < kThreads; ++i)
            platform::WorkerPool::Default().Post([open = _open] { open.wait(); });
    }
    ~BlockedWorkerPool() { Open(); }
    void Open() {
        if (!_opened) _promise.set_value();
        _opened = true;
    }

private:
    std::promise<void> _promise;
    std::shared_future<void> _open = _promise.get_future().share();
    bool _opened = false;
};

TEST(Release, PlayersReleasesCanBeAwaitedAndTheNextPlayMakesNewOnes) {
    PlayerHarness h;
    h.player->play(Clip("video-2audio.ts"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    h.player->releaseResources();
    auto released = h.player->WhenResourcesReleased();
    ASSERT_TRUE(h.PumpUntil([&] { return released.IsReady(); }));
    auto all = JSVLCMediaPlayer::WhenAllResourcesReleased();
    EXPECT_TRUE(all.IsReady());  // nothing else was handed over

    h.web->Clear();
    h.player->play(Clip("video-2audio.ts"), 0);
    EXPECT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
}

// Dropping a playing player, released first or not, blocks on no libvlc call: its libvlc
// objects go to the worker pool (held here so it can be seen), and the process's completion
// tells when libvlc's threads have ended.
TEST(Release, DroppedPlayerHandsItsLibvlcObjectsToTheWorkerPool) {
    struct Case {
        const char* name;
        bool releasedFirst;
    };
    {
        // The pool's own threads, libvlc's kept plug-ins and GLib's D-Bus thread (left by the media
        // controls' look-up, bus or not) are there before the baseline.
        KeepLibvlcPluginsLoaded();
        (void)platform::IMediaControls::ForCurrentView();
        auto warm = platform::RunOnWorkerPool([] { return 0; });
        while (!warm.IsReady()) std::this_thread::yield();
    }
    for (const Case c : {Case{"dropped", false}, Case{"released, then dropped", true}}) {
        const std::size_t baseline = ThreadCount();
        PlayerHarness h;
        h.player->play(Clip("video-2audio.ts"), 0);
        ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); })) << c.name;
        h.Drain();
        ASSERT_GT(ThreadCount(), baseline) << c.name;

        BlockedWorkerPool pool;
        if (c.releasedFirst) h.player->releaseResources();
        h.player.reset();
        auto released = JSVLCMediaPlayer::WhenAllResourcesReleased();
        EXPECT_FALSE(released.IsReady()) << c.name;
        EXPECT_GT(ThreadCount(), baseline) << c.name;  // libvlc's threads still run
        pool.Open();
        ASSERT_TRUE(h.PumpUntil([&] { return released.IsReady(); })) << c.name;
        EXPECT_EQ(ThreadCount(), baseline) << c.name;
    }
}

}  // namespace
}  // namespace tests

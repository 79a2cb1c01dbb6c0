// The script's renderer switch against the libvlc calls that run off the UI thread: it runs at
// once when none runs, and waits behind one that does.

#include <future>
#include <memory>

#include "PlayerIntegration.h"
#include "platform/async/WorkerPool.h"

namespace tests {
namespace {

using Access = PlayerTestAccess;

// Holds every thread of the worker pool (and so every job queued behind) until released.
class HeldWorkerPool {
public:
    HeldWorkerPool() {
        // More holders than the pool has threads: whatever is queued later waits for them all.
        for (int i = 0; i < kHolders; ++i) platform::WorkerPool::Default().Post([held = _held] { held.wait(); });
    }
    ~HeldWorkerPool() { Release(); }
    void Release() {
        if (!_released) _release.set_value();
        _released = true;
    }

private:
    static constexpr int kHolders = 16;
    std::promise<void> _release;
    std::shared_future<void> _held = _release.get_future().share();
    bool _released = false;
};

TEST(CastSwitchGate, TheSwitchWaitsBehindALibvlcCallOffTheUiThread) {
    PlayerHarness h;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    h.Drain();

    // Nothing runs off the UI thread: local output is chosen at once.
    h.overlay->SetVisible(true);
    EXPECT_TRUE(h.player->setActiveCastDevice(""));
    EXPECT_FALSE(h.overlay->IsVisible());

    // A new play changes the media of a playing player on the worker pool, held here.
    HeldWorkerPool pool;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return !Access::VlcCallsDone(*h.player); }));
    h.overlay->SetVisible(true);
    EXPECT_TRUE(h.player->setActiveCastDevice(""));
    h.dispatcher.RunAll();
    EXPECT_TRUE(h.overlay->IsVisible()) << "waits behind the media change";

    pool.Release();
    ASSERT_TRUE(h.PumpUntil([&] { return !h.overlay->IsVisible(); }));
}

}  // namespace
}  // namespace tests

// Playback control through real libvlc: the start second, pause, stop, resume, seek, volume and
// the user agent libvlc sends.

#include <cmath>
#include <limits>

#include "PlayerIntegration.h"
#include "player/RecordingsMover.h"

namespace tests {
namespace {

using Access = PlayerTestAccess;
using TessaryIPTV::JS::Repository::JSAppSettings;

libvlc_state_t State(PlayerHarness& h) { return libvlc_media_player_get_state(Access::MediaPlayer(*h.player)); }

bool Playing(PlayerHarness& h) { return h.web->HasCall("PlayerGateway.onPlaying(1);") && State(h) == libvlc_Playing; }

// The time of the first onTimeChange, or -1.
long long FirstTime(const FakeWebView& web) {
    const auto times = web.CallsStartingWith("PlayerGateway.onTimeChange(1,");
    return times.empty() ? -1 : std::atoll(times.front().c_str() + std::string("PlayerGateway.onTimeChange(1,").size());
}

TEST(PlaybackControl, StartSecondIsSeekedRightAfterThePlayRequest) {
    struct Case {
        int startSeconds;
        long long atLeast;
        long long below;
    };
    const Case cases[] = {{2, 1900, 3000}, {0, 0, 1000}, {-5, 0, 1000}};
    for (const auto& c : cases) {
        PlayerHarness h;
        h.player->play(Clip("video-2audio.ts"), c.startSeconds);
        ASSERT_TRUE(h.PumpUntil([&] { return FirstTime(*h.web) >= 0; })) << c.startSeconds;
        EXPECT_GE(FirstTime(*h.web), c.atLeast) << c.startSeconds;
        EXPECT_LT(FirstTime(*h.web), c.below) << c.startSeconds;
    }
}

TEST(PlaybackControl, PauseTogglesAndStopPausesHiddenUntilTheNextPlay) {
    int moverStarts = 0;
    TessaryIPTV::JS::RecordingsMover::SetForTests([&] { ++moverStarts; });
    PlayerHarness h;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return Playing(h); }));

    h.player->pause();
    ASSERT_TRUE(h.PumpUntil([&] { return State(h) == libvlc_Paused; }));
    h.player->pause();  // a toggle: plays again
    ASSERT_TRUE(h.PumpUntil([&] { return State(h) == libvlc_Playing; }));

    h.player->stop();
    ASSERT_TRUE(h.PumpUntil([&] { return Access::StopRequested(*h.player); }));
    h.Drain();
    EXPECT_EQ(State(h), libvlc_Paused);
    EXPECT_EQ(moverStarts, 1);
    EXPECT_FALSE(Access::IsPlayerViewShown(*h.player));
    EXPECT_FALSE(h.view->IsVisible());
    EXPECT_EQ(h.view->Placement(), (platform::ElementRect{-2800, 0, 20, 20}));

    // resume plays, and the playing event pauses again while the stop request stands.
    h.web->Clear();
    h.player->resume();
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    h.Drain();
    EXPECT_EQ(State(h), libvlc_Paused);
    EXPECT_TRUE(Access::StopRequested(*h.player));

    // The next play clears the request and shows the view again.
    h.web->Clear();
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return Playing(h); }));
    EXPECT_FALSE(Access::StopRequested(*h.player));
    EXPECT_TRUE(h.view->IsVisible());
    TessaryIPTV::JS::RecordingsMover::SetForTests(nullptr);
}

TEST(PlaybackControl, SeekAnswersTheNewTimeAtOnceAndMovesLibvlc) {
    PlayerHarness h;
    h.player->play(Clip("video-2audio.ts"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return Playing(h); }));
    h.player->pause();
    ASSERT_TRUE(h.PumpUntil([&] { return State(h) == libvlc_Paused; }));

    h.player->seek(1500);
    EXPECT_EQ(h.player->getCurrentTimeMS(), 1500);
    EXPECT_TRUE(h.PumpUntil([&] { return libvlc_media_player_get_time(Access::MediaPlayer(*h.player)) >= 1400; }));
}

TEST(PlaybackControl, SuspensionStopsAndResumptionLeavesPlaybackStopped) {
    PlayerHarness h;
    h.player->resumeAndAttach();  // not suspended: nothing
    h.player->stopAndDeAttach();  // not initialised: nothing
    EXPECT_FALSE(Access::IsInitialized(*h.player));

    h.player->play(Clip("video-2audio.ts"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return Playing(h); }));
    h.player->stopAndDeAttach();
    // Queued work that calls libvlc runs after the stop: this pause finds the player stopped.
    h.player->pause();
    ASSERT_TRUE(h.PumpUntil([&] { return Access::VlcCallsDone(*h.player) && State(h) == libvlc_Stopped; }));
    h.player->resumeAndAttach();
    h.Drain();
    EXPECT_EQ(State(h), libvlc_Stopped);

    // A play starts again.
    h.web->Clear();
    h.player->play(Clip("video-2audio.ts"), 0);
    EXPECT_TRUE(h.PumpUntil([&] { return Playing(h); }));
}

TEST(PlaybackControl, SoundLevelRatioIsAWholePercentage) {
    struct Case {
        float ratio;
        int volume;
    };
    const Case cases[] = {{0.5f, 0},  {150.0f, 100}, {-3.0f, 0}, {42.99f, 42},
                          {55.9f, 55}, {std::numeric_limits<float>::quiet_NaN(), 55}};
    PlayerHarness h(1, /*captureAudio=*/true);
    h.player->play(Clip("audio-only.ts"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.view->audio.Samples() > 0; }));
    for (const auto& c : cases) {
        h.player->setSoundLevelRatio(c.ratio);
        h.Drain();
        EXPECT_NEAR(h.view->audio.LastVolume(), c.volume / 100.0f, 0.001f) << c.ratio;
    }
}

TEST(PlaybackControl, UserAgentOnTheWire) {
    struct Case {
        const char* name;
        std::optional<std::optional<std::string>> pushed;  // none: the web application pushed nothing
        std::string expected;
    };
    const Case cases[] = {
        {"nothing pushed", std::nullopt, "samsung"},
        {"no user agent", std::optional<std::string>(), "samsung"},
        {"blanks only", std::string("  \t "), "samsung"},
        {"pushed", std::string("TessaryTest/2.0 (Linux)"), "TessaryTest/2.0 (Linux)"},
        {"trailing blank", std::string("TessaryTest/2.0 "), "TessaryTest/2.0 "},
        {"control characters", std::string("Tessary\r\n/2.0\t"), "Tessary/2.0"},
    };
    const auto server = StartHttpServer("user-agents.log");
    PlayerHarness h;
    for (const auto& c : cases) {
        if (c.pushed) {
            JSAppSettings settings;
            settings.userAgent = *c.pushed;
            h.page.PushSettings(settings);
        }
        const auto before = server->Requests().size();
        h.player->play(server->Url("audio-only.ts"), 0);
        ASSERT_TRUE(h.PumpUntil([&] { return server->Requests().size() > before; })) << c.name;
        const std::string sent = server->Requests().at(before).userAgent;
        EXPECT_EQ(sent.rfind(c.expected + " LibVLC/", 0), 0u) << c.name << ": " << sent;
        // The user agent is read when the instance is made: the next case needs a new one.
        h.player->releaseResources();
        h.Drain();
    }
}

}  // namespace
}  // namespace tests

namespace tests {
namespace {

// Every instance reconnects a stream whose connection breaks: the server sees a second request
// for the rest of the clip, and the clip plays to its end.
TEST(PlaybackControl, BrokenConnectionIsResumedWhereItBroke) {
    const auto server = StartHttpServer("reconnect.log");
    PlayerHarness h;
    h.player->play(server->Url("drop-once/video-2audio.ts"), 0);
    const auto resumed = [&] {
        for (const auto& request : server->Requests())
            if (request.target == "/drop-once/video-2audio.ts" && request.range.starts_with("bytes=") &&
                request.range != "bytes=0-")
                return true;
        return false;
    };
    ASSERT_TRUE(h.PumpUntil(resumed)) << server->Requests().size();
    EXPECT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onEnded(1);"); }));
    EXPECT_EQ(IndexOf(h.web->Calls(), "PlayerGateway.onError("), -1);
}

}  // namespace
}  // namespace tests

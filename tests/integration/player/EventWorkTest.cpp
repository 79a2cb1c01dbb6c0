// Hand-made libvlc events delivered through the player's own handler, on the manually pumped
// dispatcher, against a real media player that holds a paused clip (so libvlc adds none of its
// own): what each event's work sends to the script.

#include "PlayerIntegration.h"
#include "services/common/AppConfig.h"
#include "services/common/Logger.h"

namespace tests {
namespace {

using Access = PlayerTestAccess;

class EventWork : public ::testing::Test {
protected:
    void SetUp() override {
        h.player->play(Clip("video-2audio.ts"), 0);
        ASSERT_TRUE(h.PumpUntil([&] { return Access::IsMediaLoadedFired(*h.player) && SizeKnown(); }));
        h.player->pause();
        ASSERT_TRUE(h.PumpUntil([&] { return State() == libvlc_Paused; }));
        h.Drain();
        // With the size known, the size reader reports nothing more.
        ASSERT_TRUE(SizeKnown());
        h.web->Clear();
    }

    bool SizeKnown() { return h.player->getVideoWidth() != 0 && h.player->getVideoHeight() != 0; }
    libvlc_state_t State() { return libvlc_media_player_get_state(Access::MediaPlayer(*h.player)); }
    std::vector<std::string> CallsAfterDrain() {
        h.Drain();
        auto calls = h.web->Calls();
        h.web->Clear();
        return calls;
    }

    PlayerHarness h;
};

using Calls = std::vector<std::string>;

TEST_F(EventWork, MetadataReadyReachesTheScriptOncePerPlay) {
    // The gate closed with the real play's metadata: a later playing event reports playing only.
    Access::RaisePlaying(*h.player);
    EXPECT_EQ(CallsAfterDrain(), Calls{"PlayerGateway.onPlaying(1);"});

    // A play opens the gate again (one that opens nothing leaves the paused clip in place).
    h.player->play("null", 0);
    h.Drain();
    ASSERT_FALSE(Access::IsMediaLoadedFired(*h.player));
    Access::RaisePlaying(*h.player);
    EXPECT_EQ(CallsAfterDrain(), (Calls{"PlayerGateway.onMetadataReady(1);", "PlayerGateway.onPlaying(1);"}));
    EXPECT_TRUE(Access::IsMediaLoadedFired(*h.player));
    Access::RaisePlaying(*h.player);
    EXPECT_EQ(CallsAfterDrain(), Calls{"PlayerGateway.onPlaying(1);"});

    // Two playing events that both reach the gate before the first report has completed both
    // report: the gate closes only once the evaluation is done.
    h.player->play("null", 0);
    h.Drain();
    Access::RaisePlaying(*h.player);
    Access::RaisePlaying(*h.player);
    const auto calls = CallsAfterDrain();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PlayerGateway.onMetadataReady(1);"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "PlayerGateway.onPlaying(1);"), 2);
}

// Work of an earlier play (queued before a newer play, or whose report completes after it) reports
// to the script but leaves the newer play's gate open; the newer play's own work closes it.
TEST_F(EventWork, MetadataGateIsClosedOnlyByWorkOfTheCurrentPlay) {
    struct Case {
        const char* name;
        bool playBeforeTheEvent;  // else the event is queued before the play
    };
    for (const Case c : {Case{"queued before the play", false}, Case{"report completing after the play", true}}) {
        h.player->play("null", 0);
        h.Drain();
        if (c.playBeforeTheEvent) {
            Access::RaisePlaying(*h.player);
            // The report is under way (its evaluation completes as a later item) when the play comes.
            ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onMetadataReady(1);"); })) << c.name;
            h.player->play("null", 0);
        } else {
            Access::RaisePlaying(*h.player);
            h.player->play("null", 0);
        }
        const auto calls = CallsAfterDrain();
        EXPECT_EQ(IndexOf(calls, "PlayerGateway.onMetadataReady(1);"), 0) << c.name;
        EXPECT_FALSE(Access::IsMediaLoadedFired(*h.player)) << c.name;

        Access::RaisePlaying(*h.player);
        EXPECT_EQ(CallsAfterDrain(), (Calls{"PlayerGateway.onMetadataReady(1);", "PlayerGateway.onPlaying(1);"}))
            << c.name;
        EXPECT_TRUE(Access::IsMediaLoadedFired(*h.player)) << c.name;
    }
}

TEST_F(EventWork, VideoOutputEventsReportPlayingWhenMetadataIsThere) {
    Access::RaiseVout(*h.player, 0);
    EXPECT_EQ(CallsAfterDrain(), Calls{});
    Access::RaiseVout(*h.player, 1);
    EXPECT_EQ(CallsAfterDrain(), Calls{"PlayerGateway.onPlaying(1);"});
}

TEST_F(EventWork, BufferingThenTimeReportsPlayingOnce) {
    Access::RaiseBuffering(*h.player, 57.9f);
    Access::RaiseBuffering(*h.player, 100.0f);
    EXPECT_EQ(CallsAfterDrain(), (Calls{"PlayerGateway.onBuffering(1,57);", "PlayerGateway.onBuffering(1,100);"}));

    Access::RaiseTimeChanged(*h.player, 1234);
    EXPECT_EQ(CallsAfterDrain(), (Calls{"PlayerGateway.onTimeChange(1,1234);", "PlayerGateway.onPlaying(1);"}));
    EXPECT_EQ(h.player->getCurrentTimeMS(), 1234);
    Access::RaiseTimeChanged(*h.player, 5000000000);
    EXPECT_EQ(CallsAfterDrain(), Calls{"PlayerGateway.onTimeChange(1,5000000000);"});
}

TEST_F(EventWork, ErrorNamesACastFailureOnlyWhileCasting) {
    struct Case {
        std::optional<std::string> castDevice;
        const char* call;
    };
    const Case cases[] = {
        {std::nullopt, "PlayerGateway.onError(1,\"Not Found\");"},
        {" \t", "PlayerGateway.onError(1,\"Not Found\");"},
        {"Living room", "PlayerGateway.onError(1,\"Cast Error\");"},
    };
    for (const auto& c : cases) {
        Access::SetActiveCastDeviceName(*h.player, c.castDevice);
        Access::RaiseError(*h.player);
        EXPECT_EQ(CallsAfterDrain(), Calls{c.call}) << c.castDevice.value_or("<none>");
    }
    Access::SetActiveCastDeviceName(*h.player, std::nullopt);
}

TEST_F(EventWork, WorkOfAReleasedMediaPlayerIsDropped) {
    // Queued by libvlc's thread while the first media player was current, run after its release.
    Access::RaiseError(*h.player);
    Access::RaisePlaying(*h.player);
    h.player->releaseResources();
    EXPECT_EQ(CallsAfterDrain(), Calls{});

    h.player->onAppLoaded();
    ASSERT_NE(Access::MediaPlayer(*h.player), nullptr);
    Access::RaiseError(*h.player);
    h.player->releaseResources();
    h.player->onAppLoaded();  // a newer media player: the older one's work still goes
    EXPECT_EQ(CallsAfterDrain(), Calls{});
}

TEST_F(EventWork, VideoOutputEventsApplyTheStopRequestOnlyWithOutputs) {
    Access::SetStopRequested(*h.player, true);
    // No outputs: not even the pause toggle, so the paused clip stays paused and silent.
    Access::RaiseVout(*h.player, 0);
    EXPECT_EQ(CallsAfterDrain(), Calls{});
    EXPECT_EQ(State(), libvlc_Paused);

    // With an output the toggle sets the paused clip playing; libvlc's own playing event then
    // reports playing too and pauses it again, as the stop request asks.
    Access::RaiseVout(*h.player, 1);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->CallsStartingWith("PlayerGateway.onPlaying(1);").size() >= 2; }));
    EXPECT_EQ(h.web->Calls().front(), "PlayerGateway.onPlaying(1);");
    h.Drain();
    EXPECT_EQ(State(), libvlc_Paused);
}

TEST_F(EventWork, FailedEvaluationsAreLoggedOnlyInDebugBuildsAndTheWorkGoesOn) {
    for (const bool debug : {true, false}) {
        TessaryIPTV::JS::AppConfig::put_DEBUG(debug);
        std::vector<std::string> logged;
        // Only the player's lines: a stop's mover pass logs from the worker pool meanwhile.
        TessaryIPTV::JS::Common::Logger::SetCaptureForTests([&](std::string_view tag, const std::string& text) {
            if (tag == TessaryIPTV::JS::JSVLCMediaPlayer::TAG) logged.push_back(text);
        });
        h.web->SetFailing(true);

        Access::RaiseBuffering(*h.player, 10);
        Access::RaiseTimeChanged(*h.player, 777);
        h.Drain();
        EXPECT_EQ(h.player->getCurrentTimeMS(), 777) << debug;
        // onBuffering, onTimeChange and the onPlaying that ends the buffering were all attempted.
        EXPECT_EQ(h.web->Calls().size(), 3u) << debug;
        ASSERT_EQ(logged.size(), debug ? 3u : 0u) << debug;
        for (const auto& line : logged) EXPECT_EQ(line.rfind("Error in InvokeScriptAsync", 0), 0u) << line;

        TessaryIPTV::JS::Common::Logger::SetCaptureForTests(nullptr);
        TessaryIPTV::JS::AppConfig::put_DEBUG(false);
        h.web->SetFailing(false);
        h.web->Clear();
    }
}

}  // namespace
}  // namespace tests

// The road of a play request through real libvlc: what is opened, and the script calls the page
// receives in order.

#include <optional>

#include "PlayerIntegration.h"
#include "platform/storage/StorageFile.h"
#include "services/common/AppConfig.h"
#include "services/common/Logger.h"
#include "services/storage/FutureItemsHelper.h"

namespace tests {
namespace {

using Access = PlayerTestAccess;
using namespace std::chrono_literals;

bool Ended(const FakeWebView& web) { return web.HasCall("PlayerGateway.onEnded(1);"); }

// A whole play of a clip with video: buffering, playing, metadata, time, end; in that order.
void ExpectVideoPlayRoad(const std::vector<std::string>& calls) {
    ExpectWellFormed(calls, 1);
    const long buffering = IndexOf(calls, "PlayerGateway.onBuffering(1,");
    const long playing = IndexOf(calls, "PlayerGateway.onPlaying(1);");
    const long metadata = IndexOf(calls, "PlayerGateway.onMetadataReady(1);");
    const long time = IndexOf(calls, "PlayerGateway.onTimeChange(1,");
    const long ended = IndexOf(calls, "PlayerGateway.onEnded(1);");
    ASSERT_GE(buffering, 0);
    ASSERT_GE(playing, 0);
    ASSERT_GE(metadata, 0);
    ASSERT_GE(time, 0);
    ASSERT_GE(ended, 0);
    EXPECT_LT(buffering, ended);
    EXPECT_LT(playing, time);
    EXPECT_LT(metadata, ended);
    EXPECT_LT(time, ended);
    EXPECT_EQ(IndexOf(calls, "PlayerGateway.onError("), -1);
}

TEST(PlayRoad, UrlPlaysToTheEndWithTheCallbacksInOrder) {
    const auto server = StartHttpServer();
    PlayerHarness h;
    h.player->play(server->Url("video-2audio.ts"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return Ended(*h.web); }));
    ExpectVideoPlayRoad(h.web->Calls());
    EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h.player)), server->Url("video-2audio.ts"));
    EXPECT_TRUE(Access::IsPlayerViewShown(*h.player));
    EXPECT_TRUE(h.view->IsVisible());
    EXPECT_EQ(h.player->getVideoWidth(), 160u);
    EXPECT_EQ(h.player->getVideoHeight(), 120u);
}

TEST(PlayRoad, LocalPathPlaysToTheEnd) {
    PlayerHarness h;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return Ended(*h.web); }));
    ExpectVideoPlayRoad(h.web->Calls());
}

TEST(PlayRoad, AudioOnlyMediaNeverReportsMetadata) {
    PlayerHarness h;
    h.player->play(Clip("audio-only.ts"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return Ended(*h.web); }));
    const auto calls = h.web->Calls();
    ExpectWellFormed(calls, 1);
    EXPECT_GE(IndexOf(calls, "PlayerGateway.onPlaying(1);"), 0);
    EXPECT_EQ(IndexOf(calls, "PlayerGateway.onMetadataReady(1);"), -1);
    EXPECT_EQ(h.player->getAudioTracks(), "");
    EXPECT_EQ(h.player->getVideoWidth(), 0u);
    EXPECT_EQ(h.player->getDurationMS(), 0);
}

TEST(PlayRoad, RememberedFileTokenPlaysItsFile) {
    const std::string token = "FUTURE:1234567";
    ASSERT_TRUE(TessaryIPTV::JS::Common::FutureItemsHelper::AddOrUpdateFile(
        platform::StorageFile(Clip("video-2audio.ts")), token));
    PlayerHarness h;
    h.player->play(token, 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h.player)), "file://" + Clip("video-2audio.ts"));
}

// Texts that open nothing: the media already set stays as it was, the stop flag is cleared and
// the video view stays hidden.
TEST(PlayRoad, TextsThatOpenNothingLeaveTheCurrentMedia) {
    const std::optional<std::string> texts[] = {std::nullopt, "null", "", "  \t ", "FUTURE:999", "  FUTURE:999"};
    PlayerHarness h;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    h.player->stop();
    ASSERT_TRUE(h.PumpUntil([&] { return Access::StopRequested(*h.player); }));
    h.Drain();
    const std::string mrl = MediaMrl(Access::MediaPlayer(*h.player));
    for (const auto& text : texts) {
        h.web->Clear();
        h.player->stop();
        ASSERT_TRUE(h.PumpUntil([&] { return Access::StopRequested(*h.player); }));
        h.player->play(text, 0);
        h.Drain();
        EXPECT_FALSE(Access::StopRequested(*h.player)) << text.value_or("<none>");
        EXPECT_FALSE(Access::IsPlayerViewShown(*h.player)) << text.value_or("<none>");
        EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h.player)), mrl) << text.value_or("<none>");
    }
}

TEST(PlayRoad, PlayBeforeAnyInitialisationMakesThePlayerWithNothingToOpen) {
    PlayerHarness h;
    h.player->play("null", 0);
    h.Drain();
    EXPECT_TRUE(Access::IsInitialized(*h.player));
    ASSERT_NE(Access::MediaPlayer(*h.player), nullptr);
    EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h.player)), "");
    EXPECT_TRUE(h.web->Calls().empty());
}

TEST(PlayRoad, FreshPlayerAnswersNeutralValuesAndInitialisesOnce) {
    PlayerHarness h;
    h.player->releaseResources();  // nothing made yet: nothing to give back
    EXPECT_EQ(h.player->getVideoWidth(), 0u);
    EXPECT_EQ(h.player->getVideoHeight(), 0u);
    EXPECT_EQ(h.player->getDurationMS(), 0);
    EXPECT_EQ(h.player->getCurrentTimeMS(), 0);
    EXPECT_EQ(h.player->getAudioTracks(), "");
    EXPECT_EQ(h.player->getVideoTracks(), "");
    EXPECT_EQ(h.player->getSubtitleTracks(), "");

    h.player->onAppLoaded();
    libvlc_instance_t* const instance = Access::Instance(*h.player);
    ASSERT_NE(instance, nullptr);
    h.player->onAppLoaded();
    EXPECT_EQ(Access::Instance(*h.player), instance);
    EXPECT_EQ(h.view->attached.size(), 1u);
    EXPECT_FALSE(Access::IsPlayerViewShown(*h.player));
}

// How a text becomes libvlc's media: network locations in their absolute form, other schemes
// as written, everything else as a local path.
TEST(PlayRoad, TextsBecomeLocationsOrPaths) {
    struct Case {
        std::string text;
        std::string mrl;
    };
    const auto server = StartHttpServer();
    const std::string url = server->Url("video-2audio.ts");
    const std::string upper = "HTTP://127.0.0.1" + url.substr(std::string("http://127.0.0.1").size());
    const Case cases[] = {
        {upper, url},
        {"  " + url + "  ", url},
        {"udp://@239.255.12.42:5004", "udp://@239.255.12.42:5004"},
        {"rtsp://127.0.0.1:1/stream", "rtsp://127.0.0.1:1/stream"},
        {"rtp://@239.255.12.43:5004", "rtp://@239.255.12.43:5004"},
        {Clip("audio-only.ts"), "file://" + Clip("audio-only.ts")},
    };
    PlayerHarness h;
    for (const auto& c : cases) {
        h.player->play(c.text, 0);
        EXPECT_TRUE(h.PumpUntil([&] {
            return Access::VlcCallsDone(*h.player) && MediaMrl(Access::MediaPlayer(*h.player)) == c.mrl;
        })) << c.text;
        h.player->stop();
        h.Drain();
    }
}

TEST(PlayRoad, TextBeginningWithSchemeSeparatorOpensNothing) {
    TessaryIPTV::JS::AppConfig::put_DEBUG(true);
    std::vector<std::string> logged;
    // Only the player's lines: a stop's mover pass logs from the worker pool meanwhile.
    TessaryIPTV::JS::Common::Logger::SetCaptureForTests([&](std::string_view tag, const std::string& text) {
        if (tag == TessaryIPTV::JS::JSVLCMediaPlayer::TAG) logged.push_back(text);
    });
    PlayerHarness h;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    h.player->stop();
    h.Drain();
    const std::string mrl = MediaMrl(Access::MediaPlayer(*h.player));
    logged.clear();

    h.player->play("://127.0.0.1/x.ts", 0);
    h.Drain();
    EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h.player)), mrl);
    EXPECT_TRUE(Access::IsPlayerViewShown(*h.player));
    EXPECT_FALSE(Access::StopRequested(*h.player));
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front().rfind("Error in playInternal", 0), 0u) << logged.front();
    TessaryIPTV::JS::Common::Logger::SetCaptureForTests(nullptr);
    TessaryIPTV::JS::AppConfig::put_DEBUG(false);
}

TEST(PlayRoad, MissingUrlReportsNotFound) {
    const auto server = StartHttpServer();
    PlayerHarness h;
    h.player->play(server->Url("missing.ts"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onError(1,\"Not Found\");"); }));
    EXPECT_EQ(IndexOf(h.web->Calls(), "PlayerGateway.onPlaying("), -1);
}

TEST(PlayRoad, ReleaseThenPlayMakesANewPlayer) {
    PlayerHarness h;
    h.player->onAppLoaded();
    ASSERT_EQ(h.view->attached.size(), 1u);
    h.player->play(Clip("video-2audio.ts"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));

    h.player->releaseResources();
    EXPECT_FALSE(Access::IsInitialized(*h.player));
    EXPECT_EQ(Access::MediaPlayer(*h.player), nullptr);
    EXPECT_EQ(h.view->detached, h.view->attached);
    h.player->releaseResources();  // nothing left to give back

    h.web->Clear();
    h.player->play(Clip("video-2audio.ts"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    EXPECT_EQ(h.view->attached.size(), 2u);
}

}  // namespace
}  // namespace tests

// The road of a play request through real libvlc: what is opened, and the script calls the page
// receives in order.

#include <optional>

#include "PlayerIntegration.h"
#include "support/LogCapture.h"
#include "platform/storage/StorageFile.h"
#include "services/common/AppConfig.h"
#include "services/common/Logger.h"
#include "services/storage/FutureItemsHelper.h"

namespace tests {
namespace {

using Access = PlayerTestAccess;
using namespace std::chrono_literals;

// The 1 is the player index that the page's callbacks carry, here that of a harness built without
// arguments.
bool Ended(const FakeWebView& web) { return web.HasCall("PlayerGateway.onEnded(1);"); }

// A whole play of a clip with video: buffering, playing, metadata, time, end; in that order.
void ExpectVideoPlayRoad(const std::vector<std::string>& calls) {
    ExpectWellFormed(calls, 1);
    // The text stops after the comma because the values that follow differ from run to run.
    // IndexOf gives -1 for a call that was not made.
    const long buffering = IndexOf(calls, "PlayerGateway.onBuffering(1,");
    const long playing = IndexOf(calls, "PlayerGateway.onPlaying(1);");
    const long metadata = IndexOf(calls, "PlayerGateway.onMetadataReady(1);");
    const long time = IndexOf(calls, "PlayerGateway.onTimeChange(1,");
    const long ended = IndexOf(calls, "PlayerGateway.onEnded(1);");
    // Presence is asserted before order, because a missing call has index -1 and would pass as
    // earlier than any other.
    ASSERT_GE(buffering, 0);
    ASSERT_GE(playing, 0);
    ASSERT_GE(metadata, 0);
    ASSERT_GE(time, 0);
    ASSERT_GE(ended, 0);
    // Just these pairs have a fixed order. Buffering may be reported before or after playing, and
    // metadata before or after the first time, so neither pair is compared.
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
    // The size of the picture can still be read after the end was reported.
    EXPECT_EQ(h.player->getVideoWidth(), 160u);
    EXPECT_EQ(h.player->getVideoHeight(), 120u);
}

TEST(PlayRoad, LocalPathPlaysToTheEnd) {
    PlayerHarness h;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return Ended(*h.web); }));
    ExpectVideoPlayRoad(h.web->Calls());
}

// Waiting for the end first makes the absence of onMetadataReady meaningful, since no later
// callback of this play can bring it. The track list and the duration stay at the values a fresh
// player answers, although the clip was played through.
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
    // The file has to be remembered under the token before the play, which is given nothing but
    // the token and looks the path up from it.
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
    // No value, the word null, blank texts, and a token under which this test stores no file, once
    // with spaces before it.
    const std::optional<std::string> texts[] = {std::nullopt, "null", "", "  \t ", "FUTURE:999", "  FUTURE:999"};
    PlayerHarness h;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    h.player->stop();
    ASSERT_TRUE(h.PumpUntil([&] { return Access::StopRequested(*h.player); }));
    h.Drain();
    // The media of the stopped clip is the reference for the whole loop: a stop keeps it, and none
    // of the texts may replace it.
    const std::string mrl = MediaMrl(Access::MediaPlayer(*h.player));
    for (const auto& text : texts) {
        h.web->Clear();
        h.player->stop();
        // The flag has to be seen up before the play, because the previous round's play cleared
        // it. Otherwise finding it down below would not show that this play cleared it.
        ASSERT_TRUE(h.PumpUntil([&] { return Access::StopRequested(*h.player); }));
        h.player->play(text, 0);
        h.Drain();
        EXPECT_FALSE(Access::StopRequested(*h.player)) << text.value_or("<none>");
        EXPECT_FALSE(Access::IsPlayerViewShown(*h.player)) << text.value_or("<none>");
        EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h.player)), mrl) << text.value_or("<none>");
    }
}

// The play itself initialises the player, with no onAppLoaded before it. The media player then
// exists without a media, so its location is empty, and the page is told nothing.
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
    // A second initialisation keeps the libvlc instance and does not attach to the view again,
    // which is why attached still holds one entry.
    h.player->onAppLoaded();
    EXPECT_EQ(Access::Instance(*h.player), instance);
    EXPECT_EQ(h.view->attached.size(), 1u);
    EXPECT_FALSE(Access::IsPlayerViewShown(*h.player));
}

// How a text becomes libvlc's media: network locations in their absolute form, the network
// stream schemes as written (trimmed), everything else as a local path, libvlc's device and
// local-access schemes included.
TEST(PlayRoad, TextsBecomeLocationsOrPaths) {
    struct Case {
        std::string text;
        std::string mrl;  // a path when empty: the media is a file:// of some local path
    };
    const auto server = StartHttpServer();
    const std::string url = server->Url("video-2audio.ts");
    const std::string upper = "HTTP://127.0.0.1" + url.substr(std::string("http://127.0.0.1").size());
    // Most stream addresses here have nothing that answers, which does not matter: the test looks
    // at the media that was set, not at whether it plays. The last case shows that a scheme has to
    // match in full, since udpx is taken as a path although it begins with udp.
    const Case cases[] = {
        {upper, url},
        {"  " + url + "  ", url},
        {"udp://@239.255.12.42:5004", "udp://@239.255.12.42:5004"},
        {"rtsp://127.0.0.1:1/stream", "rtsp://127.0.0.1:1/stream"},
        {" \trtsp://127.0.0.1:1/stream ", "rtsp://127.0.0.1:1/stream"},
        {"RTSP://127.0.0.1:1/upper", "RTSP://127.0.0.1:1/upper"},
        {"rtp://@239.255.12.43:5004", "rtp://@239.255.12.43:5004"},
        {"rtmp://127.0.0.1:1/live", "rtmp://127.0.0.1:1/live"},
        {"rtmps://127.0.0.1:1/live", "rtmps://127.0.0.1:1/live"},
        {"mms://127.0.0.1:1/a", "mms://127.0.0.1:1/a"},
        {"mmsh://127.0.0.1:1/b", "mmsh://127.0.0.1:1/b"},
        {"mmst://127.0.0.1:1/c", "mmst://127.0.0.1:1/c"},
        {"srt://127.0.0.1:1", "srt://127.0.0.1:1"},
        {"rist://127.0.0.1:1", "rist://127.0.0.1:1"},
        {Clip("audio-only.ts"), "file://" + Clip("audio-only.ts")},
        {"pulse://", ""},
        {"alsa://default", ""},
        {"dvb://frequency=11954000", ""},
        {"cdda:///dev/cdrom", ""},
        {"dvd:///dev/sr0", ""},
        {"v4l2:///dev/video0", ""},
        {"shm://", ""},
        {"sftp://127.0.0.1:1/x.ts", ""},
        {"nfs://127.0.0.1/x.ts", ""},
        {"udpx://127.0.0.1:1", ""},
    };
    PlayerHarness h;
    for (const auto& c : cases) {
        h.player->play(c.text, 0);
        EXPECT_TRUE(h.PumpUntil([&] {
            if (!Access::VlcCallsDone(*h.player)) return false;
            const std::string mrl = MediaMrl(Access::MediaPlayer(*h.player));
            // A path: libvlc makes it absolute and encodes it, so only its form is known.
            return c.mrl.empty() ? mrl.rfind("file:///", 0) == 0 : mrl == c.mrl;
        })) << c.text << " -> " << MediaMrl(Access::MediaPlayer(*h.player));
        // Brings the player back to a stopped state, with its queue run, before the next text is
        // played.
        h.player->stop();
        h.Drain();
    }
}

// A text over 16 KiB is refused as a text that cannot be opened; one of exactly 16 KiB is a path.
TEST(PlayRoad, TextsOver16KiBOpenNothing) {
    struct Case {
        std::size_t length;
        // Opened means that the media was replaced. The file of the accepted path need not exist
        // for that.
        bool opened;
    };
    // The lengths are 16385, 65536 and 16384 characters, so the first and the last stand on either
    // side of the limit.
    const Case cases[] = {{16 * 1024 + 1, false}, {64 * 1024, false}, {16 * 1024, true}};
    LogCapture log(true);
    PlayerHarness h;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    for (const auto& c : cases) {
        h.player->stop();
        h.Drain();
        const std::string before = MediaMrl(Access::MediaPlayer(*h.player));
        // The accepted text comes after two refused ones, whose error lines would otherwise be
        // found again when it is checked that none was logged.
        log.Clear();
        const std::string prefix = "/nonexistent-";
        // The prefix counts towards the length. It has 13 characters, so for 16384 there are 16371
        // letters after it.
        const std::string text = prefix + std::string(c.length - prefix.size(), 'a');
        h.player->play(text, 0);
        h.Drain();
        const std::string mrl = MediaMrl(Access::MediaPlayer(*h.player));
        if (c.opened) {
            EXPECT_NE(mrl, before) << c.length;
            // The end of the path has to arrive as well, not just a shortened start of it.
            EXPECT_EQ(mrl.substr(mrl.size() - 16), std::string(16, 'a')) << c.length;
            EXPECT_FALSE(log.Has("Error in playInternal")) << c.length;
        } else {
            EXPECT_EQ(mrl, before) << c.length;
            EXPECT_TRUE(log.Has("Error in playInternal")) << c.length;
        }
    }
}

// A play waiting for its remembered file's look-up is overtaken by a newer play or stop: the
// newer request wins and the older one opens nothing.
TEST(PlayRoad, RememberedFilePlayOvertakenByANewerRequestOpensNothing) {
    struct Case {
        const char* name;
        bool thenStop;  // else a play of another clip
    };
    const std::string token = "FUTURE:overtaken";
    ASSERT_TRUE(TessaryIPTV::JS::Common::FutureItemsHelper::AddOrUpdateFile(
        platform::StorageFile(Clip("subtitles.mkv")), token));
    // A new player for each case, so that the stop flag and the view of one do not carry over to
    // the other.
    for (const Case c : {Case{"play", false}, Case{"stop", true}}) {
        PlayerHarness h;
        h.player->play(Clip("video-2audio.ts"), 0);
        ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); })) << c.name;
        h.Drain();
        // The dispatcher is not run between this play and the newer request, so the newer one is
        // made while the token's play is still unfinished.
        h.player->play(token, 0);
        if (c.thenStop)
            h.player->stop();
        else
            h.player->play(Clip("audio-only.ts"), 0);
        h.Drain();
        // Something that must not happen cannot be waited for by a condition, so a late look-up
        // gets 300 ms to come back and do its work before the media is read.
        h.PumpFor(std::chrono::milliseconds(300));
        h.Drain();
        const std::string mrl = MediaMrl(Access::MediaPlayer(*h.player));
        // After the stop the media is still the first clip, and after the play it is the newer
        // one. The token's own clip, subtitles.mkv, would show up here if the older request had
        // gone on.
        EXPECT_EQ(mrl, "file://" + Clip(c.thenStop ? "video-2audio.ts" : "audio-only.ts")) << c.name;
        // The overtaken play must not clear the flag that the newer stop raised, nor show the view
        // again.
        EXPECT_EQ(Access::StopRequested(*h.player), c.thenStop) << c.name;
        EXPECT_EQ(Access::IsPlayerViewShown(*h.player), !c.thenStop) << c.name;
    }
}

// Unlike the texts that open nothing silently, this one is tried and fails: the media stays the
// same, but an error is logged and the view is shown.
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
    // Drops the lines of the first play and the stop, so that front is the first line logged by
    // the play under test.
    logged.clear();

    h.player->play("://127.0.0.1/x.ts", 0);
    h.Drain();
    EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h.player)), mrl);
    EXPECT_TRUE(Access::IsPlayerViewShown(*h.player));
    EXPECT_FALSE(Access::StopRequested(*h.player));
    ASSERT_FALSE(logged.empty());
    // Searching backwards from position 0 can match nowhere but at the start, so this checks how
    // the line begins.
    EXPECT_EQ(logged.front().rfind("Error in playInternal", 0), 0u) << logged.front();
    TessaryIPTV::JS::Common::Logger::SetCaptureForTests(nullptr);
    TessaryIPTV::JS::AppConfig::put_DEBUG(false);
}

// A stream server's redirect is followed to another network location. (libvlc 3.0.24 follows a
// redirect to file:// as well, and has no setting or media option that keeps redirects on
// network schemes; the second case holds once one is found, and is off until then.)
TEST(PlayRoad, RedirectIsFollowedOnNetworkSchemes) {
    const auto server = StartHttpServer();
    PlayerHarness h;
    h.player->play(server->Url("redirect?to=" + server->Url("video-2audio.ts")), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    // The last request the server received is for the clip, so the redirect was followed and not
    // merely answered.
    EXPECT_EQ(server->Requests().back().target, "/video-2audio.ts");
}

TEST(PlayRoad, DISABLED_RedirectToALocalFileOpensNothing) {
    const auto server = StartHttpServer();
    PlayerHarness h;
    h.player->play(server->Url("redirect?to=file://" + Clip("video-2audio.ts")), 0);
    // Either callback ends the wait, so a redirect that was followed is caught by the checks below
    // at once and not after the whole bound has passed.
    ASSERT_TRUE(h.PumpUntil([&] {
        return h.web->HasCall("PlayerGateway.onPlaying(1);") || h.web->HasCall("PlayerGateway.onError(1,\"Not Found\");");
    }));
    // Leaves time for a playing or time callback that comes after the error.
    h.PumpFor(std::chrono::milliseconds(500));
    EXPECT_EQ(IndexOf(h.web->Calls(), "PlayerGateway.onPlaying(1);"), -1);
    EXPECT_EQ(IndexOf(h.web->Calls(), "PlayerGateway.onTimeChange(1,"), -1);
}

TEST(PlayRoad, MissingUrlReportsNotFound) {
    const auto server = StartHttpServer();
    PlayerHarness h;
    h.player->play(server->Url("missing.ts"), 0);
    // The page gets this error in place of onPlaying: the play fails before any playing is
    // reported.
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
    // Read without running the dispatcher, so releaseResources has to have finished its work by
    // the time it returns.
    EXPECT_FALSE(Access::IsInitialized(*h.player));
    EXPECT_EQ(Access::MediaPlayer(*h.player), nullptr);
    // What was attached to the view has been detached again, entry for entry.
    EXPECT_EQ(h.view->detached, h.view->attached);
    h.player->releaseResources();  // nothing left to give back

    // Without this the wait below would be met at once by the onPlaying of the first play.
    h.web->Clear();
    h.player->play(Clip("video-2audio.ts"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }));
    // The list keeps the first attachment, so two entries mean that the play after the release
    // attached one new player.
    EXPECT_EQ(h.view->attached.size(), 2u);
}

}  // namespace
}  // namespace tests

// Metadata and tracks as libvlc reports them for the fixture clips, and switching tracks changing
// what libvlc plays.

#include "PlayerIntegration.h"

namespace tests {
namespace {

using Access = PlayerTestAccess;

// Builds one array element in the exact layout the track getters return, CRLF line ends and
// indentation included, because the tests compare whole strings. The name also fills the language
// entry. Nothing is escaped, so id and name must hold no quotes or backslashes.
std::string TrackJson(const char* id, const char* name, int selected) {
    return std::string("  {\r\n") + "    \"id\": \"" + id + "\",\r\n" + "    \"name\": \"" + name + "\",\r\n" +
           "    \"language\": \"" + name + "\",\r\n" + "    \"selected\": " + std::to_string(selected) + "\r\n  }";
}

// The arguments are 0 or 1 and go into the text as they are. (0, 0) is a valid expectation: both
// tracks listed, neither marked.
std::string AudioTracks(int englishSelected, int frenchSelected) {
    return "[\r\n" + TrackJson("257", "Track 1 - [English]", englishSelected) + ",\r\n" +
           TrackJson("258", "Track 2 - [French]", frenchSelected) + "\r\n]";
}

std::string SubtitleTracks(int englishSelected, int germanSelected) {
    return "[\r\n" + TrackJson("1", "Track 1 - [English]", englishSelected) + ",\r\n" +
           TrackJson("2", "Track 2 - [German]", germanSelected) + "\r\n]";
}

// The tone heard over the next stretch of playback.
double HeardFrequency(PlayerHarness& h) {
    // Dropping the earlier samples keeps the tone of the previous track out of the measurement
    // after a switch.
    h.view->audio.Reset();
    // The result of the wait is ignored: after two seconds the frequency is taken from whatever
    // has arrived, and the caller's comparison has to catch a shortfall.
    h.PumpUntil([&] { return h.view->audio.Samples() >= PlayerAudioProbe::kRate / 4; }, std::chrono::seconds(2));
    return h.view->audio.Frequency();
}

TEST(Tracks, AudioTracksAndTheirSwitch) {
    PlayerHarness h(1, /*captureAudio=*/true);
    h.player->play(Clip("video-2audio.ts"), 0);
    // Metadata is collected again on every stream event; the first reports may come before
    // libvlc knows every stream.
    ASSERT_TRUE(h.PumpUntil([&] { return Access::IsMediaLoadedFired(*h.player) && h.player->getVideoWidth() != 0; }));

    EXPECT_EQ(h.player->getAudioTracks(), AudioTracks(1, 0));
    // The video entry is expected unmarked even while it plays.
    EXPECT_EQ(h.player->getVideoTracks(), "[\r\n" + TrackJson("256", "Track 1", 0) + "\r\n]");
    // A clip without subtitles gives empty text, not an empty array.
    EXPECT_EQ(h.player->getSubtitleTracks(), "");
    EXPECT_EQ(h.player->getVideoWidth(), 160u);
    EXPECT_EQ(h.player->getVideoHeight(), 120u);
    EXPECT_GT(h.player->getDurationMS(), 2500);
    // The accepted bands, 400 to 480 here and 800 to 960 after the switch, don't overlap, so a
    // switch that changed only the reported id would fail.
    EXPECT_NEAR(HeardFrequency(h), 440, 40);

    h.player->switchAudioTrack("258");
    // Players run libvlc calls on the worker pool, so each switch is drained before libvlc is
    // asked for its track.
    h.Drain();
    EXPECT_EQ(libvlc_audio_get_track(Access::MediaPlayer(*h.player)), 258);
    EXPECT_EQ(h.player->getAudioTracks(), AudioTracks(0, 1));
    EXPECT_NEAR(HeardFrequency(h), 880, 80);

    // libvlc reads the number; the text is stored as given, so it marks no entry.
    h.player->switchAudioTrack(" 257 ");
    h.Drain();
    EXPECT_EQ(libvlc_audio_get_track(Access::MediaPlayer(*h.player)), 257);
    EXPECT_EQ(h.player->getAudioTracks(), AudioTracks(0, 0));

    // None of these is a whole number, so libvlc stays on 257, and the list still marks neither
    // track.
    for (const char* notANumber : {"abc", "2.5", "258x"}) {
        h.player->switchAudioTrack(notANumber);
        h.Drain();
        EXPECT_EQ(libvlc_audio_get_track(Access::MediaPlayer(*h.player)), 257) << notANumber;
        EXPECT_EQ(h.player->getAudioTracks(), AudioTracks(0, 0)) << notANumber;
    }
}

TEST(Tracks, SubtitlesAreOffAfterEveryPlayingEventUntilTheScriptChoosesOne) {
    PlayerHarness h;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return Access::IsMediaLoadedFired(*h.player); }));
    h.player->pause();
    ASSERT_TRUE(h.PumpUntil([&] { return libvlc_media_player_get_state(Access::MediaPlayer(*h.player)) == libvlc_Paused; }));
    h.Drain();
    libvlc_media_player_t* player = Access::MediaPlayer(*h.player);

    // libvlc reports -1 when no subtitle track is shown.
    EXPECT_EQ(libvlc_video_get_spu(player), -1);
    EXPECT_EQ(h.player->getSubtitleTracks(), SubtitleTracks(0, 0));

    h.player->switchSubtitleTrack("2");
    h.Drain();
    EXPECT_EQ(libvlc_video_get_spu(player), 2);
    EXPECT_EQ(h.player->getSubtitleTracks(), SubtitleTracks(0, 1));

    // Track 2 was chosen just above; another playing event must drop that choice both in libvlc
    // and in the list.
    Access::RaisePlaying(*h.player);
    h.Drain();
    EXPECT_EQ(libvlc_video_get_spu(player), -1);
    EXPECT_EQ(h.player->getSubtitleTracks(), SubtitleTracks(0, 0));

    // Track 1 is chosen again on each turn, so each value has to do the switching off itself.
    for (const char* off : {"null", "", "  "}) {
        h.player->switchSubtitleTrack("1");
        h.Drain();
        ASSERT_EQ(libvlc_video_get_spu(player), 1);
        EXPECT_EQ(h.player->getSubtitleTracks(), SubtitleTracks(1, 0));
        h.player->switchSubtitleTrack(off);
        h.Drain();
        EXPECT_EQ(libvlc_video_get_spu(player), -1) << "'" << off << "'";
        // The stored choice is cleared, not replaced by the text that was passed.
        EXPECT_EQ(Access::SelectedSubtitleTrackID(*h.player), std::nullopt) << "'" << off << "'";
        EXPECT_EQ(h.player->getSubtitleTracks(), SubtitleTracks(0, 0)) << "'" << off << "'";
    }
}

}  // namespace
}  // namespace tests

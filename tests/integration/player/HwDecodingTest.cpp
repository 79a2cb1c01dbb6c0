// The hardware-decoding media option: chosen from the settings at every play, added to the media
// by every play step (play and resume), and never before the first play.

#include "PlayerIntegration.h"
#include "platform/linux/media/LibvlcPlatform.h"
#include "support/PlayerHwOptionProbe.h"

namespace tests {
namespace {

using Access = PlayerTestAccess;
using platform::linux_backend::LibvlcPlatform;
using TessaryIPTV::JS::Repository::JSAppSettings;

// The title libvlc reports for the current media: the probe's option, once the media played.
std::string Title(PlayerHarness& h) {
    const TessaryIPTV::JS::VlcMedia media = TessaryIPTV::JS::CurrentMedia(Access::MediaPlayer(*h.player));
    return media ? TessaryIPTV::JS::TakeVlcString(libvlc_media_get_meta(media.get(), libvlc_meta_Title)) : "";
}

bool PlaysWithTitle(PlayerHarness& h, const std::string& title) {
    return h.PumpUntil([&] {
        libvlc_media_player_t* player = Access::MediaPlayer(*h.player);
        return player && Access::VlcCallsDone(*h.player) && libvlc_media_player_get_state(player) == libvlc_Playing &&
               Title(h) == title;
    });
}

void PushHwAcceleration(PlayerHarness& h, bool enabled) {
    JSAppSettings settings;
    settings.enableHWAcc = enabled;
    h.page.PushSettings(settings);
}

TEST(HwDecoding, EveryPlayAddsTheOptionTheSettingsChoose) {
    struct Case {
        const char* name;
        std::optional<bool> enableHWAcc;  // none: no settings pushed
        const char* option;
    };
    const Case cases[] = {
        {"no settings", std::nullopt, LibvlcPlatform::kHwDecodingOff},
        {"off", false, LibvlcPlatform::kHwDecodingOff},
        {"on", true, LibvlcPlatform::kHwDecodingOn},
        {"off again", false, LibvlcPlatform::kHwDecodingOff},
    };
    PlayerHarness h(1, false, std::make_shared<PlayerHwOptionProbe>());
    for (const auto& c : cases) {
        if (c.enableHWAcc) PushHwAcceleration(h, *c.enableHWAcc);
        h.player->play(Clip("video-2audio.ts"), 0);
        EXPECT_TRUE(PlaysWithTitle(h, c.option)) << c.name << ": " << Title(h);
        h.Drain();
    }
}

// A media set behind the player's back, with a title of its own; the next resume plays it.
void SetMediaOfTheTest(PlayerHarness& h) {
    h.Drain();
    const auto media = TessaryIPTV::JS::Wrap<TessaryIPTV::JS::VlcMedia>(
        libvlc_media_new_path(Access::Instance(*h.player), Clip("video-2audio.ts").c_str()), "libvlc_media_new_path");
    libvlc_media_add_option(media.get(), ":meta-title=set by the test");
    libvlc_media_player_set_media(Access::MediaPlayer(*h.player), media.get());
}

void StopInput(PlayerHarness& h) {
    h.player->stopAndDeAttach();
    h.player->resumeAndAttach();
    h.Drain();
}

// libvlc keeps one copy of an option, so a resume can add the option only to a media that lacks
// it: one set behind the player's back.
TEST(HwDecoding, ResumeAddsTheLatestPlaysOptionButNoneBeforeTheFirstPlay) {
    PlayerHarness h(1, false, std::make_shared<PlayerHwOptionProbe>());
    PushHwAcceleration(h, true);
    h.player->onAppLoaded();
    SetMediaOfTheTest(h);
    h.player->resume();
    EXPECT_TRUE(PlaysWithTitle(h, "set by the test")) << Title(h);
    StopInput(h);

    h.player->play(Clip("video-2audio.ts"), 0);
    ASSERT_TRUE(PlaysWithTitle(h, LibvlcPlatform::kHwDecodingOn)) << Title(h);
    PushHwAcceleration(h, false);  // read by the next play, not by a resume
    StopInput(h);
    SetMediaOfTheTest(h);
    h.player->resume();
    EXPECT_TRUE(PlaysWithTitle(h, LibvlcPlatform::kHwDecodingOn)) << Title(h);
}

}  // namespace
}  // namespace tests

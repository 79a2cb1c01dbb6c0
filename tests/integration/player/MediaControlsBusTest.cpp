// The player's media controls as the desktop sees them: the MPRIS object on a private session
// bus follows a real libvlc player, and its methods, called by a D-Bus client and by playerctl,
// pause and resume it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MediaControlsFixture.h"
#include "integration/media/MprisClient.h"
#include "integration/media/PrivateSessionBus.h"
#include "platform/linux/media/MprisMediaControls.h"
#include "platform/linux/media/SessionMediaControls.h"
#include "support/ChildProcess.h"
#include "support/PlayerCastTestAccess.h"

namespace tests {
namespace {

using platform::linux_backend::MprisBusName;

constexpr const char* kTitled =
    "{'mpris:trackid': <objectpath '/org/tessary/TessaryPlay/Track/0'>, 'xesam:title': <'Tessary IPTV'>}";

class MediaControlsBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto why = PrivateSessionBus::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        bus.emplace();
        address.emplace(bus->Address());
        harness.emplace();
        client.emplace(bus->Address(), MprisBusName());
    }

    std::string Status() { return client->Player("PlaybackStatus"); }
    // Plays a clip and lets the controls show it playing.
    void PlayAndShow() {
        harness->player->play(Clip("subtitles.mkv"), 0);
        ASSERT_TRUE(harness->PumpUntil([&] { return VlcState(*harness) == libvlc_Playing; }));
        harness->player->resume();  // playing already: the updates read a settled state
        harness->Drain();
        ASSERT_EQ(Status(), "'Playing'");
    }

    // Destroyed in reverse: the client, the player and its controls, the address, the daemon.
    std::optional<PrivateSessionBus> bus;
    std::optional<SessionBusAddressScope> address;
    std::optional<PlayerHarness> harness;
    std::optional<MprisClient> client;
};

TEST_F(MediaControlsBusTest, TheObjectFollowsPlayPauseAndStop) {
    const auto controls = PlayerCastTestAccess::MediaControls(*harness->player);
    ASSERT_NE(dynamic_cast<platform::linux_backend::MprisMediaControls*>(controls.get()), nullptr);
    EXPECT_TRUE(client->NameHasOwner(MprisBusName()));
    EXPECT_EQ(client->Get(MprisClient::kRoot, "Identity"), "'Tessary IPTV'");

    PlayAndShow();
    EXPECT_EQ(client->Player("Metadata"), kTitled);
    EXPECT_EQ(client->Player("CanPlay"), "true");
    EXPECT_EQ(client->Player("CanPause"), "true");
    EXPECT_EQ(client->Player("CanGoNext"), "false");
    EXPECT_EQ(client->Player("CanGoPrevious"), "false");

    harness->player->pause();
    ASSERT_TRUE(RunRequestThenSettle(*harness, QueuedItemsRan(*harness), libvlc_Paused));
    EXPECT_EQ(Status(), "'Paused'");

    harness->player->resume();
    ASSERT_TRUE(RunRequestThenSettle(*harness, QueuedItemsRan(*harness), libvlc_Playing));
    EXPECT_EQ(Status(), "'Playing'");

    harness->player->stop();
    ASSERT_TRUE(RunRequestThenSettle(
        *harness, [&] { return PlayerTestAccess::StopRequested(*harness->player); }, libvlc_Paused));
    EXPECT_EQ(Status(), "'Paused'") << "a stop pauses libvlc behind a hidden view";

    harness->player->releaseResources();
    harness->player->stop();
    harness->Drain();
    EXPECT_EQ(Status(), "'Stopped'") << "no media player: Closed";
}

TEST_F(MediaControlsBusTest, PauseAndPlayCalledOverDBusDriveThePlayer) {
    PlayAndShow();
    client->Call(MprisClient::kPlayer, "Pause");
    EXPECT_TRUE(harness->PumpUntil([&] { return VlcState(*harness) == libvlc_Paused; }));
    client->Call(MprisClient::kPlayer, "Play");
    EXPECT_TRUE(harness->PumpUntil([&] { return VlcState(*harness) == libvlc_Playing; }));
}

TEST_F(MediaControlsBusTest, PlayerctlListsThePlayerAndItsPlayPausePausesAndResumes) {
    if (!OnPath("playerctl")) GTEST_SKIP() << "playerctl is not installed (package playerctl)";
    PlayAndShow();
    const std::string name = MprisBusName().substr(std::string("org.mpris.MediaPlayer2.").size());
    const auto run = [](std::vector<std::string> argv) {
        ChildProcess playerctl(std::move(argv));
        std::string output;
        const int exitCode = playerctl.Finish(output);
        return std::make_pair(exitCode, output);
    };
    const auto listed = run({"playerctl", "--list-all"});
    ASSERT_EQ(listed.first, 0);
    EXPECT_EQ(listed.second, name + "\n");

    // The controls show Playing, so play-pause presses Pause; pause is a toggle, and no update
    // follows a press, so the second play-pause presses Pause again and resumes.
    ASSERT_EQ(run({"playerctl", "--player=" + name, "play-pause"}).first, 0);
    EXPECT_TRUE(harness->PumpUntil([&] { return VlcState(*harness) == libvlc_Paused; }));
    ASSERT_EQ(run({"playerctl", "--player=" + name, "play-pause"}).first, 0);
    EXPECT_TRUE(harness->PumpUntil([&] { return VlcState(*harness) == libvlc_Playing; }));
}

}  // namespace
}  // namespace tests

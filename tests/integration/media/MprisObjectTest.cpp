// The MPRIS object on a private session bus, read by a client of its own: the name and identity
// it appears under, and how status, button flags and display updates read and are signalled.

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "integration/media/MprisFixture.h"
#include "platform/linux/media/MprisMediaControls.h"

using platform::MediaButton;
using platform::MediaPlaybackStatus;
using platform::MediaPlaybackType;
using platform::linux_backend::MediaControlsState;
using platform::linux_backend::MprisBusName;
using platform::linux_backend::MprisMediaControls;
using Change = tests::MprisClient::Change;

namespace {

// Drives the controls through their own setters and reads the outcome back with a separate bus
// client, so the checks cover what another process would see. Expected values are text in GLib's
// variant notation: strings keep their inner quotes, object paths carry a type word, and boxed
// values stand in angle brackets. The table-driven tests run their rows in order against one
// object, so a row's expected signals depend on the state left by the rows before it. Reordering
// or inserting rows therefore changes what later rows must expect.
constexpr const char* kNoTrack = "{'mpris:trackid': <objectpath '/org/mpris/MediaPlayer2/TrackList/NoTrack'>}";
// The track id expected whenever something is on display, even without a title; kNoTrack is
// expected when nothing is.
constexpr const char* kAppTrack = "<objectpath '/org/tessary/TessaryPlay/Track/0'>";

// The interface name goes into the same map as the properties, so one comparison covers both. A
// signal with a property too many, too few or on another interface does not compare equal.
Change PlayerChange(std::map<std::string, std::string> properties) {
    properties["(interface)"] = "org.mpris.MediaPlayer2.Player";
    return properties;
}

class MprisObjectTest : public tests::MprisFixture {};

TEST_F(MprisObjectTest, AppearsUnderThePidNameWithTheAppIdentity) {
    // Fatal, because the fixture holds the controls through a more general pointer and the
    // remaining checks mean nothing unless the D-Bus implementation is behind it.
    ASSERT_NE(dynamic_cast<MprisMediaControls*>(_controls.get()), nullptr);
    // The process id keeps the names of processes running at once apart: process 4321 appears as
    // "org.mpris.MediaPlayer2.TessaryPlay.instance4321".
    EXPECT_EQ(MprisBusName(), "org.mpris.MediaPlayer2.TessaryPlay.instance" + std::to_string(getpid()));
    EXPECT_TRUE(Client().NameHasOwner(MprisBusName()));

    struct Case {
        const char* interfaceName;
        const char* property;
        std::string expected;
    };
    const Case cases[] = {
        {tests::MprisClient::kRoot, "Identity", "'Tessary IPTV'"},
        {tests::MprisClient::kRoot, "DesktopEntry", "'org.tessary.TessaryPlay'"},
        {tests::MprisClient::kRoot, "CanQuit", "false"},
        {tests::MprisClient::kRoot, "CanRaise", "false"},
        {tests::MprisClient::kRoot, "HasTrackList", "false"},
        {tests::MprisClient::kRoot, "SupportedUriSchemes", "[]"},
        {tests::MprisClient::kRoot, "SupportedMimeTypes", "[]"},
        // Before any update: status Closed, nothing offered, nothing shown.
        {tests::MprisClient::kPlayer, "PlaybackStatus", "'Stopped'"},
        {tests::MprisClient::kPlayer, "Metadata", kNoTrack},
        {tests::MprisClient::kPlayer, "CanPlay", "false"},
        {tests::MprisClient::kPlayer, "CanPause", "false"},
        {tests::MprisClient::kPlayer, "CanGoNext", "false"},
        {tests::MprisClient::kPlayer, "CanGoPrevious", "false"},
        {tests::MprisClient::kPlayer, "CanSeek", "false"},
        {tests::MprisClient::kPlayer, "CanControl", "true"},
        {tests::MprisClient::kPlayer, "Rate", "1.0"},
        {tests::MprisClient::kPlayer, "MinimumRate", "1.0"},
        {tests::MprisClient::kPlayer, "MaximumRate", "1.0"},
        {tests::MprisClient::kPlayer, "Position", "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Client().Get(c.interfaceName, c.property), c.expected) << c.property;

    // The client has a connection of its own, so it can still ask about the name after the
    // controls are gone.
    _controls.reset();
    EXPECT_FALSE(Client().NameHasOwner(MprisBusName())) << "the name goes with the controls";
}

TEST_F(MprisObjectTest, StatusKeepsFiveValuesAndPublishesThreeWithOneSignalPerChange) {
    struct Step {
        MediaPlaybackStatus status;
        const char* published;
        std::vector<Change> signals;
    };
    // Changing and Closed are both published as 'Stopped', and a signal is due only when the
    // published value differs. The first row goes from Closed to Changing, which reads 'Stopped'
    // both times and stays silent; the last goes from Paused to Changing and does signal.
    const Step steps[] = {
        {MediaPlaybackStatus::Changing, "'Stopped'", {}},
        {MediaPlaybackStatus::Playing, "'Playing'", {PlayerChange({{"PlaybackStatus", "'Playing'"}})}},
        {MediaPlaybackStatus::Playing, "'Playing'", {}},
        {MediaPlaybackStatus::Paused, "'Paused'", {PlayerChange({{"PlaybackStatus", "'Paused'"}})}},
        {MediaPlaybackStatus::Stopped, "'Stopped'", {PlayerChange({{"PlaybackStatus", "'Stopped'"}})}},
        {MediaPlaybackStatus::Closed, "'Stopped'", {}},
        {MediaPlaybackStatus::Paused, "'Paused'", {PlayerChange({{"PlaybackStatus", "'Paused'"}})}},
        {MediaPlaybackStatus::Changing, "'Stopped'", {PlayerChange({{"PlaybackStatus", "'Stopped'"}})}},
    };
    int index = 0;
    for (const auto& step : steps) {
        Controls().SetPlaybackStatus(step.status);
        // The getter has to return the exact status that was set: after Changing it gives
        // Changing, although the client reads 'Stopped'.
        EXPECT_EQ(Controls().PlaybackStatus(), step.status) << "step " << index;
        EXPECT_EQ(Client().Player("PlaybackStatus"), step.published) << "step " << index;
        // Changes() is expected to give only what arrived since its previous call, so an empty
        // list means that this step sent nothing.
        EXPECT_EQ(Client().Changes(), step.signals) << "step " << index;
        ++index;
    }
}

TEST_F(MprisObjectTest, CanPropertiesFollowTheControlsAndTheirButtons) {
    struct Step {
        std::function<void(MediaControlsState&)> set;
        const char* canPlay;
        const char* canPause;
        const char* canGoNext;
        const char* canGoPrevious;
        std::vector<Change> signals;
    };
    // The values are captured by copy because the returned function runs later, when the
    // parameters of this lambda no longer exist.
    const auto button = [](MediaButton which, bool enabled) {
        return [which, enabled](MediaControlsState& c) { c.SetButtonEnabled(which, enabled); };
    };
    const auto enabled = [](bool on) { return [on](MediaControlsState& c) { c.SetEnabled(on); }; };
    // A Can property is true only when the controls and the matching button are both enabled. The
    // first row needs no SetEnabled(true), so the controls start out enabled. Enabling Pause while
    // they are off publishes nothing; turning them on again then reports CanPlay and CanPause
    // together.
    const Step steps[] = {
        {button(MediaButton::Play, true), "true", "false", "false", "false", {PlayerChange({{"CanPlay", "true"}})}},
        // Buttons of disabled controls are not offered, and they come back with the controls.
        {enabled(false), "false", "false", "false", "false", {PlayerChange({{"CanPlay", "false"}})}},
        {button(MediaButton::Pause, true), "false", "false", "false", "false", {}},
        {enabled(true), "true", "true", "false", "false",
         {PlayerChange({{"CanPlay", "true"}, {"CanPause", "true"}})}},
        {button(MediaButton::Next, true), "true", "true", "true", "false", {PlayerChange({{"CanGoNext", "true"}})}},
        {button(MediaButton::Previous, true), "true", "true", "true", "true",
         {PlayerChange({{"CanGoPrevious", "true"}})}},
        // Buttons that MPRIS has no property for change nothing it shows.
        {button(MediaButton::Stop, true), "true", "true", "true", "true", {}},
        {button(MediaButton::Rewind, true), "true", "true", "true", "true", {}},
        {button(MediaButton::Pause, true), "true", "true", "true", "true", {}},
        {enabled(false), "false", "false", "false", "false",
         {PlayerChange({{"CanPlay", "false"}, {"CanPause", "false"}, {"CanGoNext", "false"},
                        {"CanGoPrevious", "false"}})}},
    };
    int index = 0;
    for (const auto& step : steps) {
        step.set(Controls());
        EXPECT_EQ(Client().Player("CanPlay"), step.canPlay) << "step " << index;
        EXPECT_EQ(Client().Player("CanPause"), step.canPause) << "step " << index;
        EXPECT_EQ(Client().Player("CanGoNext"), step.canGoNext) << "step " << index;
        EXPECT_EQ(Client().Player("CanGoPrevious"), step.canGoPrevious) << "step " << index;
        // Comparing the whole list also fixes the grouping: when the last row turns four
        // properties off at once, they must arrive in one signal, not four.
        EXPECT_EQ(Client().Changes(), step.signals) << "step " << index;
        ++index;
    }
    // The last row left the controls disabled, so this reads the button's own flag, not the flag
    // combined with the enabled state.
    EXPECT_TRUE(Controls().IsButtonEnabled(MediaButton::Rewind)) << "kept while the controls are off";
    // These two stay constant: CanControl is true even with the controls off, and CanSeek is false
    // even with Rewind enabled.
    EXPECT_EQ(Client().Player("CanControl"), "true");
    EXPECT_EQ(Client().Player("CanSeek"), "false");
}

TEST_F(MprisObjectTest, DisplayShowsOnlyOnUpdateWithOneSignalEach) {
    auto& display = Controls().DisplayUpdater();
    // The dictionary is compared as one string, so the order of its entries counts: the track id
    // comes before the title.
    const std::string titled = std::string("{'mpris:trackid': ") + kAppTrack + ", 'xesam:title': <'Tessary IPTV'>}";
    const std::string untitled = std::string("{'mpris:trackid': ") + kAppTrack + "}";

    display.SetType(MediaPlaybackType::Music);
    // The result is dereferenced next, so null has to end the test here.
    ASSERT_NE(display.MusicProperties(), nullptr);
    display.MusicProperties()->Title = "Tessary IPTV";
    display.ClearThumbnail();
    EXPECT_EQ(Client().Player("Metadata"), kNoTrack) << "staged, not shown";
    EXPECT_EQ(Client().Changes(), std::vector<Change>{});

    struct Step {
        std::function<void()> stage;
        std::string metadata;
    };
    // The staged title shows with the first update. Switching to Video drops the title but keeps
    // the track id, as a display of some type is still set; ClearAll goes back to the no-track
    // value.
    const Step steps[] = {
        {[] {}, titled},
        {[] {}, titled},  // an unchanged display is sent again
        {[&] { display.SetType(MediaPlaybackType::Video); }, untitled},
        {[&] { display.ClearAll(); }, kNoTrack},
    };
    int index = 0;
    for (const auto& step : steps) {
        step.stage();
        display.Update();
        EXPECT_EQ(Client().Player("Metadata"), step.metadata) << "step " << index;
        EXPECT_EQ(Client().Changes(), std::vector<Change>{PlayerChange({{"Metadata", step.metadata}})})
            << "step " << index;
        ++index;
    }
}

TEST_F(MprisObjectTest, StatusAndDisplayTogetherGiveOneSignalEach) {
    // The order a player's status update uses: the status, then an update of the display.
    Controls().SetPlaybackStatus(MediaPlaybackStatus::Playing);
    Controls().DisplayUpdater().Update();
    // Nothing was staged, yet the update still sends its metadata. The two signals must stay
    // separate and in call order.
    EXPECT_EQ(Client().Changes(), (std::vector<Change>{PlayerChange({{"PlaybackStatus", "'Playing'"}}),
                                                       PlayerChange({{"Metadata", kNoTrack}})}));
}

TEST_F(MprisObjectTest, ControlsKeepWorkingWhenTheBusGoesAway) {
    _client.reset();
    _bus->Stop();
    Controls().SetEnabled(true);
    // This call, the status and the update each have something to announce, with no daemon left to
    // carry it. None may throw, and the values must still read back, so they have to live in the
    // object itself.
    Controls().SetButtonEnabled(MediaButton::Play, true);
    Controls().SetPlaybackStatus(MediaPlaybackStatus::Paused);
    Controls().DisplayUpdater().Update();
    EXPECT_TRUE(Controls().IsEnabled());
    EXPECT_TRUE(Controls().IsButtonEnabled(MediaButton::Play));
    EXPECT_EQ(Controls().PlaybackStatus(), MediaPlaybackStatus::Paused);
}

}  // namespace

// The controls' own bookkeeping, without a bus: what reads back, what the display shows after
// Update, and which presses are raised.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/media/NullMediaControls.h"
#include "platform/media/MediaControlsOverride.h"
#include "support/FakeMediaControls.h"

using platform::MediaButton;
using platform::MediaPlaybackStatus;
using platform::MediaPlaybackType;
using platform::linux_backend::kMediaButtonCount;
using platform::linux_backend::NullMediaControls;

namespace {

constexpr MediaButton kButtons[] = {
    MediaButton::Play,   MediaButton::Pause, MediaButton::Stop,     MediaButton::Record,    MediaButton::FastForward,
    MediaButton::Rewind, MediaButton::Next,  MediaButton::Previous, MediaButton::ChannelUp, MediaButton::ChannelDown,
};
// The tests below loop over this list to reach the buttons. If the count changes and the list does
// not, the build stops here instead of a button going untested.
static_assert(std::size(kButtons) == kMediaButtonCount);

TEST(MediaControlsStateTest, StartsEnabledClosedAndEmptyWithNoButton) {
    NullMediaControls controls;
    EXPECT_TRUE(controls.IsEnabled());
    for (const auto button : kButtons) EXPECT_FALSE(controls.IsButtonEnabled(button)) << static_cast<int>(button);
    EXPECT_EQ(controls.PlaybackStatus(), MediaPlaybackStatus::Closed);
    EXPECT_EQ(controls.DisplayUpdater().Type(), MediaPlaybackType::Unknown);
    // Without the music type there is no properties object at all, so a caller has to set the type
    // first and check the pointer.
    EXPECT_EQ(controls.DisplayUpdater().MusicProperties(), nullptr);
}

TEST(MediaControlsStateTest, EachButtonFlagReadsBackAlone) {
    // Each round takes fresh controls, turns on one button and reads back the whole list. Two
    // buttons sharing one flag would show up as a second true reading.
    for (const auto set : kButtons) {
        NullMediaControls controls;
        controls.SetButtonEnabled(set, true);
        for (const auto read : kButtons) {
            EXPECT_EQ(controls.IsButtonEnabled(read), read == set)
                << "set " << static_cast<int>(set) << ", read " << static_cast<int>(read);
        }
        controls.SetButtonEnabled(set, false);
        EXPECT_FALSE(controls.IsButtonEnabled(set));
    }
}

TEST(MediaControlsStateTest, EveryStatusReadsBack) {
    NullMediaControls controls;
    // Closed is also the starting status, so it comes last: there it has to replace Stopped,
    // whereas in first place it would pass even if setting did nothing.
    for (const auto status : {MediaPlaybackStatus::Changing, MediaPlaybackStatus::Playing, MediaPlaybackStatus::Paused,
                              MediaPlaybackStatus::Stopped, MediaPlaybackStatus::Closed}) {
        controls.SetPlaybackStatus(status);
        EXPECT_EQ(controls.PlaybackStatus(), status);
    }
}

TEST(MediaControlsStateTest, TheDisplayShowsWhatWasStagedAtUpdate) {
    NullMediaControls controls;
    // Two states are compared from here on: display holds the staged values, Snapshot returns what
    // is shown, and Update carries the first over to the second.
    auto& display = controls.DisplayUpdater();
    display.SetType(MediaPlaybackType::Music);
    ASSERT_NE(display.MusicProperties(), nullptr);
    display.MusicProperties()->Title = "Tessary IPTV";
    EXPECT_EQ(controls.Snapshot().displayTitle, "") << "nothing shows before Update";

    struct Step {
        MediaPlaybackType type;
        bool hasMusicProperties;
        MediaPlaybackType shownType;
        const char* shownTitle;
    };
    // The order of the rows matters. The title was staged once above and is not set again, so the
    // last row passes only if it survived the three types that hide it.
    const Step steps[] = {
        {MediaPlaybackType::Music, true, MediaPlaybackType::Music, "Tessary IPTV"},
        // Only music carries the title; it comes back with the type.
        {MediaPlaybackType::Video, false, MediaPlaybackType::Video, ""},
        {MediaPlaybackType::Image, false, MediaPlaybackType::Image, ""},
        {MediaPlaybackType::Unknown, false, MediaPlaybackType::Unknown, ""},
        {MediaPlaybackType::Music, true, MediaPlaybackType::Music, "Tessary IPTV"},
    };
    for (const auto& step : steps) {
        display.SetType(step.type);
        EXPECT_EQ(display.Type(), step.type);
        EXPECT_EQ(display.MusicProperties() != nullptr, step.hasMusicProperties) << static_cast<int>(step.type);
        // The type and the properties pointer follow SetType at once, which is why they are
        // checked before this call. The snapshot is taken after it.
        display.Update();
        const auto shown = controls.Snapshot();
        EXPECT_EQ(shown.displayType, step.shownType);
        EXPECT_EQ(shown.displayTitle, step.shownTitle) << static_cast<int>(step.type);
    }

    display.ClearAll();
    // The snapshot still holds the last row of the loop, since ClearAll touches the staged values
    // alone.
    EXPECT_EQ(controls.Snapshot().displayTitle, "Tessary IPTV") << "cleared values show at the next Update";
    display.Update();
    EXPECT_EQ(controls.Snapshot().displayType, MediaPlaybackType::Unknown);
    // Going back to music brings a properties object again, but with an empty title. In the loop,
    // where only the type changed, the title came back.
    display.SetType(MediaPlaybackType::Music);
    EXPECT_EQ(display.MusicProperties()->Title, "") << "ClearAll drops the music properties";
}

TEST(MediaControlsStateTest, OnlyOfferedButtonsArePressed) {
    struct Case {
        bool controlsEnabled;
        bool buttonEnabled;
        bool raised;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        NullMediaControls controls;
        std::vector<MediaButton> presses;
        // Declared after the controls and the vector, so it is destroyed before both, and the
        // handler's reference to the vector stays valid for as long as it is hooked.
        const auto subscription = controls.SubscribeButtonPressed([&](MediaButton b) { presses.push_back(b); });
        controls.SetEnabled(c.controlsEnabled);
        controls.SetButtonEnabled(MediaButton::Next, c.buttonEnabled);
        // The return value says whether the press was raised, and the vector shows that the
        // handler really heard it. Both switches must be on: of the four rows only the first gives
        // true and one entry.
        EXPECT_EQ(controls.PressButton(MediaButton::Next), c.raised);
        EXPECT_EQ(presses.size(), c.raised ? 1u : 0u) << c.controlsEnabled << c.buttonEnabled;
        // Play was never turned on here, so it is refused even in the row where Next goes through.
        EXPECT_FALSE(controls.PressButton(MediaButton::Play)) << "another button stays off";
    }
}

TEST(MediaControlsStateTest, TheFakeRecordsEachUpdateAndCanLackMusicProperties) {
    const auto fake = std::make_shared<tests::FakeMediaControls>();
    // While this object lives, ForCurrentView leads to the fake. The test keeps its own pointer to
    // it, both to read the records and to keep the display reference below valid.
    const platform::MediaControlsOverride installed(fake);
    auto& display = platform::IMediaControls::ForCurrentView()->DisplayUpdater();
    display.SetType(MediaPlaybackType::Music);
    display.MusicProperties()->Title = "Tessary IPTV";
    display.Update();
    // The type is still music at this point, so the null pointer below comes from this switch and
    // not from the type. It gives code under test a way to meet that case.
    fake->SetMusicPropertiesMissing(true);
    EXPECT_EQ(display.MusicProperties(), nullptr);
    display.Update();
    // The size is asserted first because the next lines index into the records. The second update
    // is recorded too, still as music, although it had no properties to offer.
    ASSERT_EQ(fake->Updates().size(), 2u);
    EXPECT_EQ(fake->Updates()[0].displayTitle, "Tessary IPTV");
    EXPECT_EQ(fake->Updates()[1].displayType, MediaPlaybackType::Music);
}

}  // namespace

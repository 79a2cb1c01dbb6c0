// The player's side of the system media controls, on controls that record what they are told:
// the buttons by player index, the display, the status from libvlc's state, and the Play and
// Pause buttons driving real libvlc players.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "MediaControlsFixture.h"
#include "platform/media/MediaControlsOverride.h"
#include "support/FakeMediaControls.h"

namespace tests {
namespace {

using platform::MediaButton;
using platform::MediaPlaybackStatus;
using platform::MediaPlaybackType;
using Snapshot = platform::linux_backend::MediaControlsSnapshot;

constexpr MediaButton kAllButtons[] = {MediaButton::Play,   MediaButton::Pause,       MediaButton::Stop,
                                       MediaButton::Record, MediaButton::FastForward, MediaButton::Rewind,
                                       MediaButton::Next,   MediaButton::Previous,    MediaButton::ChannelUp,
                                       MediaButton::ChannelDown};

// The array is indexed by the numeric value of the enumerator, so the snapshot's buttons have to
// stand in the order of MediaButton.
bool On(const Snapshot& s, MediaButton button) { return s.buttons[static_cast<std::size_t>(button)]; }

class MediaControlsTest : public ::testing::Test {
protected:
    // Has to be declared before seam, because members are built in declaration order and seam
    // takes this pointer. The players of the tests are built later still, so they find the fake
    // already installed.
    std::shared_ptr<FakeMediaControls> controls = std::make_shared<FakeMediaControls>();
    platform::MediaControlsOverride seam{controls};
};

// The controls are seeded before the player exists, so the values afterwards tell a button the
// update wrote from one it left alone. Rewind starts on and FastForward off: for index 1 they come
// out as {true, false}, untouched, and for index 0 as {false, false}, switched off.
TEST_F(MediaControlsTest, WithoutAMediaPlayerTheUpdatesFollowTheIndexAndShowClosed) {
    struct Case {
        int index;
        bool enabledAfter;
        bool transportAfter;  // Play, Pause, Stop, Record
        bool seekAfter[2];    // Rewind, FastForward: left as they were set before for 1 and 2
        // Index 0 gets one update more than the others, because its button change sends an update
        // of its own ahead of the two that the rest also get.
        std::size_t updates;
    };
    const Case cases[] = {
        {1, true, true, {true, false}, 2},
        {2, true, true, {true, false}, 2},
        {0, false, false, {false, false}, 3},
        {3, false, true, {true, false}, 2},  // any other index changes no button
    };
    for (const auto& c : cases) {
        auto fake = std::make_shared<FakeMediaControls>();
        // Hides the fixture's controls for the length of one case, so the updates counted below
        // belong to a single player.
        const platform::MediaControlsOverride installed(fake);
        fake->SetEnabled(false);
        for (const auto button : kAllButtons) fake->SetButtonEnabled(button, button != MediaButton::FastForward);
        // Differs from the Closed expected at the end, so a status that was not written at all
        // would show as Paused.
        fake->SetPlaybackStatus(MediaPlaybackStatus::Paused);

        PlayerHarness h(c.index);
        h.player->pause();  // no media player yet
        h.Drain();

        const Snapshot s = fake->Snapshot();
        EXPECT_EQ(s.enabled, c.enabledAfter) << c.index;
        for (const auto button : {MediaButton::Play, MediaButton::Pause, MediaButton::Stop, MediaButton::Record})
            EXPECT_EQ(On(s, button), c.transportAfter) << c.index;
        EXPECT_EQ(On(s, MediaButton::Rewind), c.seekAfter[0]) << c.index;
        EXPECT_EQ(On(s, MediaButton::FastForward), c.seekAfter[1]) << c.index;
        // Next, Previous and the channel buttons were seeded on. Indices 0, 1 and 2 switch them
        // off, and index 3 leaves them as they were.
        const bool othersAfter = c.index == 3;
        for (const auto button : {MediaButton::Next, MediaButton::Previous, MediaButton::ChannelUp, MediaButton::ChannelDown})
            EXPECT_EQ(On(s, button), othersAfter) << c.index;
        EXPECT_EQ(s.status, MediaPlaybackStatus::Closed) << c.index << ": nothing plays";
        EXPECT_EQ(s.displayType, MediaPlaybackType::Music) << c.index;
        EXPECT_EQ(s.displayTitle, "Tessary IPTV") << c.index;
        ASSERT_EQ(fake->Updates().size(), c.updates) << c.index;
        if (c.index == 0) {
            EXPECT_EQ(fake->Updates().front().status, MediaPlaybackStatus::Stopped) << "the button update's own";
        }
    }
}

// With no music properties there is no place for the title, so it stays empty, but the type is
// still written and the number of updates is still two.
TEST_F(MediaControlsTest, WithoutMusicPropertiesTheDisplayStillShowsMusic) {
    controls->SetMusicPropertiesMissing(true);
    PlayerHarness h;
    h.player->resume();
    h.Drain();
    ASSERT_EQ(controls->Updates().size(), 2u);
    EXPECT_EQ(controls->Updates().front().displayType, MediaPlaybackType::Music);
    EXPECT_EQ(controls->Updates().front().displayTitle, "");
}

TEST_F(MediaControlsTest, StatusAndSeekButtonsFollowLibvlcAfterEachRequest) {
    PlayerHarness h;
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return VlcState(h) == libvlc_Playing; }));
    h.player->resume();  // playing already: the updates read a settled state
    h.Drain();
    EXPECT_EQ(controls->PlaybackStatus(), MediaPlaybackStatus::Playing);
    // A file can seek: both seek buttons off.
    EXPECT_FALSE(controls->IsButtonEnabled(MediaButton::Rewind));
    EXPECT_FALSE(controls->IsButtonEnabled(MediaButton::FastForward));
    EXPECT_EQ(controls->Snapshot().displayTitle, "Tessary IPTV");

    h.player->pause();
    // QueuedItemsRan counts the pending items when it is called, so it has to come after the
    // request. With one item pending, one is run, then the wait for Paused begins, and the updates
    // queued meanwhile run in the closing drain. A plain drain could read the state before libvlc
    // has changed it.
    ASSERT_TRUE(RunRequestThenSettle(h, QueuedItemsRan(h), libvlc_Paused));
    EXPECT_EQ(controls->PlaybackStatus(), MediaPlaybackStatus::Paused);

    h.player->resume();
    ASSERT_TRUE(RunRequestThenSettle(h, QueuedItemsRan(h), libvlc_Playing));
    EXPECT_EQ(controls->PlaybackStatus(), MediaPlaybackStatus::Playing);

    // stop leaves libvlc paused behind a hidden view.
    h.player->stop();
    // The stop flag, not a count of items, marks the point from which libvlc's pause is waited
    // for.
    ASSERT_TRUE(RunRequestThenSettle(h, [&] { return PlayerTestAccess::StopRequested(*h.player); }, libvlc_Paused));
    EXPECT_EQ(controls->PlaybackStatus(), MediaPlaybackStatus::Paused);

    // Once the media player is given back, nothing is read from libvlc.
    h.player->releaseResources();
    // This second stop is what makes the controls update again. It finds no media player and so
    // shows Closed over the earlier Paused.
    h.player->stop();
    h.Drain();
    EXPECT_EQ(controls->PlaybackStatus(), MediaPlaybackStatus::Closed);
    EXPECT_FALSE(controls->IsButtonEnabled(MediaButton::Rewind)) << "left as it was";
}

// Two players on one view share the controls: each press reaches both.
class SharedMediaControlsTest : public MediaControlsTest {
protected:
    // Both plays are requested before either dispatcher runs, and the drains empty both queues so
    // that no late update falls into a test's own count.
    void SetUp() override {
        for (auto* h : {&first, &second}) h->player->play(Clip("subtitles.mkv"), 0);
        ASSERT_TRUE(PumpBoth([&] { return BothAre(libvlc_Playing); }));
        first.Drain();
        second.Drain();
        // Every button offered, so that each press reaches the players.
        for (const auto button : kAllButtons) controls->SetButtonEnabled(button, true);
    }
    bool BothAre(libvlc_state_t state) { return VlcState(first) == state && VlcState(second) == state; }
    // The single | runs one item of both dispatchers in a round. With || the second queue would
    // wait for as long as the first had work. The sleep is taken when neither had an item, and
    // false is returned after 8 seconds.
    bool PumpBoth(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            const bool ran = first.dispatcher.RunOne() | second.dispatcher.RunOne();
            if (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // A failed ASSERT here leaves this helper but not the test that called it. The failure is
    // still recorded.
    void Press(MediaButton button) { ASSERT_TRUE(controls->PressButton(button)) << static_cast<int>(button); }

    // Members of the derived class are built after controls and seam and destroyed before them, so
    // both players live wholly within the override.
    PlayerHarness first{1};
    PlayerHarness second{2};
};

TEST_F(SharedMediaControlsTest, PausePausesEveryPlayerAndASecondPauseResumesThem) {
    // Both queues are empty at this point, so any update counted later comes from the presses. The
    // drains after each press give such an update the chance to run before the count is compared.
    const std::size_t updatesBefore = controls->Updates().size();
    Press(MediaButton::Pause);
    ASSERT_TRUE(PumpBoth([&] { return BothAre(libvlc_Paused); }));
    first.Drain();
    second.Drain();
    Press(MediaButton::Pause);
    ASSERT_TRUE(PumpBoth([&] { return BothAre(libvlc_Playing); }));
    first.Drain();
    second.Drain();
    EXPECT_EQ(controls->Updates().size(), updatesBefore) << "no media-control update follows a press";
}

TEST_F(SharedMediaControlsTest, PlayResumesBothAndOtherButtonsChangeNothing) {
    first.player->pause();
    second.player->pause();
    ASSERT_TRUE(PumpBoth([&] { return BothAre(libvlc_Paused); }));
    first.Drain();
    second.Drain();
    // The updates that followed the two pauses may have switched buttons off, as they do with the
    // seek buttons for a file, so they are offered again before the presses.
    for (const auto button : kAllButtons) controls->SetButtonEnabled(button, true);

    for (const auto button : {MediaButton::Stop, MediaButton::Record, MediaButton::Rewind, MediaButton::FastForward,
                              MediaButton::Next, MediaButton::Previous, MediaButton::ChannelUp, MediaButton::ChannelDown})
        Press(button);
    // Runs whatever the presses posted, so that a button with an effect would have acted before
    // the state is read.
    first.Drain();
    second.Drain();
    EXPECT_TRUE(BothAre(libvlc_Paused));

    Press(MediaButton::Play);
    EXPECT_TRUE(PumpBoth([&] { return BothAre(libvlc_Playing); }));
}

TEST_F(SharedMediaControlsTest, TheControlsShowWhatThePlayerThatUpdatedLastSet) {
    first.player->resume();
    first.Drain();
    ASSERT_EQ(controls->PlaybackStatus(), MediaPlaybackStatus::Playing);
    // Player 2's update overwrites the Playing that player 1 wrote. The controls hold one status
    // for both players and do not fall back to the one still running.
    second.player->releaseResources();
    second.player->stop();
    second.Drain();
    EXPECT_EQ(controls->PlaybackStatus(), MediaPlaybackStatus::Closed) << "player 2 stopped last";
    EXPECT_EQ(VlcState(first), libvlc_Playing);
}

TEST_F(MediaControlsTest, APlayerWithIndexZeroIgnoresPresses) {
    PlayerHarness h(0);
    h.player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h.PumpUntil([&] { return VlcState(h) == libvlc_Playing; }));
    h.Drain();
    // Index 0 switches the buttons off in its own updates, so the test has to offer Pause again
    // before pressing it.
    controls->SetButtonEnabled(MediaButton::Pause, true);
    ASSERT_TRUE(controls->PressButton(MediaButton::Pause));
    // Checked before the drain, since a posted press would be run there and the queue would be
    // empty either way.
    EXPECT_EQ(h.dispatcher.Pending(), 0u) << "nothing posted";
    h.Drain();
    EXPECT_EQ(VlcState(h), libvlc_Playing);
}

TEST_F(MediaControlsTest, AGonePlayerIsUnhookedAndGetsNoPress) {
    PlayerHarness h;
    // Initialising is enough to hook the player to the buttons; no media is needed.
    h.player->onAppLoaded();
    h.Drain();
    controls->SetButtonEnabled(MediaButton::Pause, true);
    ASSERT_TRUE(controls->PressButton(MediaButton::Pause));
    EXPECT_EQ(h.dispatcher.Pending(), 1u) << "a hooked player posts the press";
    // Empties the queue, so that the zero expected after the last press cannot be blurred by the
    // item of the first one.
    h.Drain();

    h.player->releaseResources();
    h.Drain();
    // Destroys the player but not the harness, whose dispatcher can still be asked what was
    // posted. The press itself still succeeds, because the button is offered whether or not a
    // player listens.
    h.player.reset();
    ASSERT_TRUE(controls->PressButton(MediaButton::Pause));
    EXPECT_EQ(h.dispatcher.Pending(), 0u) << "unhooked when it went";
}

}  // namespace
}  // namespace tests

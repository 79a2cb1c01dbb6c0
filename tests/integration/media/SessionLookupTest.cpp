// How the process finds its view's media controls: the MPRIS object where a session bus takes
// its name, controls that show nothing where none does, one object per view while it is held,
// and the test seam that replaces the look-up.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "integration/media/MprisClient.h"
#include "integration/media/PrivateSessionBus.h"
#include "platform/core/Error.h"
#include "platform/linux/media/MprisMediaControls.h"
#include "platform/linux/media/NullMediaControls.h"
#include "platform/linux/media/SessionMediaControls.h"
#include "platform/media/MediaControlsOverride.h"

using platform::IMediaControls;
using platform::MediaButton;
using platform::MediaControlsOverride;
using platform::MediaPlaybackStatus;
using platform::linux_backend::MakeSessionMediaControls;
using platform::linux_backend::MprisBusName;
using platform::linux_backend::MprisMediaControls;
using platform::linux_backend::NullMediaControls;

namespace {

// Checks which implementation the look-up hands out by arranging the session bus first and then
// casting the result to its concrete type. The arrangements are an address without a listener, a
// private bus where another client owns the name, and a private bus where the name is free. The
// address scope must be in place before the look-up and stay for as long as the test uses it.
// IsNull() recognises a NullMediaControls object, not an empty pointer, for which it returns
// false.
bool IsNull(const std::shared_ptr<IMediaControls>& controls) {
    return dynamic_cast<NullMediaControls*>(controls.get()) != nullptr;
}

TEST(SessionLookupTest, WithoutASessionBusTheControlsShowNothingAndKeepTheirValues) {
    // An address nobody listens on: GLib then neither guesses another bus nor starts one.
    const tests::SessionBusAddressScope address("unix:path=/nonexistent/tessary-test-bus");
    const auto controls = IMediaControls::ForCurrentView();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(IsNull(controls));

    controls->SetEnabled(true);
    controls->SetButtonEnabled(MediaButton::Pause, true);
    controls->SetPlaybackStatus(MediaPlaybackStatus::Changing);
    controls->DisplayUpdater().SetType(platform::MediaPlaybackType::Music);
    controls->DisplayUpdater().MusicProperties()->Title = "Tessary IPTV";
    controls->DisplayUpdater().Update();
    EXPECT_TRUE(controls->IsEnabled());
    EXPECT_TRUE(controls->IsButtonEnabled(MediaButton::Pause));
    // Play was never enabled, so this shows that the flags are kept per button.
    EXPECT_FALSE(controls->IsButtonEnabled(MediaButton::Play));
    EXPECT_EQ(controls->PlaybackStatus(), MediaPlaybackStatus::Changing);
    EXPECT_EQ(controls->DisplayUpdater().MusicProperties()->Title, "Tessary IPTV");
}

// The members are optional so that nothing starts before the skip check: the bus constructor
// throws when the daemon gives no address. Members are destroyed in reverse order, so the old
// address is back in the environment before the daemon goes.
class SessionBusLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto why = tests::PrivateSessionBus::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        _bus.emplace();
        _address.emplace(_bus->Address());
    }

    std::optional<tests::PrivateSessionBus> _bus;
    std::optional<tests::SessionBusAddressScope> _address;
};

TEST_F(SessionBusLookupTest, ATakenNameLeavesControlsThatShowNothing) {
    tests::MprisClient other(_bus->Address(), MprisBusName());
    // Another connection takes the very name the controls would ask for, so their own request has
    // to fail.
    other.OwnName(MprisBusName());
    // The same conflict shows in two ways: the look-up falls back to controls that show nothing,
    // while a direct Connect() throws.
    EXPECT_TRUE(IsNull(MakeSessionMediaControls()));
    EXPECT_THROW(MprisMediaControls::Connect(_bus->Address(), MprisBusName()), platform::Error);
}

TEST_F(SessionBusLookupTest, TheViewHasOneObjectWhileItIsHeld) {
    auto first = IMediaControls::ForCurrentView();
    ASSERT_NE(dynamic_cast<MprisMediaControls*>(first.get()), nullptr);
    EXPECT_EQ(IMediaControls::ForCurrentView(), first) << "both players share the view's controls";
    first->SetPlaybackStatus(MediaPlaybackStatus::Paused);
    // The look-up's temporary pointer is gone after this statement, which leaves first as the
    // test's only holder.
    EXPECT_EQ(IMediaControls::ForCurrentView()->PlaybackStatus(), MediaPlaybackStatus::Paused);

    // The look-up must not keep the object alive itself. If it did, the next call would return the
    // old controls, still Paused instead of Closed.
    first.reset();
    const auto second = IMediaControls::ForCurrentView();
    ASSERT_NE(dynamic_cast<MprisMediaControls*>(second.get()), nullptr) << "the name was given back";
    EXPECT_EQ(second->PlaybackStatus(), MediaPlaybackStatus::Closed) << "a new object";
    tests::MprisClient client(_bus->Address(), MprisBusName());
    EXPECT_TRUE(client.NameHasOwner(MprisBusName()));
}

TEST_F(SessionBusLookupTest, AnOverrideReplacesTheLookUpAndNests) {
    // Held to the end so that the last comparison meets the same object; otherwise the look-up
    // could make a new one.
    const auto real = IMediaControls::ForCurrentView();
    const auto outerFake = std::make_shared<NullMediaControls>();
    const auto innerFake = std::make_shared<NullMediaControls>();
    {
        const MediaControlsOverride outer(outerFake);
        EXPECT_EQ(IMediaControls::ForCurrentView(), outerFake);
        {
            const MediaControlsOverride inner(innerFake);
            EXPECT_EQ(IMediaControls::ForCurrentView(), innerFake);
        }
        // The end of the inner override brings back the outer fake, not the real controls.
        EXPECT_EQ(IMediaControls::ForCurrentView(), outerFake);
    }
    EXPECT_EQ(IMediaControls::ForCurrentView(), real);
}

}  // namespace

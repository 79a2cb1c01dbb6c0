// Casting where no renderer is announced (no discovery service answers here): the answers before
// and after the libvlc player exists, and the discoverer's life with the libvlc instance.

#include <gtest/gtest.h>

#include "support/PlayerCastTestAccess.h"
#include "support/PlayerHarness.h"

namespace tests {
namespace {

using Cast = PlayerCastTestAccess;

// The harness has not called onAppLoaded here, so no libvlc instance exists. That matters for
// blank names: "" leaves the overlay visible at this stage, while the next test shows it hiding
// the overlay once the app is loaded.
TEST(CastWithoutRenderers, BeforeTheLibvlcPlayerExistsChoosingAnswersTrueAndDoesNothing) {
    PlayerHarness h;
    h.view->Place(10, 20, 300, 200);
    for (const char* name : {"TV", "", "null"}) {
        EXPECT_TRUE(h.player->setActiveCastDevice(std::string(name))) << name;
        EXPECT_EQ(h.player->getCastDeviceName(), "") << name;
        EXPECT_TRUE(h.overlay->IsVisible()) << name;
        EXPECT_EQ(h.view->Placement(), (platform::ElementRect{10, 20, 300, 200})) << name;
    }
    // The loop can only build real strings, so the absent name is asked for on its own.
    EXPECT_TRUE(h.player->setActiveCastDevice(std::nullopt));
    EXPECT_EQ(h.player->getCastDevices(), "");
    EXPECT_FALSE(Cast::HasDiscoverer(*h.player)) << "no libvlc instance, no discovery";
}

TEST(CastWithoutRenderers, BlankWhileNotCastingStillGoesBackToLocalOutputButNullChangesNothing) {
    struct Case {
        std::optional<std::string> name;
        bool overlayAfter;
    };
    const Case cases[] = {{"", false}, {"   ", false}, {"null", true}, {std::nullopt, true}};
    for (const auto& c : cases) {
        // A fresh harness for each case keeps the overlay state of one case out of the next.
        PlayerHarness h;
        h.player->onAppLoaded();
        // Shown by hand first, so a hidden overlay afterwards can only come from
        // setActiveCastDevice.
        h.overlay->SetVisible(true);
        EXPECT_TRUE(h.player->setActiveCastDevice(c.name));
        EXPECT_EQ(h.overlay->IsVisible(), c.overlayAfter) << c.name.value_or("(null)");
        EXPECT_EQ(h.player->getCastDeviceName(), "");
    }
}

TEST(CastWithoutRenderers, TheDiscovererIsMadeWithTheInstanceAndGoesBeforeIt) {
    PlayerHarness h;
    h.player->onAppLoaded();
    EXPECT_TRUE(Cast::HasDiscoverer(*h.player));
    EXPECT_EQ(h.player->getCastDevices(), "");

    h.player->releaseResources();
    EXPECT_FALSE(Cast::HasDiscoverer(*h.player));
    // The discoverer leaves the player at once, but its release finishes later, so the loop has to
    // be pumped before the player is loaded again.
    ASSERT_TRUE(h.PumpUntil([&] { return Cast::DiscovererReleasesDone(*h.player); }));

    h.player->onAppLoaded();  // a new instance, a new discoverer
    EXPECT_TRUE(Cast::HasDiscoverer(*h.player));
    h.player->refreshCastDevices();
    h.Drain();
    EXPECT_TRUE(Cast::HasDiscoverer(*h.player));
}

}  // namespace
}  // namespace tests

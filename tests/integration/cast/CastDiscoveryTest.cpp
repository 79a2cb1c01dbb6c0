// Casting against renderers that a private avahi-daemon announces: the list, its JSON, choosing
// a renderer, withdrawal, suspension and the renderer of a re-made media player. Nothing is
// played, so libvlc never connects to a renderer.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "integration/cast/PrivateMdnsNetwork.h"
#include "platform/json/Json.h"
#include "support/PlayerCastTestAccess.h"
#include "support/PlayerHarness.h"

namespace tests {
namespace {

using Cast = PlayerCastTestAccess;
using Names = std::vector<std::string>;

// Publishes and withdraws renderers on a private network and follows them through the player's
// discovery into its device list, the active name, the view placement and the overlay. Discovery
// events arrive asynchronously, so each test pumps the harness until the list has the expected
// names in the expected order. PlayerCastTestAccess exposes the discoverer, which shows whether it
// was kept, dropped or replaced. The network must be up before the player is made and outlive it.
// This constant is the placement expected of the view while casting.
constexpr platform::ElementRect kParked{-2800, 0, 20, 20};

class CastDiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp leaves both optionals empty and the test body unrun. TearDown still
        // runs, and resetting an empty optional does nothing.
        if (const auto why = PrivateMdnsNetwork::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        network.emplace();
        harness.emplace();
    }
    void TearDown() override {
        // Reverse of the set-up order, so the player is gone before the network it listens on.
        harness.reset();
        network.reset();
    }

    TessaryIPTV::JS::JSVLCMediaPlayer& Player() { return *harness->player; }
    // Compares order as well as content, which is how the tests see an entry move to the end.
    bool ListIs(const Names& names) { return Cast::DeviceNames(Player()) == names; }
    bool PumpUntilListIs(const Names& names) { return harness->PumpUntil([&] { return ListIs(names); }); }
    // Use only while something is listed: the player answers an empty text for an empty list, and
    // that does not parse.
    platform::Json Devices() { return platform::Json::parse(Player().getCastDevices()); }

    std::optional<PrivateMdnsNetwork> network;
    std::optional<PlayerHarness> harness;
};

TEST_F(CastDiscoveryTest, AnAnnouncedRendererIsListedAndChoosingItParksTheView) {
    // The fn entry becomes the listed name and the ic entry the path of the icon address; the
    // service name before them appears nowhere in the list.
    network->Publish("Chromecast-1234", {"fn=Living Room", "ca=5", "md=Chromecast", "ic=/setup/icon.png"});
    Player().onAppLoaded();
    ASSERT_TRUE(Cast::DiscovererStarted(Player()));
    ASSERT_TRUE(PumpUntilListIs({"Living Room"})) << "the announced renderer arrives";

    const platform::Json listed = Devices();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["name"], "Living Room");
    EXPECT_EQ(listed[0]["displayName"], "Living Room");
    EXPECT_EQ(listed[0]["type"], "chromecast");
    EXPECT_EQ(listed[0]["iconUrl"], std::string("http://") + PrivateMdnsNetwork::kAddress + ":8008/setup/icon.png");
    EXPECT_EQ(listed[0]["flags"], 0);
    EXPECT_EQ(listed[0]["isActive"], 0);

    EXPECT_TRUE(Player().setActiveCastDevice("Living Room"));
    EXPECT_EQ(Player().getCastDeviceName(), "Living Room");
    EXPECT_EQ(harness->view->Placement(), kParked);
    EXPECT_TRUE(harness->overlay->IsVisible());
    EXPECT_EQ(Devices()[0]["isActive"], 1);

    // An unknown name and the active one answer true and change nothing.
    for (const char* name : {"Kitchen", "Living Room"}) {
        harness->overlay->SetVisible(true);
        EXPECT_TRUE(Player().setActiveCastDevice(std::string(name))) << name;
        EXPECT_EQ(Player().getCastDeviceName(), "Living Room") << name;
        EXPECT_EQ(harness->view->Placement(), kParked) << name;
    }

    // "null" ends casting: the view goes back to its stored rectangle, the overlay collapses.
    EXPECT_TRUE(Player().setActiveCastDevice("null"));
    EXPECT_EQ(Player().getCastDeviceName(), "");
    EXPECT_FALSE(harness->overlay->IsVisible());
    // The stored rectangle is all zeros because nothing in this test has placed the view.
    EXPECT_EQ(harness->view->Placement(), (platform::ElementRect{0, 0, 0, 0}));
    EXPECT_EQ(Devices()[0]["isActive"], 0);
}

TEST_F(CastDiscoveryTest, ASecondStartKeepsTheRunningDiscovery) {
    Player().onAppLoaded();
    const auto* running = Cast::Discoverer(Player());
    ASSERT_NE(running, nullptr);
    ASSERT_TRUE(Cast::DiscovererStarted(Player()));
    Cast::StartDiscoverer(Player());  // libvlc 3 would start and leak a second discovery
    // The same address means the same discoverer; the renderer published next shows that it still
    // delivers.
    EXPECT_EQ(Cast::Discoverer(Player()), running);
    network->Publish("Chromecast-1", {"fn=One", "ca=5"});
    EXPECT_TRUE(PumpUntilListIs({"One"}));
}

TEST_F(CastDiscoveryTest, AWithdrawnRendererLeavesTheListWhileItsNameStaysActive) {
    network->Publish("Chromecast-A", {"fn=Alpha", "ca=5"});
    Player().onAppLoaded();
    // Waiting for Alpha before Beta is published fixes the list order, since two announcements at
    // once could arrive either way round.
    ASSERT_TRUE(PumpUntilListIs({"Alpha"}));
    network->Publish("Chromecast-B", {"fn=Beta", "ca=5"});
    ASSERT_TRUE(PumpUntilListIs({"Alpha", "Beta"}));
    ASSERT_TRUE(Player().setActiveCastDevice("Alpha"));

    network->Withdraw("Chromecast-A");
    ASSERT_TRUE(PumpUntilListIs({"Beta"}));
    // The active name is kept apart from the list, so losing the entry does not clear it.
    EXPECT_EQ(Player().getCastDeviceName(), "Alpha") << "only a choice ends casting";
    EXPECT_EQ(harness->view->Placement(), kParked);

    network->Withdraw("Chromecast-B");
    ASSERT_TRUE(PumpUntilListIs({}));
    EXPECT_EQ(Player().getCastDevices(), "");
}

TEST_F(CastDiscoveryTest, ANameAnnouncedAgainMovesToTheEndWithTheNewerItem) {
    network->Publish("Chromecast-Old", {"fn=TV", "ca=5", "ic=/old.png"});
    Player().onAppLoaded();
    ASSERT_TRUE(PumpUntilListIs({"TV"}));
    network->Publish("Chromecast-Other", {"fn=Other", "ca=5"});
    ASSERT_TRUE(PumpUntilListIs({"TV", "Other"}));

    // The old service is not withdrawn, so two services now share the name TV. The list goes by
    // that name and keeps one entry: TV, Other becomes Other, TV.
    network->Publish("Chromecast-New", {"fn=TV", "ca=5", "ic=/new.png"});
    ASSERT_TRUE(PumpUntilListIs({"Other", "TV"})) << "one entry, at the end";
    // The icon shows that the entry was replaced by the newer item, not just moved.
    EXPECT_EQ(Devices()[1]["iconUrl"], std::string("http://") + PrivateMdnsNetwork::kAddress + ":8008/new.png");
}

TEST_F(CastDiscoveryTest, SuspensionStopsDiscoveryAndKeepsTheList) {
    network->Publish("Chromecast-B", {"fn=Beta", "ca=5"});
    Player().onAppLoaded();
    ASSERT_TRUE(PumpUntilListIs({"Beta"}));
    network->Publish("Chromecast-A", {"fn=Alpha", "ca=5"});
    ASSERT_TRUE(PumpUntilListIs({"Beta", "Alpha"}));

    Player().stopAndDeAttach();
    EXPECT_FALSE(Cast::HasDiscoverer(Player()));
    // The player lets go of its discoverer at once, but the release itself finishes later and has
    // to be pumped for.
    ASSERT_TRUE(harness->PumpUntil([&] { return Cast::DiscovererReleasesDone(Player()); }));
    network->Withdraw("Chromecast-A");  // unseen: no discoverer runs
    // That nothing happens cannot be awaited, so the test gives a stray withdrawal a fixed time to
    // show up.
    harness->PumpFor(std::chrono::milliseconds(300));
    EXPECT_TRUE(ListIs({"Beta", "Alpha"}));

    // A new discoverer announces Beta again, which moves to the end; Alpha stays listed.
    Player().resumeAndAttach();
    EXPECT_TRUE(Cast::DiscovererStarted(Player()));
    // From Beta, Alpha the renewed Beta goes to the end, giving Alpha, Beta. Alpha is no longer
    // announced, but no discoverer saw it leave, so nothing removed it.
    EXPECT_TRUE(PumpUntilListIs({"Alpha", "Beta"}));

    // refreshing starts a new discoverer the same way.
    const auto* before = Cast::Discoverer(Player());
    Player().refreshCastDevices();
    // The replacement does not happen inside the call, so the test pumps until the pointer
    // changes.
    ASSERT_TRUE(harness->PumpUntil([&] { return Cast::Discoverer(Player()) != before; }));
    EXPECT_TRUE(Cast::DiscovererStarted(Player()));
    // Beta is already last, so announcing it again leaves the order as it was.
    EXPECT_TRUE(ListIs({"Alpha", "Beta"}));
}

TEST_F(CastDiscoveryTest, ARemadeMediaPlayerCastsAgainOrEndsCastingWhenTheRendererIsGone) {
    network->Publish("Chromecast-A", {"fn=Alpha", "ca=5"});
    Player().onAppLoaded();
    ASSERT_TRUE(PumpUntilListIs({"Alpha"}));
    network->Publish("Chromecast-B", {"fn=Beta", "ca=5"});
    ASSERT_TRUE(PumpUntilListIs({"Alpha", "Beta"}));

    // Still listed: the new media player casts to it, the view stays parked behind the overlay.
    ASSERT_TRUE(Player().setActiveCastDevice("Alpha"));
    Player().releaseResources();
    EXPECT_FALSE(Cast::HasDiscoverer(Player())) << "the discoverer goes before its instance";
    Player().onAppLoaded();
    // Checked without pumping: the choice has to survive on the list kept from before, not on a
    // fresh announcement.
    EXPECT_EQ(Player().getCastDeviceName(), "Alpha");
    EXPECT_TRUE(harness->overlay->IsVisible());
    EXPECT_EQ(harness->view->Placement(), kParked);

    // Withdrawn while discovery runs: the re-made media player plays locally again.
    network->Withdraw("Chromecast-A");
    // The withdrawal must reach the list before the release; with Alpha still listed, the re-made
    // media player would go on casting.
    ASSERT_TRUE(PumpUntilListIs({"Beta"}));
    Player().releaseResources();
    Player().onAppLoaded();
    EXPECT_EQ(Player().getCastDeviceName(), "");
    EXPECT_FALSE(harness->overlay->IsVisible());
}

}  // namespace
}  // namespace tests

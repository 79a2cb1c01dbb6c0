#include <gtest/gtest.h>

#include <net/if_arp.h>

#include <string>

#include "platform/linux/system/IfAddrsNetworkAdapters.h"
#include "support/DeviceFixtureTree.h"
#include "support/DeviceSysfsLinks.h"

using platform::linux_backend::IfAddrsNetworkAdapters;
using namespace platform;

namespace {

class IfAddrsNetworkAdaptersTest : public ::testing::Test {
protected:
    void SetUp() override {
        tests::AddSysfsLink(tree, {.name = "enp0s31f6", .pciSlot = "0000:00:1f.6", .driver = "e1000e"});
        tests::AddSysfsLink(tree, {.name = "wlp3s0", .pciSlot = "0000:03:00.0", .wireless = true});
        // A Wi-Fi link that has only its phy80211 link.
        tests::AddSysfsLink(tree, {.name = "wlx0", .pciSlot = "0000:04:00.0"});
        tree.MakeFolder("sys/devices/pci0000:00/0000:04:00.0/ieee80211/phy0");
        tree.Link("sys/devices/pci0000:00/0000:04:00.0/net/wlx0/phy80211", "../../ieee80211/phy0");
        // An empty alias counts as none.
        tests::AddSysfsLink(tree, {.name = "docker0", .alias = ""});
        tests::AddSysfsLink(tree, {.name = "veth7", .alias = "Container uplink"});
    }

    tests::DeviceFixtureTree tree;
};

}  // namespace

TEST_F(IfAddrsNetworkAdaptersTest, TypesFromLinkTypeAndSysfs) {
    struct Case {
        const char* name;
        unsigned hardwareType;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"enp0s31f6", ARPHRD_ETHER, IfTypeEthernet},
        {"wlp3s0", ARPHRD_ETHER, IfTypeWifi},
        {"wlx0", ARPHRD_ETHER, IfTypeWifi},               // phy80211 only
        {"docker0", ARPHRD_ETHER, IfTypeOther},           // virtual
        {"veth7", ARPHRD_ETHER, IfTypeOther},
        {"eth9", ARPHRD_ETHER, IfTypeOther},              // no sysfs node at all
        {"lo", ARPHRD_LOOPBACK, IfTypeLoopback},
        {"enp0s31f6", ARPHRD_LOOPBACK, IfTypeLoopback},  // the link type decides first
        {"ppp0", ARPHRD_PPP, IfTypePpp},
        {"wg0", ARPHRD_NONE, IfTypeOther},
        {"ib0", ARPHRD_INFINIBAND, IfTypeOther},
        {"..", ARPHRD_ETHER, IfTypeOther},
        {"../../devices/pci0000:00/0000:00:1f.6/net/enp0s31f6", ARPHRD_ETHER, IfTypeOther},
    };
    const IfAddrsNetworkAdapters adapters(tree.Path("sys"));
    for (const auto& c : cases) EXPECT_EQ(adapters.AdapterType(c.name, c.hardwareType), c.expected) << c.name;
}

TEST_F(IfAddrsNetworkAdaptersTest, DescriptionIsAliasElseDriverElseName) {
    const std::pair<const char*, const char*> cases[] = {
        {"veth7", "Container uplink"},
        {"enp0s31f6", "e1000e"},
        {"docker0", "docker0"},
        {"eth9", "eth9"},
        {"a/b", "a/b"},
    };
    const IfAddrsNetworkAdapters adapters(tree.Path("sys"));
    for (const auto& [name, description] : cases) EXPECT_EQ(adapters.AdapterDescription(name), description) << name;
}

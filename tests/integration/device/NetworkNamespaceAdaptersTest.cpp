// The adapter list of the real backend, read inside a private network namespace that holds links
// with known addresses. The link types come from a small sysfs fixture tree, so the answers do
// not depend on this machine's hardware. Nothing is sent anywhere: the links stay down and the
// namespace ends with the thread that made it.

#include <gtest/gtest.h>

#include <net/if.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/system/IfAddrsNetworkAdapters.h"
#include "platform/system/SystemFacilities.h"
#include "services/device/AdaptersHelper.h"
#include "support/DeviceFixtureTree.h"
#include "support/DeviceSysfsLinks.h"
#include "support/LogCapture.h"

extern char** environ;

using TessaryIPTV::JS::Common::AdapterInfo;
using TessaryIPTV::JS::Common::AdaptersHelper;
using Text = std::optional<std::string>;

namespace {

// Runs iproute2's ip with these arguments; an empty answer means success, else what failed.
std::string RunIp(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "ip");
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (const int error = posix_spawnp(&child, "ip", nullptr, nullptr, argv.data(), environ); error != 0) {
        return std::string("cannot run ip (iproute2): ") + std::strerror(error);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (const auto& argument : arguments) command += argument + " ";
        return "failed: " + command;
    }
    return {};
}

// Runs body on a thread of its own inside a new network namespace, after making links there.
// Answers why the namespace or its links could not be made; empty when body ran.
std::string InPrivateNetwork(const std::vector<std::vector<std::string>>& links, const std::function<void()>& body) {
    std::string problem;
    std::thread([&] {
        // unshare affects this thread alone; the processes it starts inherit the namespace.
        if (unshare(CLONE_NEWNET) != 0) {
            problem = std::string("cannot create a network namespace (needs root or CAP_SYS_ADMIN): ") +
                      std::strerror(errno);
            return;
        }
        for (const auto& link : links) {
            problem = RunIp(link);
            if (!problem.empty()) return;
        }
        body();
    }).join();
    return problem;
}

std::vector<std::string> Veth(const std::string& name, const std::string& mac, const std::string& peer,
                              const std::string& peerMac) {
    return {"link", "add", name, "address", mac, "type", "veth", "peer", "name", peer, "address", peerMac};
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

class NetworkNamespaceAdapters : public ::testing::Test {
protected:
    void SetUp() override {
        // Device-backed Ethernet, one with a driver and one with an alias, and Wi-Fi.
        tests::AddSysfsLink(tree, {.name = "eth0", .pciSlot = "0000:00:1f.6", .driver = "e1000e"});
        tests::AddSysfsLink(tree, {.name = "eth1", .pciSlot = "0000:00:1c.0", .alias = "Rear port"});
        tests::AddSysfsLink(tree, {.name = "wlan0", .pciSlot = "0000:03:00.0", .alias = "Living room Wi-Fi", .wireless = true});
        tests::AddSysfsLink(tree, {.name = "vz0"});
        tests::AddSysfsLink(tree, {.name = "br0"});
        // An alias longer than the record holds, in two-byte characters.
        tests::AddSysfsLink(tree, {.name = "pe1", .alias = Repeat("\u00e9", 140)});
        // lo even sits where hardware would, and still its link type decides.
        tests::AddSysfsLink(tree, {.name = "lo", .pciSlot = "0000:00:1f.0"});

        platform::SystemFacilities::SetNetworkAdaptersForTests(
            std::make_shared<platform::linux_backend::IfAddrsNetworkAdapters>(tree.Path("sys")));
    }
    void TearDown() override {
        platform::SystemFacilities::SetNetworkAdaptersForTests(nullptr);
    }

    // Links made in this order; vz0 comes first so that index order matters.
    const std::vector<std::vector<std::string>> links = {
        Veth("vz0", "02:00:00:00:00:01", "vz1", "02:00:00:00:00:02"),
        Veth("eth0", "02:00:00:00:00:10", "pe0", "02:00:00:00:00:11"),
        Veth("wlan0", "02:00:00:00:00:20", "pw0", "02:00:00:00:00:21"),
        Veth("eth1", "02:00:00:00:00:30", "pe1", "02:00:00:00:00:31"),
        {"link", "add", "br0", "address", "02:00:00:00:00:40", "type", "bridge"},
        {"address", "add", "192.0.2.10/24", "dev", "eth1"},
    };

    tests::DeviceFixtureTree tree;
    tests::LogCapture log;
};

}  // namespace

TEST_F(NetworkNamespaceAdapters, ListFollowsIndexOrderWithTypesFromSysfs) {
    std::vector<AdapterInfo> adapters;
    std::map<unsigned, std::string> byIndex;
    const auto problem = InPrivateNetwork(links, [&] {
        adapters = AdaptersHelper::GetAdapters();
        for (const auto& adapter : adapters) byIndex[if_nametoindex(adapter.Name.c_str())] = adapter.Name;
    });
    if (!problem.empty()) GTEST_SKIP() << problem;

    ASSERT_EQ(adapters.size(), 10u);  // lo and nine links
    std::vector<std::string> namesInIndexOrder;
    for (const auto& [index, name] : byIndex) namesInIndexOrder.push_back(name);
    std::vector<std::string> names;
    for (const auto& adapter : adapters) names.push_back(adapter.Name);
    EXPECT_EQ(names, namesInIndexOrder);
    EXPECT_EQ(names.front(), "lo");

    struct Expected {
        const char* type;
        std::string description;
        const char* mac;
        bool hasIp;
    };
    const std::map<std::string, Expected> expected = {
        {"vz0", {"Other/Unknown", "vz0", "02-00-00-00-00-01", false}},
        {"vz1", {"Other/Unknown", "vz1", "02-00-00-00-00-02", false}},
        {"eth0", {"Ethernet", "e1000e", "02-00-00-00-00-10", false}},
        {"pe0", {"Other/Unknown", "pe0", "02-00-00-00-00-11", false}},
        {"wlan0", {"Wifi", "Living room Wi-Fi", "02-00-00-00-00-20", false}},
        {"eth1", {"Ethernet", "Rear port", "02-00-00-00-00-30", true}},
        {"br0", {"Other/Unknown", "br0", "02-00-00-00-00-40", false}},
        // Cut to the record's 131 bytes, and back to a whole character: 130.
        {"pe1", {"Other/Unknown", Repeat("\u00e9", 65), "02-00-00-00-00-31", false}},
    };
    for (const auto& adapter : adapters) {
        if (adapter.Name == "lo") {
            EXPECT_EQ(adapter.Type, "Loopback");
            EXPECT_EQ(adapter.MAC, "00-00-00-00-00-00");
            continue;
        }
        const auto found = expected.find(adapter.Name);
        if (found == expected.end()) continue;  // the remaining peers
        EXPECT_EQ(adapter.Type, found->second.type) << adapter.Name;
        EXPECT_EQ(adapter.Description, found->second.description) << adapter.Name;
        EXPECT_EQ(adapter.MAC, found->second.mac) << adapter.Name;
        EXPECT_EQ(adapter.HasIP, found->second.hasIp) << adapter.Name;
    }
}

TEST_F(NetworkNamespaceAdapters, FirstMacsAreTheDeviceBackedOnes) {
    Text ethernet, wifi;
    const auto problem = InPrivateNetwork(links, [&] {
        ethernet = AdaptersHelper::GetFirstEthernetMacAddress();
        wifi = AdaptersHelper::GetFirstWifiMacAddress();
    });
    if (!problem.empty()) GTEST_SKIP() << problem;
    // eth0 has no address and still comes first; vz0, lo and br0 never count.
    EXPECT_EQ(ethernet, Text("02-00-00-00-00-10"));
    EXPECT_EQ(wifi, Text("02-00-00-00-00-20"));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(NetworkNamespaceAdapters, OnlyVirtualLinksAnswerNothing) {
    Text ethernet, wifi;
    const auto problem = InPrivateNetwork({links[0], links[4]}, [&] {
        ethernet = AdaptersHelper::GetFirstEthernetMacAddress();
        wifi = AdaptersHelper::GetFirstWifiMacAddress();
    });
    if (!problem.empty()) GTEST_SKIP() << problem;
    EXPECT_EQ(ethernet, std::nullopt);
    EXPECT_EQ(wifi, std::nullopt);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(NetworkNamespaceAdapters, TwoCallContract) {
    platform::linux_backend::IfAddrsNetworkAdapters backend(tree.Path("sys"));
    std::uint32_t first = 0, second = 0, needed = 0, filled = 0;
    std::vector<platform::IpAdapterInfo> records;
    const auto problem = InPrivateNetwork({links[1]}, [&] {  // lo, eth0, pe0
        needed = sizeof(platform::IpAdapterInfo);
        records.resize(1);
        first = backend.GetAdaptersInfo(records.data(), needed);
        records.resize(needed / sizeof(platform::IpAdapterInfo));
        filled = needed;
        second = backend.GetAdaptersInfo(records.data(), filled);
    });
    if (!problem.empty()) GTEST_SKIP() << problem;
    EXPECT_EQ(first, platform::ErrorBufferOverflow);
    EXPECT_EQ(needed, 3 * sizeof(platform::IpAdapterInfo));
    ASSERT_EQ(second, platform::ErrorSuccess);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Next, &records[1]);
    EXPECT_EQ(records[1].Next, &records[2]);
    EXPECT_EQ(records[2].Next, nullptr);
    EXPECT_STREQ(records[0].IpAddressList.IpAddress.String, "0.0.0.0");  // lo stays down here
}

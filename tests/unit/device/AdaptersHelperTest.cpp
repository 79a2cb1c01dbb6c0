#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system/SystemFacilities.h"
#include "services/device/AdaptersHelper.h"
#include "support/FakeAdapters.h"
#include "support/LogCapture.h"

using TessaryIPTV::JS::Common::AdaptersHelper;
using Text = std::optional<std::string>;
using namespace platform;

namespace {

class AdaptersHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SystemFacilities::SetNetworkAdaptersForTests(adapters);
    }
    void TearDown() override {
        platform::SystemFacilities::SetNetworkAdaptersForTests(nullptr);
    }

    std::shared_ptr<tests::FakeAdapters> adapters = std::make_shared<tests::FakeAdapters>();
    tests::LogCapture log;
};

}  // namespace

TEST_F(AdaptersHelperTest, RecordsBecomeEntriesInOrder) {
    adapters->adapters = {
        {.name = "lo", .type = IfTypeLoopback, .address = {0, 0, 0, 0, 0, 0}, .ipAddress = "127.0.0.1", .description = "lo"},
        {.name = "eth0", .type = IfTypeEthernet, .address = {0, 26, 43, 60, 77, 94}, .description = "e1000e"},
        {.name = "ppp0", .type = IfTypePpp, .address = {}, .ipAddress = "10.64.0.2"},
    };
    const auto list = AdaptersHelper::GetAdapters();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Type, "Loopback");
    EXPECT_TRUE(list[0].HasIP);
    EXPECT_EQ(list[1].Name, "eth0");
    EXPECT_EQ(list[1].Description, "e1000e");
    EXPECT_EQ(list[1].MAC, "00-1A-2B-3C-4D-5E");
    EXPECT_FALSE(list[1].HasIP);
    EXPECT_EQ(list[2].Type, "PPP");
    EXPECT_EQ(list[2].MAC, "");
    // More than one record: the first call asks for room, the second fills it.
    EXPECT_EQ(adapters->calls, 2);
}

TEST_F(AdaptersHelperTest, TypeNames) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {6, "Ethernet"}, {9, "Token Ring"}, {15, "FDDI"},         {23, "PPP"},          {24, "Loopback"},
        {28, "Slip"},    {71, "Wifi"},      {1, "Other/Unknown"}, {0, "Other/Unknown"}, {144, "Other/Unknown"},
    };
    for (const auto& [type, name] : cases) EXPECT_EQ(AdaptersHelper::TypeName(type), name) << type;
}

TEST_F(AdaptersHelperTest, HasIpOnlyForAnAddressOtherThanZeros) {
    adapters->adapters = {{.name = "a", .ipAddress = "0.0.0.0"}, {.name = "b", .ipAddress = "192.168.1.20"}};
    const auto list = AdaptersHelper::GetAdapters();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].HasIP);
    EXPECT_TRUE(list[1].HasIP);
}

TEST_F(AdaptersHelperTest, FirstMacOfEachKindSkipsVirtualNames) {
    adapters->adapters = {
        {.name = "Virtual WiFi", .type = IfTypeWifi, .address = {1, 1, 1, 1, 1, 1}},
        {.name = "  my VIRTUAL link  ", .type = IfTypeWifi, .address = {2, 2, 2, 2, 2, 2}},
        {.name = "wlan0", .type = IfTypeWifi, .address = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}},
        {.name = "vEthernet (virtual)", .type = IfTypeEthernet, .address = {3, 3, 3, 3, 3, 3}},
        {.name = "eth0", .type = IfTypeEthernet, .address = {4, 5, 6, 7, 8, 9}, .description = "virtual switch port"},
        {.name = "eth1", .type = IfTypeEthernet, .address = {9, 9, 9, 9, 9, 9}},
    };
    EXPECT_EQ(AdaptersHelper::GetFirstWifiMacAddress(), Text("AA-BB-CC-DD-EE-FF"));
    EXPECT_EQ(AdaptersHelper::GetFirstEthernetMacAddress(), Text("04-05-06-07-08-09"));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(AdaptersHelperTest, KindsNeverCrossAndNoneAnswersNull) {
    adapters->adapters = {
        {.name = "lo", .type = IfTypeLoopback, .address = {0, 0, 0, 0, 0, 0}},
        {.name = "veth0", .type = IfTypeOther, .address = {2, 0, 0, 0, 0, 1}},
        {.name = "tr0", .type = 9, .address = {2, 0, 0, 0, 0, 2}},
    };
    EXPECT_EQ(AdaptersHelper::GetFirstEthernetMacAddress(), std::nullopt);
    EXPECT_EQ(AdaptersHelper::GetFirstWifiMacAddress(), std::nullopt);

    adapters->adapters = {{.name = "eth0", .type = IfTypeEthernet, .address = {1, 2, 3, 4, 5, 6}}};
    EXPECT_EQ(AdaptersHelper::GetFirstWifiMacAddress(), std::nullopt);
    adapters->adapters = {{.name = "wlan0", .type = IfTypeWifi, .address = {1, 2, 3, 4, 5, 6}}};
    EXPECT_EQ(AdaptersHelper::GetFirstEthernetMacAddress(), std::nullopt);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(AdaptersHelperTest, EthernetWithoutAddressAnswersEmptyMac) {
    adapters->adapters = {
        {.name = "eth0", .type = IfTypeEthernet, .address = {}},
        {.name = "eth1", .type = IfTypeEthernet, .address = {1, 2, 3, 4, 5, 6}},
    };
    EXPECT_EQ(AdaptersHelper::GetFirstEthernetMacAddress(), Text(""));
}

TEST_F(AdaptersHelperTest, AddressLengthBeyondTheRecordIsCut) {
    adapters->adapters = {{.name = "ib0", .address = {1, 2, 3, 4, 5, 6, 7, 8}}};
    const auto list = AdaptersHelper::GetAdapters();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].MAC, "01-02-03-04-05-06-07-08");
}

TEST_F(AdaptersHelperTest, FailureCodesAreReportedAfterAtMostTwoCalls) {
    struct Case {
        std::vector<std::uint32_t> codes;
        const char* message;
    };
    const Case cases[] = {
        {{ErrorBufferOverflow, 5}, "GetAdaptersInfo failed: 5"},
        {{ErrorBufferOverflow, ErrorBufferOverflow}, "GetAdaptersInfo failed: 111"},
        {{87}, "GetAdaptersInfo failed: 87"},
    };
    adapters->adapters = {{.name = "eth0", .address = {1, 2, 3, 4, 5, 6}}};
    for (const auto& c : cases) {
        adapters->codes.assign(c.codes.begin(), c.codes.end());
        adapters->calls = 0;
        log.Clear();
        EXPECT_EQ(AdaptersHelper::GetFirstEthernetMacAddress(), std::nullopt);
        EXPECT_EQ(adapters->calls, static_cast<int>(c.codes.size()));
        EXPECT_EQ(log.Texts(), std::vector<std::string>{std::string("Error in GetFirstEthernetMacAddress Ex: ") + c.message});
    }
    adapters->codes = {ErrorNoData};
    log.Clear();
    EXPECT_EQ(AdaptersHelper::GetFirstWifiMacAddress(), std::nullopt);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Error in GetFirstWifiMacAddress Ex: GetAdaptersInfo failed: 232"});
}

TEST_F(AdaptersHelperTest, GetAdaptersRaisesTheFailure) {
    adapters->codes = {31};
    EXPECT_THROW(
        {
            try {
                AdaptersHelper::GetAdapters();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "GetAdaptersInfo failed: 31");
                throw;
            }
        },
        std::runtime_error);
}

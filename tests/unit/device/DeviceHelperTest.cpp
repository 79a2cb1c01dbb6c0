#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/device/DeviceHelper.h"
#include "support/DeviceHelperTestAccess.h"
#include "support/FakeApiInformation.h"
#include "support/LogCapture.h"

using TessaryIPTV::JS::Common::DeviceHelper;
using TessaryIPTV::JS::Common::DeviceHelperTestAccess;
using Text = std::optional<std::string>;

TEST(DeviceHelper, FamilyTestsCompareExactly) {
    struct Case {
        const char* family;
        bool xbox, mobile, desktop;
    };
    const Case cases[] = {
        {"Windows.Xbox", true, false, false},   {"windows.xbox", false, false, false},
        {"Windows.Mobile", false, true, false}, {"Windows.Desktop", false, false, true},
        {"Linux.Desktop", false, false, false}, {"", false, false, false},
    };
    for (const auto& c : cases) {
        tests::DeviceFacilitiesOverride facilities(c.family);
        EXPECT_EQ(DeviceHelper::GetDeviceFamily(), c.family);
        EXPECT_EQ(DeviceHelper::IsXbox(), c.xbox) << c.family;
        EXPECT_EQ(DeviceHelper::IsMobile(), c.mobile) << c.family;
        EXPECT_EQ(DeviceHelper::IsDesktop(), c.desktop) << c.family;
    }
}

TEST(DeviceHelper, FamilyIsReadOnceAndKept) {
    tests::DeviceFacilitiesOverride facilities("Windows.Xbox");
    facilities.device->family = "Windows.Desktop";
    EXPECT_TRUE(DeviceHelper::IsXbox());
    EXPECT_EQ(DeviceHelper::GetDeviceFamily(), "Windows.Xbox");
}

TEST(DeviceHelper, FormattedBuildVersionDecodesFourFields) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"2814749767565313", "10.0.7.1"},  // 10 * 2^48 + 7 * 2^16 + 1
        {"1688854155231232", "6.1.0.0"},   // kernel 6.1.0 as the platform packs it
        {"0", "0.0.0.0"},
        {"18446744073709551615", "65535.65535.65535.65535"},
        {"", "0.0.0.0"},
        {"abc", "0.0.0.0"},
        {"-1", "0.0.0.0"},
        {"12a", "0.0.0.0"},
        {"18446744073709551616", "0.0.0.0"},  // above 64 bits
    };
    tests::DeviceFacilitiesOverride facilities;
    for (const auto& c : cases) {
        facilities.device->familyVersion = c.text;
        EXPECT_EQ(DeviceHelper::GetFormattedBuildVersion(), c.expected) << '"' << c.text << '"';
    }
}

TEST(DeviceHelper, UnreadableBuildVersionIsLogged) {
    tests::DeviceFacilitiesOverride facilities;
    facilities.device->familyVersion = "not a number";
    tests::LogCapture log;
    EXPECT_EQ(DeviceHelper::GetFormattedBuildVersion(), "0.0.0.0");
    const auto lines = log.Texts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].starts_with("Error in GetFormattedBuildVersion Ex: ")) << lines[0];
}

TEST(DeviceHelper, DeviceIdIsLowerCaseGuidText) {
    tests::DeviceFacilitiesOverride facilities;
    facilities.device->deviceId = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                   0x08, 0x09, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    EXPECT_EQ(DeviceHelper::GetDeviceID(), Text("00010203-0405-0607-0809-aabbccddeeff"));
}

TEST(DeviceHelper, DeviceFactsAnswerNoneOnFailure) {
    tests::DeviceFacilitiesOverride facilities;
    facilities.device->failDeviceId = true;
    facilities.device->failFriendlyName = true;
    facilities.device->manufacturer = "Tessary Labs";
    tests::LogCapture log;
    EXPECT_EQ(DeviceHelper::GetDeviceID(), std::nullopt);
    EXPECT_EQ(DeviceHelper::GetDeviceFriendlyName(), std::nullopt);
    EXPECT_EQ(DeviceHelper::GetDeviceManufacturer(), Text("Tessary Labs"));
    EXPECT_EQ(DeviceHelper::GetDeviceSku(), Text(""));
    const auto lines = log.Texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("Error in GetDeviceID Ex: no device ID")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Error in GetDeviceFriendlyName Ex: ")) << lines[1];
}

TEST(DeviceHelper, HardwareIdIsBase64OfTheTokenReadOnce) {
    tests::DeviceFacilitiesOverride facilities;
    facilities.device->token = {0xFB, 0xFF, 0x00, 0x10};
    EXPECT_EQ(DeviceHelper::GetHardwareId(), Text("+/8AEA=="));
    facilities.device->token = {0x01};
    EXPECT_EQ(DeviceHelper::GetHardwareId(), Text("+/8AEA=="));
    EXPECT_EQ(facilities.device->tokenReads, 1);
}

TEST(DeviceHelper, HardwareIdWithoutTheTokenTypeIsTheDeviceId) {
    tests::DeviceFacilitiesOverride facilities;
    tests::FakeApiInformationScope withoutTheTokenType;
    facilities.device->deviceId[15] = 0x42;
    EXPECT_EQ(DeviceHelper::GetHardwareId(), DeviceHelper::GetDeviceID());
    EXPECT_EQ(facilities.device->tokenReads, 0);
}

TEST(DeviceHelper, UnavailableTokenAnswersNoneAndIsAskedAgain) {
    tests::DeviceFacilitiesOverride facilities;
    facilities.device->failToken = true;
    tests::LogCapture log;
    EXPECT_EQ(DeviceHelper::GetHardwareId(), std::nullopt);
    const auto lines = log.Texts();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Error in GetHardwareId Ex: no machine ID");

    facilities.device->failToken = false;
    facilities.device->token = {0x61};
    EXPECT_EQ(DeviceHelper::GetHardwareId(), Text("YQ=="));
    EXPECT_EQ(facilities.device->tokenReads, 2);
}

TEST(DeviceHelper, NoneDeviceIdIsNotKept) {
    tests::DeviceFacilitiesOverride facilities;
    tests::FakeApiInformationScope withoutTheTokenType;
    facilities.device->failDeviceId = true;
    EXPECT_EQ(DeviceHelper::GetHardwareId(), std::nullopt);
    facilities.device->failDeviceId = false;
    EXPECT_EQ(DeviceHelper::GetHardwareId(), Text("00000000-0000-0000-0000-000000000000"));
}

TEST(DeviceHelper, ConcurrentFirstCallsAgree) {
    tests::DeviceFacilitiesOverride facilities;
    facilities.device->token = {1, 2, 3};
    std::vector<Text> answers(8);
    std::vector<std::thread> threads;
    for (auto& answer : answers) threads.emplace_back([&answer] { answer = DeviceHelper::GetHardwareId(); });
    for (auto& thread : threads) thread.join();
    for (const auto& answer : answers) EXPECT_EQ(answer, Text("AQID"));
}

TEST(DeviceHelper, LowMemoryLimits) {
    struct Case {
        std::uint64_t limit;
        bool low;
    };
    const Case cases[] = {{0, false}, {1, true}, {419430400, true}, {419430401, false}, {8ull << 30, false}};
    tests::DeviceFacilitiesOverride facilities;
    for (const auto& c : cases) {
        facilities.memory->limit = c.limit;
        EXPECT_EQ(DeviceHelper::IsLowMemoryDevice(), c.low) << c.limit;
    }
}

TEST(DeviceHelper, PackageFactsComeFromTheBuild) {
    EXPECT_EQ(DeviceHelper::GetFormattedAppVersion(), "1.0.0.0");
#if defined(__x86_64__)
    EXPECT_EQ(DeviceHelper::GetFormattedArchitecture(), "X64");
#elif defined(__aarch64__)
    EXPECT_EQ(DeviceHelper::GetFormattedArchitecture(), "Arm64");
#endif
    EXPECT_FALSE(DeviceHelper::IsAppBackButtonVisible());
}

TEST(DeviceHelper, AppInfoHasTenLabelledLinesAndFillsTheCache) {
    tests::DeviceFacilitiesOverride facilities("Windows.Xbox");
    facilities.device->family = "Later.Family";  // the first line reads the family again
    facilities.device->familyVersion = "2814749767565313";
    facilities.device->manufacturer = "Tessary Labs";
    facilities.device->productName = "Box One";
    facilities.device->failFriendlyName = true;
    facilities.device->deviceId[0] = 0xAB;
    facilities.device->token = {0x61, 0x62};

    const auto lines = DeviceHelperTestAccess::AppInfoLines();
    const std::vector<std::string> expected = {
        "Platforrm=Later.Family",
        "Platforrm Build=10.0.7.1",
        "SystemArchitecture=" + DeviceHelper::GetFormattedArchitecture(),
        "ApplicationName=Tessary IPTV",
        "ApplicationVersion=1.0.0.0",
        "DeviceManufacturer=Tessary Labs",
        "DeviceModel=Box One",
        "FriendlyName=",
        "DeviceID=ab000000-0000-0000-0000-000000000000",
        "HardwareId=YWI=",
    };
    EXPECT_EQ(lines, expected);

    DeviceHelper::LogAppInfo();
    EXPECT_EQ(DeviceHelper::GetHardwareId(), Text("YWI="));
    EXPECT_EQ(facilities.device->tokenReads, 1);
}

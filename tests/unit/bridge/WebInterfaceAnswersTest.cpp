// The at-once answers, the values the script leaves with the object, and the queued page
// requests and readiness.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "WebInterfaceFixture.h"
#include "platform/crypto/Crypto.h"
#include "platform/system/SystemFacilities.h"
#include "services/device/DeviceHelper.h"
#include "support/DeviceHelperTestAccess.h"
#include "support/FakeAdapters.h"
#include "support/LogCapture.h"

namespace tests {
namespace {

using TessaryIPTV::JS::JSWebInterface;
using Text = std::optional<std::string>;

// These calls answer or return directly, without the dispatcher. The two checks at the end cover
// all of them together: nothing waits in the queue and nothing was sent to the web view.
TEST_F(WebInterfaceTest, FixedAnswersAndNoOpsQueueNothing) {
    EXPECT_EQ(bridge->getPlayerType(), "VLC");
    EXPECT_TRUE(bridge->hasStorageAccessPermission());
    EXPECT_EQ(bridge->getIsOfficial(), 1);
    EXPECT_EQ(bridge->getSDKVersionValue(), 0);
    EXPECT_EQ(bridge->hasRemoteControl(), 0);
    EXPECT_EQ(bridge->isTouchSupported(), 0);
    // A text that would end a script string and start a call. It must not reach the web view in
    // any form.
    bridge->logMessage("'); alert(1); //");
    bridge->logMessage(std::nullopt);
    bridge->openDeviceSettings();
    bridge->requestStorageAccessPermission();
    EXPECT_EQ(dispatcher.Pending(), 0u);
    EXPECT_TRUE(web->Calls().empty());
}

// A pull empties the slot, so the second pull in each row gives "". That also lets the rows share
// one bridge without affecting each other.
TEST_F(WebInterfaceTest, StartupSlotHandsOutEachValueOnce) {
    struct Case {
        const char* label;
        Text set;
        std::string firstPull;
    };
    // Only the exact lower-case text "null" counts as none; "NULL" is kept as a normal text. The
    // last row holds a quote, a backslash and a line separator, and they come back without
    // escaping.
    const Case cases[] = {
        {"text", "abc", "abc"},
        {"the text null", "null", ""},
        {"none", std::nullopt, ""},
        {"empty", "", ""},
        {"NULL is a text", "NULL", "NULL"},
        {"hostile", "'\\\u2028", "'\\\u2028"},
    };
    EXPECT_EQ(bridge->pullPendingStartupJson(), "") << "right after creation";
    for (const auto& c : cases) {
        bridge->setPendingStartupJson(c.set);
        EXPECT_EQ(bridge->pullPendingStartupJson(), c.firstPull) << c.label;
        EXPECT_EQ(bridge->pullPendingStartupJson(), "") << c.label << ", second pull";
    }
}

TEST_F(WebInterfaceTest, KeyCodeAndPathsAreKeptAsGiven) {
    EXPECT_EQ(bridge->getLastKeyCode(), 0);
    // Negative codes and both ends of the int32 range are stored too; the setter does no range
    // check.
    for (const std::int32_t code : {13, -1, INT32_MIN, INT32_MAX}) {
        bridge->setLastKeyCode(code);
        EXPECT_EQ(bridge->getLastKeyCode(), code);
    }
    // The path setters take their argument unchanged, the text "null" included.
    bridge->setTempRecordingsPath("null");
    bridge->setPublicRecordingsPath("/p/Recordings");
    bridge->setPublicBackupsPath(std::nullopt);
    EXPECT_EQ(bridge->TempRecordingsPath(), Text("null"));
    EXPECT_EQ(bridge->PublicRecordingsPath(), Text("/p/Recordings"));
    EXPECT_EQ(bridge->PublicBackupsPath(), std::nullopt);
    EXPECT_EQ(dispatcher.Pending(), 0u);
}

// --- Device answers over fake adapters and device facts ---------------------------------------

class DeviceAnswersTest : public WebInterfaceTest {
protected:
    // The adapters are installed statically, for the whole process. The token is set before Reset,
    // and a test that changes the token's behaviour calls Reset again.
    DeviceAnswersTest() : adapters(std::make_shared<FakeAdapters>()) {
        platform::SystemFacilities::SetNetworkAdaptersForTests(adapters);
        facilities.device->token = {1, 2, 3, 4};
        TessaryIPTV::JS::Common::DeviceHelperTestAccess::Reset();
    }
    // Takes the fake adapters out again, so that tests outside this class do not see them.
    ~DeviceAnswersTest() override { platform::SystemFacilities::SetNetworkAdaptersForTests(nullptr); }

    DeviceFacilitiesOverride facilities;
    std::shared_ptr<FakeAdapters> adapters;
};

TEST_F(DeviceAnswersTest, MacAnswersAndDeviceIdFollowTheFirstAdapters) {
    struct Case {
        const char* label;
        std::vector<FakeAdapter> adapters;
        std::string ethernet;  // "" stands for none
        std::string wifi;
        // True when the device ID is the Ethernet address; otherwise it is the digest of the
        // hardware token.
        bool idIsEthernet;
    };
    const std::vector<std::uint8_t> mac1 = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
    const std::vector<std::uint8_t> mac2 = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x0F};
    const Case cases[] = {
        {"Ethernet and Wi-Fi", {{"eth0", platform::IfTypeEthernet, mac1}, {"wlan0", platform::IfTypeWifi, mac2}},
         "001A2B3C4D5E", "AABBCCDDEE0F", true},
        {"Wi-Fi only", {{"wlan0", platform::IfTypeWifi, mac2}}, "", "AABBCCDDEE0F", false},
        {"an Ethernet adapter without address", {{"eth0", platform::IfTypeEthernet, {}}}, "", "", false},
        {"no adapter at all", {}, "", "", false},
    };
    // Rebuilds the fallback ID from the same four bytes the fixture put in the token: their Base64
    // text is "AQIDBA==", and the ID is the MD5 of that text, not of the raw bytes. The length 4
    // is passed so that the string is built by count.
    const auto digest = platform::Md5(platform::Base64Encode(std::string("\x01\x02\x03\x04", 4)));
    const std::string hardwareDigest = platform::HexUpper(digest);
    for (const auto& c : cases) {
        // The fake is shared with the installed facility, so changing its list is enough to change
        // what the bridge sees.
        adapters->adapters = c.adapters;
        // None and "" are treated alike here. An address is written as two upper-case hex digits
        // per byte without separators, so the leading 0x00 stays as "00".
        EXPECT_EQ(bridge->getDeviceEthernetMACAdress().value_or(""), c.ethernet) << c.label;
        EXPECT_EQ(bridge->getDeviceWifiMACAdress().value_or(""), c.wifi) << c.label;
        const std::string id = bridge->getDeviceID();
        // A Wi-Fi address alone does not become the ID: the "Wi-Fi only" row expects the hardware
        // digest.
        EXPECT_EQ(id, c.idIsEthernet ? c.ethernet : hardwareDigest) << c.label;
        EXPECT_EQ(bridge->getDeviceID(), id) << c.label << ": stable across calls";
    }
    EXPECT_EQ(hardwareDigest.size(), 32u);
}

TEST_F(DeviceAnswersTest, DeviceIdFailsWithoutEthernetAndHardwareId) {
    // With the token failing and no adapters set up, both sources of an ID are gone. The call then
    // throws instead of returning an empty or made-up ID.
    facilities.device->failToken = true;
    TessaryIPTV::JS::Common::DeviceHelperTestAccess::Reset();
    EXPECT_THROW(bridge->getDeviceID(), std::exception);
}

TEST_F(DeviceAnswersTest, VersionsNameAndFamily) {
    facilities.device->manufacturer = "Maker";
    facilities.device->productName = "Box";
    EXPECT_EQ(bridge->getDeviceName(), "Maker-Box");
    facilities.device->familyVersion = std::to_string((10ull << 48) | (2ull << 32) | (3ull << 16) | 4ull);
    EXPECT_EQ(bridge->getOSVersion(), "Windows.Desktop-10.2.3.4");
    EXPECT_EQ(JSWebInterface::getSDKVersion(), "10.2.3.4");
    // Read afresh: a changed family shows at once, and a long text is cut to 48 characters.
    facilities.device->family = std::string(45, 'F');
    // The full text would be 45 + 1 + 8 = 54 characters. Cut to 48 it keeps the family, the dash
    // and only "10" of the version.
    EXPECT_EQ(bridge->getOSVersion(), std::string(45, 'F') + "-10");
    EXPECT_EQ(bridge->getIsXBox(), 0);
}

TEST(WebInterfaceConsole, IsXBoxFollowsTheDeviceFamily) {
    ManualDispatcher dispatcher;
    FakeHostPage page(dispatcher);
    // Set before the bridge is created and in force until the test ends, so the answer is read
    // under the console family.
    DeviceFacilitiesOverride console("Windows.Xbox");
    auto bridge = std::make_shared<JSWebInterface>(&page, std::make_shared<FakeWebView>(dispatcher));
    EXPECT_EQ(bridge->getIsXBox(), 1);
}

// --- Readiness and page requests ------------------------------------------------------------

TEST_F(WebInterfaceTest, ReadinessIsSetAtOnceAndTheHostCalledFromTheQueue) {
    EXPECT_FALSE(bridge->isAppLoaded());
    // The argument has no influence on readiness: the text "null" here and none further down have
    // the same effect.
    bridge->onAppLoaded("null");
    EXPECT_TRUE(bridge->isAppLoaded()) << "already while the host's half is queued";
    // The flag is set in the call itself, while the host page hears of it only when the dispatcher
    // runs.
    EXPECT_EQ(page.appLoadedCalls, 0);
    dispatcher.RunAll();
    EXPECT_EQ(page.appLoadedCalls, 1);
    bridge->onAppLoaded(std::nullopt);
    dispatcher.RunAll();
    EXPECT_EQ(page.appLoadedCalls, 2) << "a second call runs both halves again";
    EXPECT_TRUE(bridge->isAppLoaded());
}

TEST_F(WebInterfaceTest, PageRequestsApplyTheNullRuleAndRunQueued) {
    // Shaped to break out of a script string. The page must receive it unchanged, since these
    // requests pass it as a plain value.
    const std::string hostile = "red'); Main.onFileSelected('x";
    // The null rule applies to each argument by itself, so one may be none while the other is
    // kept. An empty text is not none and arrives as "".
    bridge->setBackground("null", "Ocean");
    bridge->setBackground("#112233", "null");
    bridge->setBackground(hostile, "");
    bridge->openFileSelector("null", 1);
    bridge->openFileSelector(hostile, -7);
    EXPECT_TRUE(page.backgrounds.empty());
    EXPECT_TRUE(page.fileSelectors.empty());
    dispatcher.RunAll();
    using Background = FakeHostPage::Background;
    using FileSelector = FakeHostPage::FileSelector;
    // The requests arrive in the order they were made, and the number of openFileSelector is
    // passed on unchecked, negative values included.
    EXPECT_EQ(page.backgrounds, (std::vector<Background>{{std::nullopt, "Ocean"}, {"#112233", std::nullopt}, {hostile, ""}}));
    EXPECT_EQ(page.fileSelectors, (std::vector<FileSelector>{{std::nullopt, 1}, {hostile, -7}}));
}

// The page here offers only a dispatcher and is no host activity. Page requests are then dropped
// before anything is queued, whereas onAppLoaded still queues the host's half.
TEST(WebInterfacePlainPage, PageRequestsQueueNothingAndReadinessLogsItsFailure) {
    ManualDispatcher dispatcher;
    PlainPage page(dispatcher);
    auto bridge = std::make_shared<JSWebInterface>(&page, std::make_shared<FakeWebView>(dispatcher));
    LogCapture log(/*debug=*/true);
    bridge->setBackground("#fff", "x");
    bridge->openFileSelector("t", 1);
    EXPECT_EQ(dispatcher.Pending(), 0u);
    bridge->onAppLoaded("x");
    // The flag is set before the host's half runs, so its later failure does not take readiness
    // back.
    EXPECT_TRUE(bridge->isAppLoaded());
    dispatcher.RunAll();
    // The failure stays inside the queued work: RunAll returns normally and one log line is all
    // that remains of it.
    EXPECT_EQ(log.Count("Error in onAppLoadedInternal"), 1u);
}

}  // namespace
}  // namespace tests

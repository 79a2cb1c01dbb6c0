// The script objects as the web view layer sees them: descriptions taken from the signatures,
// calls by name with typed values, and calls on released or unknown objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WebInterfaceFixture.h"
#include "bridge/ScriptObjects.h"
#include "platform/web/ScriptObjectTable.h"
#include "support/PlatformError.h"

namespace tests {
namespace {

using platform::ScriptType;
using platform::ScriptValue;
using namespace TessaryIPTV::JS;

// Keeps the order of the description, so a comparison with a list also checks the position of each
// method.
std::vector<std::string> Names(const platform::ScriptObjectDescription& description) {
    std::vector<std::string> names;
    for (const auto& method : description.methods) names.push_back(method.name);
    return names;
}

// The description is taken without creating a web-interface object. The whole ordered list is
// compared, so adding, renaming, removing or moving a method fails here.
TEST(ScriptDescriptions, WebInterfaceInSlotOrderWithItsTypes) {
    const auto& description = ScriptObjects::WebInterfaceMethods().Description();
    // Script calls by these exact names, so their spelling is part of the contract. The order is
    // not quite alphabetical: readTextFileAsync stands before readTextFile.
    const std::vector<std::string> slots = {
        "getBackupsFiles", "getDeviceEthernetMACAdress", "getDeviceHardwareID", "getDeviceID", "getDeviceName",
        "getDeviceWifiMACAdress", "getHomeMigrationStatus", "getIsOfficial", "getIsXBox", "getLastKeyCode",
        "getOSVersion", "getPlayerType", "getRecordedFiles", "getSDKVersionValue", "hasRemoteControl",
        "hasStorageAccessPermission", "indicateKeyPressed", "isAppLoaded", "isTouchSupported", "logMessage",
        "onAppLoaded", "onReminderItemsChanged", "onSynchronizeJSEndPoints", "onSynchronizeJSTime",
        "openDeviceSettings", "openFileSelector", "pullPendingStartupJson", "readBackupFile", "readTextFileAsync",
        "readTextFile", "reloadApp", "removeFile", "requestStorageAccessPermission", "setBackground",
        "setLastKeyCode", "setPendingStartupJson", "setPublicBackupsPath", "setPublicRecordingsPath",
        "setTempRecordingsPath", "synchronizeAppSettings", "terminateApp", "writeBackupFile"};
    EXPECT_EQ(Names(description), slots);
    EXPECT_EQ(description.Find("getSDKVersion"), nullptr) << "static, not on the object";

    struct Case {
        const char* name;
        std::vector<ScriptType> parameters;
        ScriptType result;
    };
    // A sample that covers each result type this object uses in the table (Text, Int32, Bool and
    // Void) and parameter lists of none, one and two entries.
    const Case cases[] = {
        {"getDeviceEthernetMACAdress", {}, ScriptType::Text},
        {"getHomeMigrationStatus", {}, ScriptType::Int32},
        {"hasStorageAccessPermission", {}, ScriptType::Bool},
        {"onSynchronizeJSTime", {ScriptType::Int64}, ScriptType::Void},
        {"openFileSelector", {ScriptType::Text, ScriptType::Int32}, ScriptType::Void},
        {"synchronizeAppSettings", {ScriptType::Text, ScriptType::Bool}, ScriptType::Void},
        {"writeBackupFile", {ScriptType::Text, ScriptType::Text}, ScriptType::Text},
        {"readTextFileAsync", {ScriptType::Text, ScriptType::Text}, ScriptType::Void},
    };
    for (const auto& c : cases) {
        const auto* method = description.Find(c.name);
        // An ASSERT, because the next lines dereference the pointer; an EXPECT would go on and
        // crash on a missing name.
        ASSERT_NE(method, nullptr) << c.name;
        EXPECT_EQ(method->parameters, c.parameters) << c.name;
        EXPECT_EQ(method->result, c.result) << c.name;
    }
}

// The order matters here as well: the contract's methods come first and
// refreshCastDevicesInternal, which belongs to the class, is last.
TEST(ScriptDescriptions, PlayerContractThenTheClassOperation) {
    const auto& description = ScriptObjects::PlayerMethods().Description();
    const std::vector<std::string> contract = {
        "onAppLoaded", "setTempRecordingsPath", "setPublicRecordingsPath", "stopAndDeAttach", "resumeAndAttach",
        "releaseResources", "setDisplayRect", "showPlayerBackground", "play", "startRecording", "stopRecording",
        "stop", "pause", "resume", "seek", "switchAudioTrack", "switchSubtitleTrack", "setActiveCastDevice",
        "refreshCastDevices", "getVideoWidth", "getVideoHeight", "getDurationMS", "getCurrentTimeMS",
        "getAudioTracks", "getVideoTracks", "getSubtitleTracks", "getCastDevices", "getCastDeviceName",
        "setSoundLevelRatio", "showPlayerUI", "refreshCastDevicesInternal"};
    EXPECT_EQ(Names(description), contract);
    struct Case {
        const char* name;
        std::vector<ScriptType> parameters;
        ScriptType result;
    };
    // The numeric widths differ on purpose in the rows: a width is UInt32, a duration in
    // milliseconds Int64, a sound level Float and a rectangle four Doubles. A changed C++
    // signature shows up here as a changed script type.
    const Case cases[] = {
        {"setDisplayRect",
         {ScriptType::Double, ScriptType::Double, ScriptType::Double, ScriptType::Double, ScriptType::Bool},
         ScriptType::Void},
        {"play", {ScriptType::Text, ScriptType::Int32}, ScriptType::Void},
        {"setActiveCastDevice", {ScriptType::Text}, ScriptType::Bool},
        {"getVideoWidth", {}, ScriptType::UInt32},
        {"getDurationMS", {}, ScriptType::Int64},
        {"getAudioTracks", {}, ScriptType::Text},
        {"setSoundLevelRatio", {ScriptType::Float}, ScriptType::Void},
    };
    for (const auto& c : cases) {
        const auto* method = description.Find(c.name);
        ASSERT_NE(method, nullptr) << c.name;
        EXPECT_EQ(method->parameters, c.parameters) << c.name;
        EXPECT_EQ(method->result, c.result) << c.name;
    }
}

// Goes the whole way from a name in the table to a method of the live bridge and back to a typed
// value. The fixture's bridge keeps the state between the calls, so what one call sets the next
// can read.
TEST_F(WebInterfaceTest, CallsByNameConvertTypedValues) {
    platform::ScriptObjectTable table;
    table.Add("WebInterface", ScriptObjects::ForWebInterface(bridge));
    // A void method answers with a default-constructed ScriptValue. The argument is written as
    // std::int32_t so that it selects exactly the alternative the parameter declares.
    EXPECT_EQ(table.Call("WebInterface", "setLastKeyCode", {std::int32_t{38}}), ScriptValue());
    EXPECT_EQ(table.Call("WebInterface", "getLastKeyCode", {}), ScriptValue(std::int32_t{38}));
    EXPECT_EQ(table.Call("WebInterface", "getPlayerType", {}), ScriptValue(std::string("VLC")));
    EXPECT_EQ(table.Call("WebInterface", "hasStorageAccessPermission", {}), ScriptValue(true));
    // A script null arrives as the text "null", which the object's rule turns into none.
    table.Call("WebInterface", "setPendingStartupJson", {std::string("null")});
    // Had the text "null" been stored as it came, this pull would return "null" instead of the
    // empty text.
    EXPECT_EQ(table.Call("WebInterface", "pullPendingStartupJson", {}), ScriptValue(std::string()));
    // A text result of none reaches script as "".
    EXPECT_EQ(table.Describe("WebInterface").Find("getDeviceHardwareID")->result, ScriptType::Text);
}

// A call has to match the description exactly in count and types. It is checked before the method
// runs, so a rejected call leaves no trace in the bridge or in the queue.
TEST_F(WebInterfaceTest, MismatchedCallsFailAndCallNothing) {
    platform::ScriptObjectTable table;
    table.Add("WebInterface", ScriptObjects::ForWebInterface(bridge));
    struct Case {
        const char* label;
        const char* method;
        std::vector<ScriptValue> arguments;
    };
    // The table does not convert: turning script arguments into the declared types is done
    // beforehand. So an int64 5 is refused for an int32 parameter although the number would fit,
    // and the text "5" is not read as a number.
    const Case cases[] = {
        {"too few", "setLastKeyCode", {}},
        {"too many", "setLastKeyCode", {std::int32_t{1}, std::int32_t{2}}},
        {"wrong type", "setLastKeyCode", {std::string("5")}},
        {"int64 for int32", "setLastKeyCode", {std::int64_t{5}}},
        {"second argument wrong", "openFileSelector", {std::string("t"), 1.5}},
    };
    for (const auto& c : cases) EXPECT_THROW(table.Call("WebInterface", c.method, c.arguments), std::invalid_argument) << c.label;
    // The key code starts at 0, and the rejected calls carried 1 and 5, so a 0 here shows that
    // none of them reached the setter.
    EXPECT_EQ(bridge->getLastKeyCode(), 0);
    EXPECT_EQ(dispatcher.Pending(), 0u) << "openFileSelector queued nothing";
    // An unknown method is a platform error of kind NotFound, unlike the std::invalid_argument for
    // wrong arguments. The static operation is treated like a name that does not exist.
    ExpectPlatformError(platform::ErrorKind::NotFound, [&] { table.Call("WebInterface", "getSDKVersion", {}); },
                        "the static operation");
    ExpectPlatformError(platform::ErrorKind::NotFound, [&] { table.Call("WebInterface", "nope", {}); }, "unknown method");
}

// The table must not keep the object alive. The test holds the only other reference, so after the
// reset a call has nothing to reach and must report NotFound.
TEST(ScriptObjectTable, ReleasedAndUnknownObjectsFailCleanly) {
    ManualDispatcher dispatcher;
    FakeHostPage page(dispatcher);
    auto bridge = std::make_shared<JSWebInterface>(&page, std::make_shared<FakeWebView>(dispatcher));
    platform::ScriptObjectTable table;
    table.Add("WebInterface", ScriptObjects::ForWebInterface(bridge));
    // The call works while the object lives, which shows that the failure below comes from the
    // release and not from the registration.
    EXPECT_EQ(table.Call("WebInterface", "isTouchSupported", {}), ScriptValue(std::int32_t{0}));

    bridge.reset();  // the host page let the object go
    ExpectPlatformError(platform::ErrorKind::NotFound, [&] { table.Call("WebInterface", "isTouchSupported", {}); },
                        "released object");
    ExpectPlatformError(platform::ErrorKind::NotFound, [&] { table.Call("PlayerInterface1", "play", {}); },
                        "unknown name");
    // Removing a name must also work when its object is already gone; afterwards the name can no
    // longer be described either.
    table.Remove("WebInterface");
    ExpectPlatformError(platform::ErrorKind::NotFound, [&] { table.Describe("WebInterface"); }, "removed name");
    EXPECT_TRUE(table.Names().empty());
}

// The second Add under the same name takes the place of the first: no error, and no second entry
// in the list of names.
TEST(ScriptObjectTable, AddingANameAgainReplacesItsObject) {
    ManualDispatcher dispatcher;
    FakeHostPage page(dispatcher);
    auto first = std::make_shared<JSWebInterface>(&page, std::make_shared<FakeWebView>(dispatcher));
    auto second = std::make_shared<JSWebInterface>(&page, std::make_shared<FakeWebView>(dispatcher));
    // Tells the two objects apart: the first still has key code 0, so an answer of 2 can come only
    // from the second.
    second->setLastKeyCode(2);
    platform::ScriptObjectTable table;
    table.Add("WebInterface", ScriptObjects::ForWebInterface(first));
    table.Add("WebInterface", ScriptObjects::ForWebInterface(second));
    EXPECT_EQ(table.Call("WebInterface", "getLastKeyCode", {}), ScriptValue(std::int32_t{2}));
    EXPECT_EQ(table.Names(), std::vector<std::string>{"WebInterface"});
}

}  // namespace
}  // namespace tests

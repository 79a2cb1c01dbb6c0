// The settings push: one new record per push, filled exactly as far as the JSON allows.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "WebInterfaceFixture.h"
#include "support/LogCapture.h"

namespace tests {
namespace {

using Text = std::optional<std::string>;

// The three members that a push reads from the JSON. The record's playerType is not among them and
// is expected to be none after every row.
struct Expected {
    // None and "" are different results: none means the member was missing from a read object, ""
    // comes from the constructor or from a JSON null.
    Text userAgent;
    bool enableHWAcc;
    bool castKeepConnected;
};

struct Case {
    const char* label;
    Text json;
    Expected expected;
    bool fails;  // the body logs "Error in synchronizeAppSettingsInternal"
};

// The members are read in the order userAgent, enableHWAcc, castKeepConnected, and the first
// failure ends the reading. With {"enableHWAcc":null} the user agent has become none, enableHWAcc
// ends as false, and castKeepConnected is not reached and keeps the constructor's true. Text that
// is no JSON object fails before the first member, so all three keep the constructor's values.
const Case SettingsCases[] = {
    // Nothing to read: the constructor's values.
    {"empty text", "", {"", true, true}, false},
    {"white space only", " \t\r\n", {"", true, true}, false},
    {"the text null", "null", {"", true, true}, false},
    {"none", std::nullopt, {"", true, true}, false},
    // A read object: a missing member gives none or false, not the constructor's values.
    {"empty object", "{}", {std::nullopt, false, false}, false},
    {"user agent only", R"({"userAgent":"UA/1.0"})", {"UA/1.0", false, false}, false},
    {"all three", R"({"userAgent":"UA","enableHWAcc":true,"castKeepConnected":true})", {"UA", true, true}, false},
    {"user agent null", R"({"userAgent":null})", {"", false, false}, false},
    {"user agent number", R"({"userAgent":12})", {"12", false, false}, false},
    {"user agent boolean", R"({"userAgent":true})", {"True", false, false}, false},
    {"user agent object", R"({"userAgent":{"a":1}})", {"{\r\n  \"a\": 1\r\n}", false, false}, false},
    {"user agent with quotes and controls", R"({"userAgent":"a'b\"c\n"})", {"a'b\"c\n", false, false}, false},
    {"hw string TRUE", R"({"enableHWAcc":"TRUE"})", {std::nullopt, true, false}, false},
    {"hw string with blanks", R"({"enableHWAcc":"  false "})", {std::nullopt, false, false}, false},
    {"hw number 1", R"({"enableHWAcc":1})", {std::nullopt, true, false}, false},
    {"hw number 0", R"({"enableHWAcc":0})", {std::nullopt, false, false}, false},
    {"hw number 0.5", R"({"enableHWAcc":0.5})", {std::nullopt, true, false}, false},
    {"cast string True", R"({"castKeepConnected":"True"})", {std::nullopt, false, true}, false},
    {"names differ in case", R"({"UserAgent":"x","EnableHWAcc":true,"castkeepconnected":true})",
     {std::nullopt, false, false}, false},
    {"other members ignored", R"({"playerType":"X","userAgent":"u"})", {"u", false, false}, false},
    // Failures leave the record as far as it was filled.
    {"not JSON", "{userAgent:", {"", true, true}, true},
    {"JSON array", R"(["userAgent"])", {"", true, true}, true},
    {"JSON string", R"("text")", {"", true, true}, true},
    {"hw string yes", R"({"userAgent":"u","enableHWAcc":"yes","castKeepConnected":true})", {"u", false, true}, true},
    {"hw null", R"({"enableHWAcc":null})", {std::nullopt, false, true}, true},
    {"cast array", R"({"enableHWAcc":true,"castKeepConnected":[]})", {std::nullopt, true, false}, true},
    {"cast object", R"({"castKeepConnected":{}})", {std::nullopt, false, false}, true},
};

TEST_F(WebInterfaceTest, EachPushMakesANewRecordAsTheTableSays) {
    // Debug has to be on, because failures are logged only then and the rows count the log lines.
    LogCapture log(/*debug=*/true);
    for (const auto& c : SettingsCases) {
        // The flag must make no difference: each row expects the same record for both values.
        for (const bool isChanged : {true, false}) {
            log.Clear();
            // Null on the very first pass. Later the pointer keeps the old record alive, so its
            // address cannot be reused and the pointer comparison below really proves a new
            // record.
            const auto before = bridge->getJSAppSettings();
            bridge->synchronizeAppSettings(c.json, isChanged);
            EXPECT_EQ(bridge->getJSAppSettings(), before) << c.label << ": nothing before the queue runs";
            dispatcher.RunAll();
            const auto record = bridge->getJSAppSettings();
            ASSERT_TRUE(record) << c.label;
            EXPECT_NE(record, before) << c.label << ": a new record per push";
            EXPECT_EQ(record->userAgent, c.expected.userAgent) << c.label;
            EXPECT_EQ(record->enableHWAcc, c.expected.enableHWAcc) << c.label;
            EXPECT_EQ(record->castKeepConnected, c.expected.castKeepConnected) << c.label;
            EXPECT_EQ(record->playerType, std::nullopt) << c.label;
            // The log was cleared at the start of this pass, so the count belongs to this push
            // alone: exactly one line for a failing row, none otherwise.
            EXPECT_EQ(log.Count("Error in synchronizeAppSettingsInternal"), c.fails ? 1u : 0u) << c.label;
        }
    }
}

// Two pushes are queued before the dispatcher runs. They run in the order they were made, so the
// third text is the current one afterwards.
TEST_F(WebInterfaceTest, NoRecordBeforeThePushAndTheLastPushWins) {
    EXPECT_EQ(bridge->getJSAppSettings(), nullptr);
    bridge->synchronizeAppSettings(R"({"userAgent":"first","enableHWAcc":true})", false);
    dispatcher.RunAll();
    const auto held = bridge->getJSAppSettings();
    bridge->synchronizeAppSettings(R"({"userAgent":"second"})", true);
    bridge->synchronizeAppSettings(R"({"userAgent":"third","castKeepConnected":"true"})", true);
    dispatcher.RunAll();
    const auto current = bridge->getJSAppSettings();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->userAgent, Text("third"));
    EXPECT_TRUE(current->castKeepConnected);
    // The first push had set this to true. Records are not merged, so a member missing from the
    // latest push is false, whatever earlier ones held.
    EXPECT_FALSE(current->enableHWAcc);
    // A reader keeps the record it read, unchanged by later pushes.
    EXPECT_EQ(held->userAgent, Text("first"));
    EXPECT_TRUE(held->enableHWAcc);
}

// Without debug a failed push is silent, but it still puts a record in place, here with the
// constructor's empty user agent. Readers therefore get a record even after broken JSON.
TEST_F(WebInterfaceTest, FailuresAreNotLoggedWithoutDebug) {
    LogCapture log(/*debug=*/false);
    bridge->synchronizeAppSettings("{broken", false);
    dispatcher.RunAll();
    EXPECT_TRUE(log.Texts().empty());
    ASSERT_TRUE(bridge->getJSAppSettings());
    EXPECT_EQ(bridge->getJSAppSettings()->userAgent, Text(""));
}

}  // namespace
}  // namespace tests

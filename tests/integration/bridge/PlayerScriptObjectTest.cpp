// The player's script object over a real player: calls by name reach the player's operations
// with their declared types, and once the host page has let the player go they fail cleanly.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "bridge/ScriptObjects.h"
#include "platform/web/ScriptArgument.h"
#include "platform/web/ScriptObjectTable.h"
#include "support/PlatformError.h"
#include "support/PlayerHarness.h"

namespace tests {
namespace {

using platform::ScriptValue;
using TessaryIPTV::JS::ScriptObjects::ForPlayer;

TEST(PlayerScriptObject, CallsReachThePlayerUntilItIsReleased) {
    platform::ScriptObjectTable table;
    {
        PlayerHarness harness;
        table.Add("PlayerInterface1", ForPlayer(harness.player));
        EXPECT_EQ(table.Call("PlayerInterface1", "getVideoWidth", {}), ScriptValue(std::uint32_t{0}));
        EXPECT_EQ(table.Call("PlayerInterface1", "getDurationMS", {}), ScriptValue(std::int64_t{0}));
        EXPECT_EQ(table.Call("PlayerInterface1", "getAudioTracks", {}), ScriptValue(std::string()));
        EXPECT_EQ(table.Call("PlayerInterface1", "getCastDeviceName", {}), ScriptValue(std::string()));
        EXPECT_EQ(platform::TypeOf(table.Call("PlayerInterface1", "setActiveCastDevice", {std::string("null")})),
                  platform::ScriptType::Bool);
        // Arguments as the web view layer converts them: a script 0.5 for the float ratio, a
        // script null for the text and an absent start time.
        const auto description = table.Describe("PlayerInterface1");
        const platform::ScriptArgument half{"0.5", 0.5, true};
        EXPECT_EQ(table.Call("PlayerInterface1", "setSoundLevelRatio",
                             platform::ConvertArguments(*description.Find("setSoundLevelRatio"), {half})),
                  ScriptValue());
        const platform::ScriptArgument null{"null", 0, false};
        EXPECT_EQ(table.Call("PlayerInterface1", "showPlayerBackground",
                             platform::ConvertArguments(*description.Find("showPlayerBackground"), {null})),
                  ScriptValue());
        harness.Drain();
        EXPECT_EQ(harness.page.playerBackground, std::vector<bool>{false});
    }
    ExpectPlatformError(platform::ErrorKind::NotFound, [&] { table.Call("PlayerInterface1", "getVideoWidth", {}); },
                        "released player");
}

}  // namespace
}  // namespace tests

// readTextFileAsync: one answer per read, as a call of the script's result function, whose text
// a real JavaScript engine parses back into exactly the call id and the result JSON.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BridgeFixture.h"
#include "platform/json/Json.h"
#include "platform/storage/StorageFile.h"
#include "services/storage/FutureItemsHelper.h"
#include "support/LogCapture.h"
#include "support/NodeScript.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace tests {
namespace {

using Text = std::optional<std::string>;
using TessaryIPTV::JS::Common::FutureItemsHelper;

// Starts asynchronous reads through the bridge, pumps the dispatcher until the fake web view has
// recorded a statement, and checks that statement. ReadAnswer produces it, EvaluateWithNode runs
// it in node and returns the arguments the script function received, and ResultOf parses the
// second one as the result JSON. Going through a real engine tests the string escaping and the
// JSON escaping together. Tests that only count answers or log entries work on the recorded calls
// and do not need node.
constexpr const char* ResultCallStart = "Platform.appManager.onDispatchFunctionResult('";

// The arguments node's script function receives when it evaluates statement.
std::optional<std::vector<std::string>> EvaluateWithNode(const std::string& statement) {
    // The arguments object is no array and would be written as an object with numbered members;
    // slice makes it a real array, which the parse below can read as a list of texts.
    const auto output = RunWithNode(
        "var Platform = { appManager: { onDispatchFunctionResult: function () {\n"
        "  process.stdout.write(JSON.stringify(Array.prototype.slice.call(arguments))); } } };",
        statement);
    // No output means node could not be run or the statement did not evaluate; callers report that
    // as a failure.
    if (!output) return std::nullopt;
    return platform::Json::parse(*output).get<std::vector<std::string>>();
}

class TextFileResultTest : public BridgeHomeTest {
protected:
    // A file in the local folder remembered under token.
    std::string Remember(const std::string& token, const std::string& name, std::string_view bytes) {
        std::filesystem::create_directories(Home().LocalStateDir());
        const auto path = Home().LocalStateDir() / name;
        WriteFile(path, bytes);
        // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(FutureItemsHelper::AddOrUpdateFile(platform::StorageFile(path), token));
        return path.string();
    }

    // Starts one read and pumps until its answer has been evaluated; the evaluated statement.
    std::string ReadAnswer(const Text& callID, const Text& request) {
        // Drops earlier answers, so the wait and the count below concern this read only.
        web->Clear();
        bridge->readTextFileAsync(callID, request);
        // Once the condition holds, Pump also runs whatever is still queued, so a second answer
        // waiting there would show up in the count.
        EXPECT_TRUE(Pump([&] { return !web->Calls().empty(); }));
        const auto calls = web->Calls();
        EXPECT_EQ(calls.size(), 1u);
        // The count check does not stop the function, and front() on an empty list is undefined.
        return calls.empty() ? std::string() : calls.front();
    }

    static std::string Request(const std::string& token) {
        return platform::WriteCompact(platform::Json{{"filePath", token}});
    }
};

// The result JSON of a statement, read with the escapes undone as the script would.
platform::Json ResultOf(const std::string& statement) {
    const auto arguments = EvaluateWithNode(statement);
    if (!arguments || arguments->size() != 2) {
        ADD_FAILURE() << "node could not evaluate: " << statement;
        return {};
    }
    return platform::Json::parse((*arguments)[1]);
}

TEST_F(TextFileResultTest, AnswersForFilesTokensAndRequests) {
    if (!HasNode()) GTEST_SKIP() << "node is not installed (scripts/setup.sh installs nodejs)";
    Remember("FUTURE:1", "abc.m3u", "abc");
    Remember("FUTURE:2", "empty.m3u", "");
    // C3 opens a two-byte UTF-8 sequence and needs a continuation byte from 80 to BF; 28 is an
    // opening bracket, so the text is invalid.
    Remember("FUTURE:3", "bad'\\name.m3u", "ok\xC3\x28");
    Remember("FUTURE:4", "uni.m3u", "#EXTM3U\r\nK\u00e4se \u2028 \"'\\\n");
    const std::string gone = Remember("FUTURE:5", "gone.m3u", "x");
    // The token stays remembered while its file is gone, which is a different case from a token
    // that was never added.
    std::filesystem::remove(gone);

    struct Case {
        const char* label;
        Text request;
        int status;
        std::optional<std::string> content;  // Base64, for a success
        std::optional<std::string> message;   // exact, where the case fixes it
    };
    // Only messages that are fixed texts are spelled out; the other failures just need some
    // message. A number as filePath passes the check for emptiness and fails at the lookup. For
    // the content, the bytes of abc, 61 62 63, encode to YWJj without padding, and the longer row
    // begins with I0VYVE0zVQ0K, which is #EXTM3U with both its CR and LF.
    const Case cases[] = {
        {"three letters", Request("FUTURE:1"), 0, "YWJj", ""},
        {"empty file", Request("FUTURE:2"), 0, "", ""},
        {"text with line breaks, quotes and U+2028", Request("FUTURE:4"), 0,
         "I0VYVE0zVQ0KS8Okc2Ug4oCoICInXAo=", ""},
        {"token not remembered", Request("FUTURE:404"), -1, std::nullopt, "File not found"},
        {"remembered file gone", Request("FUTURE:5"), -1, std::nullopt, "File not found"},
        {"invalid UTF-8", Request("FUTURE:3"), -1, std::nullopt, std::nullopt},
        {"filePath missing", R"({"other":"FUTURE:1"})", -1, std::nullopt, "FilePath is empty"},
        {"filePath null", R"({"filePath":null})", -1, std::nullopt, "FilePath is empty"},
        {"filePath empty", R"({"filePath":""})", -1, std::nullopt, "FilePath is empty"},
        {"filePath blanks", R"({"filePath":" \t "})", -1, std::nullopt, "FilePath is empty"},
        {"filePath a number", R"({"filePath":12})", -1, std::nullopt, "File not found"},
        {"filePath an object", R"({"filePath":{}})", -1, std::nullopt, std::nullopt},
        {"request null", "null", -1, std::nullopt, std::nullopt},
        {"request none", std::nullopt, -1, std::nullopt, std::nullopt},
        {"request not JSON", "{filePath:", -1, std::nullopt, std::nullopt},
        {"request an array", R"(["FUTURE:1"])", -1, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string statement = ReadAnswer("id-1", c.request);
        EXPECT_TRUE(statement.starts_with(ResultCallStart)) << c.label;
        EXPECT_TRUE(statement.ends_with("'); ")) << c.label;
        const platform::Json result = ResultOf(statement);
        ASSERT_TRUE(result.is_object()) << c.label;
        // One line, members in this order.
        std::vector<std::string> members;
        for (const auto& [name, value] : result.items()) members.push_back(name);
        // The order counts: an object sorted by name would put content64 first and status last.
        EXPECT_EQ(members, (std::vector<std::string>{"status", "errorMessage", "content64"})) << c.label;
        EXPECT_EQ(result["status"], c.status) << c.label;
        if (c.status == 0) {
            // Dereferencing is fine here because each row with status 0 gives a content.
            EXPECT_EQ(result["content64"], *c.content) << c.label;
            EXPECT_EQ(result["errorMessage"], "") << c.label;
        } else {
            EXPECT_TRUE(result["content64"].is_null()) << c.label;
            const std::string message = result["errorMessage"];
            if (c.message) EXPECT_EQ(message, *c.message) << c.label;
            else EXPECT_FALSE(message.empty()) << c.label;
        }
    }
}

TEST_F(TextFileResultTest, TheInvalidTextsMessageComesBackWithItsQuotesAndBackslash) {
    if (!HasNode()) GTEST_SKIP() << "node is not installed (scripts/setup.sh installs nodejs)";
    LogCapture log;
    // FF cannot occur anywhere in UTF-8. The quote and the backslash in the file name end up in
    // the error message, so the path is escaped once for JSON and once for the script string, and
    // both must be undone exactly.
    const std::string path = Remember("FUTURE:3", "bad'\\name.m3u", "\xFF");
    const platform::Json result = ResultOf(ReadAnswer("x", Request("FUTURE:3")));
    EXPECT_EQ(result["status"], -1);
    EXPECT_EQ(result["errorMessage"], "\"" + path + "\" is not valid UTF-8");
    EXPECT_EQ(log.Count("Error in readTextFileAsync"), 1u) << "a failed read is logged, whatever DEBUG says";
}

TEST_F(TextFileResultTest, CallIdsComeBackUnchanged) {
    if (!HasNode()) GTEST_SKIP() << "node is not installed (scripts/setup.sh installs nodejs)";
    Remember("FUTURE:1", "abc.m3u", "abc");
    struct Case {
        const char* label;
        Text callID;
        std::string received;
    };
    // In the row that breaks out, an unescaped quote would end the string and node would exit
    // before printing any arguments. Escaped properly, the whole text arrives as the first
    // argument. A missing id and the text null both arrive as an empty text.
    const Case cases[] = {
        {"plain", "call-7", "call-7"},
        {"single quotes", "it's 'quoted'", "it's 'quoted'"},
        {"double quotes", "say \"hi\"", "say \"hi\""},
        {"backslashes", "C:\\dir\\'\\", "C:\\dir\\'\\"},
        {"line separators", "a\u2028b\u2029c", "a\u2028b\u2029c"},
        {"line breaks", "a\r\nb\n", "a\r\nb\n"},
        {"statement breaking out", "');process.exit(3);//", "');process.exit(3);//"},
        {"script tag", "</script><script>", "</script><script>"},
        {"the text null", "null", ""},
        {"none", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto arguments = EvaluateWithNode(ReadAnswer(c.callID, Request("FUTURE:1")));
        ASSERT_TRUE(arguments) << c.label;
        ASSERT_EQ(arguments->size(), 2u) << c.label;
        EXPECT_EQ((*arguments)[0], c.received) << c.label;
        // The second argument is checked as well, so an awkward id must not disturb the result
        // next to it.
        EXPECT_EQ(platform::Json::parse((*arguments)[1])["content64"], "YWJj") << c.label;
    }
}

TEST_F(TextFileResultTest, ReturnsAtOnceAndAnswersEachReadOnce) {
    Remember("FUTURE:1", "abc.m3u", "abc");
    bridge->readTextFileAsync("a", Request("FUTURE:1"));
    bridge->readTextFileAsync("b", Request("FUTURE:404"));
    // The dispatcher runs only when the test pumps it, so both answers are still outstanding
    // whatever the workers have done.
    EXPECT_TRUE(web->Calls().empty()) << "a read answers after its storage work, never inside the call";
    // A request that fails on its empty path still owes an answer like the others.
    bridge->readTextFileAsync("c", R"({"filePath":""})");
    ASSERT_TRUE(Pump([&] { return web->Calls().size() >= 3; }));
    std::vector<std::string> ids;
    // The prefix ends with the opening quote, so the next character is the id; one character is
    // enough because the ids are single letters.
    for (const auto& call : web->Calls()) ids.push_back(call.substr(std::string(ResultCallStart).size(), 1));
    // The reads finish in no fixed order on the worker pool. The comparison of the whole list also
    // catches an extra answer.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(TextFileResultTest, AFailingEvaluationIsLoggedOnlyInDebug) {
    Remember("FUTURE:1", "abc.m3u", "abc");
    web->SetFailing(true);
    for (const bool debug : {false, true}) {
        LogCapture log(debug);
        bridge->readTextFileAsync("a", Request("FUTURE:1"));
        // Without debug no log entry is expected, so the recorded call is the sign that the
        // evaluation was tried; with debug the entry itself is awaited.
        ASSERT_TRUE(Pump([&] { return log.Has("Error in InvokeScriptAsync") || (!debug && web->Calls().size() >= 1); }));
        // With a condition that never holds and a limit of zero, Pump runs tasks until none is
        // ready and then gives up. This lets a late log entry arrive before the count.
        Pump([] { return false; }, std::chrono::milliseconds(0));
        EXPECT_EQ(log.Count("Error in InvokeScriptAsync"), debug ? 1u : 0u);
        web->Clear();
    }
}

}  // namespace
}  // namespace tests

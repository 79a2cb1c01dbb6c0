// Files picked through the page's file selector in the real app: the test answers the picker
// through its answer file, and the page reads the picked playlist back by its token.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

#include "AppLaunch.h"

namespace tests::e2e {
namespace {

// Each character adds six bits, and a byte is taken from the top once eight are waiting. For "TW"
// the values are 19 and 22, so bits is 1238 with count 12; shifting right by 4 gives 77, "M", and
// four bits wait for the next character. Bits already used are never cleared: the mask drops them.
// Fewer than eight bits left at the end are discarded.
std::string Base64Decode(std::string_view text) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    unsigned bits = 0;
    int count = 0;
    for (const char c : text) {
        const auto value = kAlphabet.find(c);
        if (value == std::string_view::npos) break;  // the padding ends the data
        bits = (bits << 6) | static_cast<unsigned>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<char>((bits >> count) & 0xff));
        }
    }
    return bytes;
}

class PickingTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = environment.Missing(); !missing.empty()) GTEST_SKIP() << missing;
        answer = environment.Root() / "pick-answer";
        // Set before a case starts the app, so that the child process can inherit it. The variable
        // belongs to the whole test process, which is why TearDown removes it.
        setenv("TESSARY_TEST_PICK_ANSWER_FILE", answer.c_str(), 1);
    }
    void TearDown() override { unsetenv("TESSARY_TEST_PICK_ANSWER_FILE"); }

    fs::path Playlist(const std::string& name, const std::string& content) const {
        const fs::path file = environment.Root() / "home" / name;
        WriteText(file, content);
        return file;
    }

    AppEnvironment environment;
    fs::path answer;
};

TEST_F(PickingTest, APickedPlaylistIsReadBackByItsTokenAndAQuotedNameArrivesWhole) {
    const std::string content = "#EXTM3U\n#EXTINF:-1,Kanal \xc3\xa9t\xc3\xa9\nhttp://127.0.0.1/one.ts\n";
    WriteText(answer, Playlist("channels.m3u", content).string());
    AppRun run(environment, "1", {.exit = false, .picking = true});

    const auto picked = environment.AwaitReport("picked");
    EXPECT_EQ(picked.value("filesType", 0), 1);
    EXPECT_EQ(picked.value("name", ""), "channels");
    EXPECT_EQ(picked.value("extension", ""), ".m3u");
    // The default of -99 makes a missing status fail instead of passing as 0.
    EXPECT_EQ(picked["read"].value("status", -99), 0) << picked.dump();
    EXPECT_EQ(Base64Decode(picked["read"].value("content64", "")), content);

    // The apostrophe, double quote, backslash and line break would each break a string pasted
    // unescaped into script. The line break also sits in the answer file, so it must not be taken
    // for the end of the path.
    const std::string stem = "it's a \"b\\c\nd";
    // The new answer has to be in place before the "again" file appears, since that file sets off
    // the second pick.
    WriteText(answer, Playlist(stem + ".m3u", "#EXTM3U\n").string());
    WriteText(environment.FindBackup("picked")->parent_path() / "again.tessaryBAK", "again");
    const auto again = environment.AwaitReport("pickedAgain");
    EXPECT_EQ(again.value("name", ""), stem);
    EXPECT_EQ(again.value("extension", ""), ".m3u");
    EXPECT_NE(again.value("token", ""), picked.value("token", ""));
}

}  // namespace
}  // namespace tests::e2e

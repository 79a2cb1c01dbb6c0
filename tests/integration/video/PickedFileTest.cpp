// A picked file's token, its entry in the remembered-access list and the script call that tells
// the page about it, on a real settings database in a private home.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/FutureAccessList.h"
#include "platform/ui/picked/PickedFile.h"
#include "support/StorageWait.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

using platform::FileSelectedScript;
using platform::FutureAccessList;
using platform::PickedFile;
using platform::PickedFileToken;
using platform::PickerFileTypes;
using platform::RememberPickedFile;

namespace {

// Tests that store or look up entries run on this fixture; the token, script and file type tests
// need no home and are plain tests.
class PickedFileTest : public tests::HomeTest {
protected:
    // The contents are the same whatever the name, so two files made here differ by path alone.
    // The name may hold bytes that are not valid UTF-8.
    std::filesystem::path MakeFile(const std::string& name) {
        const auto path = Home().Home() / name;
        tests::WriteFile(path, "#EXTM3U\n");
        return path;
    }
};

}  // namespace

// The number after the colon is signed, so a token can carry a minus sign. Entries are looked up
// by token, so a changed computation would no longer find those stored before it.
TEST(PickedFileToken, IsTheSameInEveryRun) {
    // Fixed values: a token handed out in one run must name the same file in the next.
    struct Case {
        const char* key;
        const char* token;
    } const cases[] = {
        {"", "FUTURE:-2128831035"},
        {"a", "FUTURE:-468965076"},
        {"foobar", "FUTURE:-1080231576"},
        {"/home/user/Videos/Show.m3u", "FUTURE:1010626927"},
    };
    for (const auto& c : cases) EXPECT_EQ(PickedFileToken(c.key), c.token) << c.key;
    // The whole path is the key: two files called Show.m3u in different folders must not share an
    // entry.
    EXPECT_NE(PickedFileToken("/a/Show.m3u"), PickedFileToken("/b/Show.m3u"));
    EXPECT_NE(PickedFileToken("show.m3u"), PickedFileToken("Show.m3u")) << "keys are compared exactly";
}

// The split is at the last dot, so archive.tar.gz gives archive.tar and .gz, and README, having no
// dot, gives an empty extension. A byte that is not valid UTF-8 becomes the three bytes of U+FFFD,
// in the name and in the extension alike. Quotes, backslashes and newlines pass unchanged here;
// escaping them is left to the script.
TEST_F(PickedFileTest, NamesAreSplitAtTheLastExtensionAndShownAsValidUtf8) {
    struct Case {
        std::string fileName;
        std::string name;
        std::string extension;
    } const cases[] = {
        {"Show.m3u", "Show", ".m3u"},
        {"Tom's list.m3u8", "Tom's list", ".m3u8"},
        {"README", "README", ""},
        {"archive.tar.gz", "archive.tar", ".gz"},
        {"bad\xff name.ts", "bad\xef\xbf\xbd name", ".ts"},
        {"clip.\xfe", "clip", ".\xef\xbf\xbd"},
        {"a\\b\"c\nd.mkv", "a\\b\"c\nd", ".mkv"},
    };
    for (const auto& c : cases) {
        const auto path = MakeFile(c.fileName);
        const PickedFile picked = RememberPickedFile(path);
        // The token is computed from the raw path, not from the repaired name.
        EXPECT_EQ(picked.token, PickedFileToken(path.string())) << c.fileName;
        EXPECT_EQ(picked.name, c.name) << c.fileName;
        EXPECT_EQ(picked.extension, c.extension) << c.fileName;
        // The remembered path stays exact, invalid bytes and all.
        const auto remembered = tests::Wait(FutureAccessList::GetFileAsync(picked.token));
        EXPECT_EQ(remembered.Path(), path.string()) << c.fileName;
    }
}

TEST_F(PickedFileTest, PickingTheSameFileAgainReplacesItsEntry) {
    const auto show = MakeFile("Show.m3u");
    const auto other = MakeFile("Other.m3u");
    const auto first = RememberPickedFile(show);
    const auto again = RememberPickedFile(show);
    EXPECT_EQ(first, again);
    // Comparing the whole list shows that the second pick added nothing, and it needs a list that
    // is empty when the test starts.
    EXPECT_EQ(FutureAccessList::Entries(), (std::vector<std::string>{first.token}));
    const auto second = RememberPickedFile(other);
    // The comparison covers order too: the entry picked first stays first.
    EXPECT_EQ(FutureAccessList::Entries(), (std::vector<std::string>{first.token, second.token}));
}

// The C++ literals double each backslash, so the apostrophe case expects one backslash before the
// quote in the script itself. The literal with U+2028 is cut in two because the e of "end" is a
// hex digit and would be read as part of the escape.
TEST(FileSelectedScript, EveryTextIsEscapedInsideItsQuotes) {
    struct Case {
        PickedFile file;
        std::int32_t filesType;
        std::string script;
    } const cases[] = {
        {{"FUTURE:123", "Show", ".m3u"}, 1, "Main.onFileSelected('FUTURE:123',1,'Show','.m3u');"},
        {{"FUTURE:-5", "Tom's list", ".m3u8"}, 1, "Main.onFileSelected('FUTURE:-5',1,'Tom\\'s list','.m3u8');"},
        {{"FUTURE:7", "README", ""}, 0, "Main.onFileSelected('FUTURE:7',0,'README','');"},
        {{"FUTURE:8", "a\\b\nc\rd", ".ts"}, -1, "Main.onFileSelected('FUTURE:8',-1,'a\\\\b\\nc\\rd','.ts');"},
        {{"FUTURE:9", "line\xe2\x80\xa8" "end", ".mp4"}, 2, "Main.onFileSelected('FUTURE:9',2,'line\\u2028end','.mp4');"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileSelectedScript(c.file, c.filesType), c.script) << c.file.name;
}

// Type 1 ignores the media list passed in; 0, 2 and the negative -1 return it unchanged and in its
// order.
TEST(PickerFileTypes, PlaylistsForTypeOneAndTheMediaTypesOtherwise) {
    const std::vector<std::string> media{".mp4", ".mkv", ".ts"};
    const std::vector<std::string> playlists{".m3u", ".m3u8"};
    struct Case {
        std::int32_t filesType;
        std::vector<std::string> expected;
    } const cases[] = {{1, playlists}, {0, media}, {2, media}, {-1, media}};
    for (const auto& c : cases) EXPECT_EQ(PickerFileTypes(c.filesType, media), c.expected) << c.filesType;
}

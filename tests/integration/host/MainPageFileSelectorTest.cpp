// The page's file picker: the request's file types and start folder, the picked file remembered
// under its token (found again the way the play road looks it up) and told to the script in a
// call a real JavaScript engine reads back exactly; a cancel tells nothing; one pick at a time.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "integration/host/MainPageFixture.h"
#include "platform/json/Json.h"
#include "platform/ui/picked/PickedFile.h"
#include "services/app/AppHelper.h"
#include "services/storage/FutureItemsHelper.h"
#include "support/NodeScript.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

using tests::MainPageTest;
using TessaryIPTV::JS::Common::FutureItemsHelper;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSelectedCall = "Main.onFileSelected(";

// The arguments the script's Main.onFileSelected receives from statement; none when node fails.
std::optional<platform::Json> SelectedArguments(const std::string& statement) {
    const auto output = tests::RunWithNode(
        "var Main = { onFileSelected: function () {\n"
        "  process.stdout.write(JSON.stringify(Array.prototype.slice.call(arguments))); } };",
        statement);
    if (!output) return std::nullopt;
    return platform::Json::parse(*output);
}

}  // namespace

class MainPageFileSelectorTest : public MainPageTest {
protected:
    void SetUp() override {
        MainPageTest::SetUp();
        MakePage();
    }
    // Asks for a pick and answers it with picked; pumps until the page has done its work.
    void PickAndAnswer(std::int32_t filesType, const std::optional<fs::path>& picked) {
        page->openFileSelector("Choose", filesType);
        ASSERT_TRUE(elements->picker->IsOpen());
        elements->picker->Answer(picked);
        dispatcher.RunAll();
    }
    std::vector<std::string> SelectedCalls() const { return elements->web->CallsStartingWith(kSelectedCall); }

    tests::TempFolder folder{"picked-files"};
};

TEST_F(MainPageFileSelectorTest, ThePickOffersTheTypesOfTheRequestFromTheVideosFolder) {
    const auto media = TessaryIPTV::JS::Common::AppHelper::Instance().GetMediaFilesExts();
    struct Case {
        std::int32_t filesType;
        std::vector<std::string> offered;
    };
    const Case cases[] = {{1, {".m3u", ".m3u8"}}, {0, media}, {2, media}, {-1, media}};
    for (const auto& c : cases) {
        PickAndAnswer(c.filesType, std::nullopt);
        ASSERT_FALSE(elements->picker->requests.empty());
        const auto& request = elements->picker->requests.back();
        EXPECT_EQ(request.fileTypeFilter, c.offered) << c.filesType;
        EXPECT_EQ(request.suggestedStartLocation, platform::PickerLocationId::VideosLibrary) << c.filesType;
    }
    EXPECT_FALSE(media.empty());
}

TEST_F(MainPageFileSelectorTest, APickedFileIsRememberedAndReachesTheScriptIntact) {
    struct Case {
        std::string fileName;
        std::int32_t filesType;
        std::string name, extension;  // as the script receives them
    };
    const Case cases[] = {
        {"Show.m3u", 1, "Show", ".m3u"},
        {"Tom's list.m3u8", 1, "Tom's list", ".m3u8"},
        {"a 'quote', a back\\slash\nand a newline.m3u", 1, "a 'quote', a back\\slash\nand a newline", ".m3u"},
        {"README", 0, "README", ""},
        {"clip.\xE2\x80\xA8.ts", 0, "clip.\xE2\x80\xA8", ".ts"},  // a line separator in the name
        {"bad\xFF" "byte.m3u", 1, "bad\xEF\xBF\xBD" "byte", ".m3u"},  // shown as U+FFFD; the path stays exact
    };
    const bool node = tests::HasNode();
    for (const auto& c : cases) {
        const fs::path path = folder.Path() / c.fileName;
        tests::WriteFile(path, "#EXTM3U\n");
        elements->web->Clear();
        PickAndAnswer(c.filesType, path);

        const std::string token = platform::PickedFileToken(path.string());
        const auto calls = SelectedCalls();
        ASSERT_EQ(calls.size(), 1u) << c.fileName;
        EXPECT_EQ(calls.front(), platform::FileSelectedScript({token, c.name, c.extension}, c.filesType)) << c.fileName;
        if (node) {
            const auto arguments = SelectedArguments(calls.front());
            ASSERT_TRUE(arguments) << "node could not evaluate: " << calls.front();
            EXPECT_EQ(*arguments, (platform::Json::array({token, c.filesType, c.name, c.extension}))) << c.fileName;
        }

        // The play road finds the file under the token, path unchanged.
        auto lookUp = FutureItemsHelper::GetCachedFile(token);
        ASSERT_TRUE(PumpUntil([&] { return lookUp.IsReady(); }));
        const auto found = lookUp.Result();
        ASSERT_TRUE(found) << c.fileName;
        EXPECT_EQ(found->FullPath(), path) << c.fileName;
    }
    if (!node) GTEST_SKIP() << "checked against the escaper only: node is not installed (scripts/setup.sh installs nodejs)";
}

TEST_F(MainPageFileSelectorTest, ACancelledPickTellsTheScriptNothing) {
    PickAndAnswer(1, std::nullopt);
    EXPECT_TRUE(SelectedCalls().empty());
    EXPECT_FALSE(elements->picker->IsOpen());
}

TEST_F(MainPageFileSelectorTest, ARequestWhileAPickIsOpenDoesNothing) {
    const fs::path first = folder.Path() / "first.m3u";
    tests::WriteFile(first, "#EXTM3U\n");
    page->openFileSelector("Choose", 1);
    page->openFileSelector("Choose", 0);
    dispatcher.RunAll();
    EXPECT_EQ(elements->picker->requests.size(), 1u);
    elements->picker->Answer(first);
    dispatcher.RunAll();
    EXPECT_EQ(SelectedCalls().size(), 1u);
    // Once the pick is over, the next request opens the picker again.
    PickAndAnswer(1, std::nullopt);
    EXPECT_EQ(elements->picker->requests.size(), 2u);
}

TEST_F(MainPageFileSelectorTest, AnOpenPickKeepsNoPageAliveAndTellsAGonePageNothing) {
    const fs::path path = folder.Path() / "late.m3u";
    tests::WriteFile(path, "#EXTM3U\n");
    page->openFileSelector("Choose", 1);
    ASSERT_TRUE(elements->picker->IsOpen());
    const std::weak_ptr<TessaryIPTV::MainPage> alive = page;
    for (const auto& player : page->JSMediaPlayers()) player->releaseResources();
    page.reset();
    EXPECT_TRUE(PumpUntil([&] { return alive.expired(); })) << "the open pick holds the page";
    elements->picker->Answer(path);
    dispatcher.RunAll();
    EXPECT_TRUE(SelectedCalls().empty());
    auto lookUp = FutureItemsHelper::GetCachedFile(platform::PickedFileToken(path.string()));
    ASSERT_TRUE(PumpUntil([&] { return lookUp.IsReady(); }));
    EXPECT_FALSE(lookUp.Result()) << "a pick answered after the page is gone is not remembered";
}

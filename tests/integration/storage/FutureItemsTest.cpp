/*
 * Checks how FutureItemsHelper remembers files and folders under text tokens and finds them again.
 * Tokens are either given by the caller, and then the answer is a bool, or derived from the item's
 * path, and then the answer is the token itself, or none. The tests follow a token through its
 * life: stored, looked up as the right kind, replaced, removed or released as temporary, and read
 * back after the application data is reset. GetAllTokens serves as the check on what is stored,
 * and its order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/ApplicationData.h"
#include "platform/storage/FutureAccessList.h"
#include "services/storage/FutureItemsHelper.h"
#include "services/storage/PathHelper.h"
#include "support/LogCapture.h"
#include "support/StorageWait.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;
using platform::StorageFile;
using platform::StorageFolder;
using TessaryIPTV::JS::Common::FutureItemsHelper;
using TessaryIPTV::JS::Common::PathHelper;
using tests::Wait;
using Text = std::optional<std::string>;
using Tokens = std::vector<std::string>;
using OptionalFile = std::optional<StorageFile>;
using OptionalFolder = std::optional<StorageFolder>;

namespace {

class FutureItemsHelperTest : public tests::HomeTest {
protected:
    void SetUp() override {
        tests::HomeTest::SetUp();
        // Both items lie outside the app's own folders, so finding them again depends on the
        // stored grant and not on where they are.
        outside = Home().OutsideDir();
        fs::create_directories(outside / "Public");
        tests::WriteFile(outside / "clip.ts", "clip");
        folder.emplace(StorageFolder(outside / "Public"));
        file.emplace(StorageFile(outside / "clip.ts"));
    }
    fs::path outside;
    OptionalFolder folder;
    OptionalFile file;
};

}  // namespace

TEST_F(FutureItemsHelperTest, StoresAndFindsItemsUnderGivenTokens) {
    EXPECT_TRUE(FutureItemsHelper::AddOrUpdateFolder(folder, Text("STATIC_PublicFolderTokenValue")));
    EXPECT_TRUE(FutureItemsHelper::AddOrUpdateFile(file, Text("FUTURE:-123")));
    EXPECT_EQ(Wait(FutureItemsHelper::GetCachedFolder(Text("STATIC_PublicFolderTokenValue"))), folder);
    EXPECT_EQ(Wait(FutureItemsHelper::GetCachedFile(Text("FUTURE:-123"))), file);

    // Unknown, blank, none, the other kind: all none.
    for (const Text& token : {Text("FUTURE:1"), Text(""), Text("  "), Text(), Text("future:-123"),
                              Text("STATIC_PublicFolderTokenValue")})
        EXPECT_EQ(Wait(FutureItemsHelper::GetCachedFile(token)), std::nullopt) << token.value_or("<none>");
    // A token is bound to the kind of item stored under it: asking for a folder under a file's
    // token gives none, just as the reverse does above.
    EXPECT_EQ(Wait(FutureItemsHelper::GetCachedFolder(Text("FUTURE:-123"))), std::nullopt);

    // A remembered item that is gone is not found; its grant stays.
    fs::remove(file->FullPath());
    // Look-up needs the file on disk, ContainItem only the stored token, so the two disagree from
    // here on. Nothing cleans up the token when its file goes.
    EXPECT_EQ(Wait(FutureItemsHelper::GetCachedFile(Text("FUTURE:-123"))), std::nullopt);
    EXPECT_TRUE(FutureItemsHelper::ContainItem(Text("FUTURE:-123")));

    // Null items and refused tokens answer false and store nothing; a refused token is a logged
    // failure, a null item is not.
    tests::LogCapture log;
    EXPECT_FALSE(FutureItemsHelper::AddOrUpdateFolder(OptionalFolder(), Text("x")));
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_FALSE(FutureItemsHelper::AddOrUpdateFile(file, Text("")));
    // Passing an empty Text picks the overload that takes a token, which refuses it. Leaving the
    // argument out picks the one that derives a token from the path, so the two calls are not
    // interchangeable.
    EXPECT_FALSE(FutureItemsHelper::AddOrUpdateFile(file, Text()));
    EXPECT_FALSE(FutureItemsHelper::AddOrUpdateFolder(folder, Text()));
    const auto logged = log.Texts();
    // Stops the test on a wrong count, since the lines below index the vector.
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_TRUE(logged[0].starts_with("Error in AddOrUpdateFile Ex: ")) << logged[0];
    EXPECT_TRUE(logged[1].starts_with("Error in AddOrUpdateFile Ex: ")) << logged[1];
    EXPECT_TRUE(logged[2].starts_with("Error in AddOrUpdateFolder Ex: ")) << logged[2];
    EXPECT_EQ(FutureItemsHelper::GetAllTokens(), (Tokens{"STATIC_PublicFolderTokenValue", "FUTURE:-123"}));
}

TEST_F(FutureItemsHelperTest, DerivedTokens) {
    const std::string pathToken = *FutureItemsHelper::GenerateTokenFromPath(folder->Path());
    EXPECT_EQ(FutureItemsHelper::AddOrUpdateFolder(folder), Text(pathToken));
    // The first flag makes the path token safe as a file name, the second puts "STATIC_" in front.
    // The prefix is added after the cleaning, and the call with false and true shows that it also
    // works on the raw token.
    const Text staticSafe = FutureItemsHelper::AddOrUpdateFolder(folder, true, true);
    EXPECT_EQ(staticSafe, Text("STATIC_" + *PathHelper::EnsureSafeIOName(pathToken)));
    EXPECT_EQ(FutureItemsHelper::AddOrUpdateFolder(folder, false, true), Text("STATIC_" + pathToken));

    const std::string fileToken = *FutureItemsHelper::GenerateTokenFromPath(file->Path());
    EXPECT_EQ(FutureItemsHelper::AddOrUpdateFile(file), Text(fileToken));
    EXPECT_EQ(FutureItemsHelper::AddOrUpdateTempFile(file), Text("TEMP_" + fileToken));
    // The folder now has three tokens and the file two; adding another does not take away the
    // earlier ones, and each of those asked for here leads back to its item.
    EXPECT_EQ(Wait(FutureItemsHelper::GetCachedFolder(staticSafe)), folder);
    EXPECT_EQ(Wait(FutureItemsHelper::GetCachedFile(Text("TEMP_" + fileToken))), file);
}

TEST_F(FutureItemsHelperTest, BlankPathsStoreNothing) {
    const OptionalFolder blankFolder(StorageFolder("   "));
    const OptionalFile blankFile(StorageFile(""));
    // Without a path there is nothing to derive a token from, so the result is none even with both
    // flags set, and not a bare "STATIC_" that would be shared by every such folder.
    EXPECT_EQ(FutureItemsHelper::AddOrUpdateFolder(blankFolder, true, true), std::nullopt);
    EXPECT_EQ(FutureItemsHelper::AddOrUpdateFolder(blankFolder), std::nullopt);
    EXPECT_EQ(FutureItemsHelper::AddOrUpdateFolder(OptionalFolder()), std::nullopt);
    EXPECT_EQ(FutureItemsHelper::AddOrUpdateFile(blankFile), std::nullopt);
    EXPECT_EQ(FutureItemsHelper::AddOrUpdateTempFile(blankFile), std::nullopt);
    EXPECT_EQ(FutureItemsHelper::GetAllTokens(), Tokens{});
}

TEST_F(FutureItemsHelperTest, ContainRemoveAndReleaseTempItems) {
    // Near misses are mixed in on purpose: "  TEMP_abc" has leading spaces, "TEMPx" lacks the
    // underscore and " tok " is wrapped in spaces.
    for (const char* token : {"  TEMP_abc", "STATIC_PublicFolderTokenValue", "FUTURE:7", "TEMP_x", " tok ", "TEMPx"})
        ASSERT_TRUE(FutureItemsHelper::AddOrUpdateFile(file, Text(token)));

    EXPECT_TRUE(FutureItemsHelper::ContainItem(Text("FUTURE:7")));
    EXPECT_FALSE(FutureItemsHelper::ContainItem(Text("FUTURE:8")));
    EXPECT_FALSE(FutureItemsHelper::ContainItem(Text("   ")));
    EXPECT_FALSE(FutureItemsHelper::ContainItem(Text("tok")));  // stored exactly, spaces and all
    EXPECT_TRUE(FutureItemsHelper::ContainItem(Text(" tok ")));

    EXPECT_FALSE(FutureItemsHelper::RemoveItem(Text("")));
    EXPECT_FALSE(FutureItemsHelper::RemoveItem(Text()));
    EXPECT_TRUE(FutureItemsHelper::RemoveItem(Text(" tok ")));
    EXPECT_FALSE(FutureItemsHelper::ContainItem(Text(" tok ")));

    // Leading spaces are ignored when looking for the temporary prefix, but the underscore is
    // required: "  TEMP_abc" and "TEMP_x" go, "TEMPx" stays. The remaining tokens keep the order
    // in which they were added.
    FutureItemsHelper::ReleaseTempItems();
    EXPECT_EQ(FutureItemsHelper::GetAllTokens(), (Tokens{"STATIC_PublicFolderTokenValue", "FUTURE:7", "TEMPx"}));
}

TEST_F(FutureItemsHelperTest, ReplacingKeepsThePlaceAndEverythingSurvivesAReopen) {
    const OptionalFile other(StorageFile(outside / "other.ts"));
    tests::WriteFile(other->FullPath(), "other");
    ASSERT_TRUE(FutureItemsHelper::AddOrUpdateFile(file, Text("FUTURE:1")));
    ASSERT_TRUE(FutureItemsHelper::AddOrUpdateFolder(folder, Text("STATIC_BackupsFolderTokenValue")));
    // Storing under a token already in use swaps the item and keeps the token's position, so
    // "FUTURE:1" stays first instead of moving behind the folder.
    ASSERT_TRUE(FutureItemsHelper::AddOrUpdateFile(other, Text("FUTURE:1")));
    EXPECT_EQ(FutureItemsHelper::GetAllTokens(), (Tokens{"FUTURE:1", "STATIC_BackupsFolderTokenValue"}));

    // After the reset, the tokens, their order and the items behind them must come back from
    // stored data; finding the other file shows that the replacement was stored too.
    platform::ApplicationData::ResetForTests();
    EXPECT_EQ(FutureItemsHelper::GetAllTokens(), (Tokens{"FUTURE:1", "STATIC_BackupsFolderTokenValue"}));
    EXPECT_EQ(Wait(FutureItemsHelper::GetCachedFile(Text("FUTURE:1"))), other);
    EXPECT_EQ(Wait(FutureItemsHelper::GetCachedFolder(Text("STATIC_BackupsFolderTokenValue"))), folder);
}

/*
 * Checks the helpers that take paths apart, make names fit for files and derive a token from a
 * path. The path helpers are tried on plain text and on a StorageFile, with missing input as a
 * case of its own. The last test joins the two sides: it passes tokens from GenerateTokenFromPath
 * through EnsureSafeIOName and checks what is lost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "services/storage/FutureItemsHelper.h"
#include "services/storage/PathHelper.h"

using TessaryIPTV::JS::Common::FutureItemsHelper;
using TessaryIPTV::JS::Common::PathHelper;
using Text = std::optional<std::string>;

TEST(PathHelper, EnsureSafeIONameRemovesTheTwelveCharacters) {
    struct Case {
        Text input;
        Text expected;
    };
    // The first two rows together hold all twelve, four in one and eight in the other. They are
    // removed without a replacement, and a missing text stays missing instead of turning empty.
    const Case cases[] = {
        {"a/b\\c.d&e", "abcde"},
        {"x~<>\"*?|:y", "xy"},
        {"", ""},
        {std::nullopt, std::nullopt},
        {"  keep spaces+= ", "  keep spaces+= "},
    };
    for (const auto& c : cases) EXPECT_EQ(PathHelper::EnsureSafeIOName(c.input), c.expected) << c.input.value_or("<none>");
}

TEST(PathHelper, ExtensionOfAPathTextCutsAQuery) {
    struct Case {
        Text path;
        std::string expected;
    };
    // The query is cut only when something other than question marks follows: "clip.ts?start=10"
    // gives ".ts", but "clip.ts?" keeps its mark. A dot in a folder name does not count, and a dot
    // at the very end gives no extension.
    const Case cases[] = {
        {"clip.ts?start=10", ".ts"},
        {"clip.ts?", ".ts?"},
        {"clip.ts???", ".ts???"},
        {"clip", ""},
        {"/media/show.d/clip", ""},
        {"/media/clip.MKV", ".MKV"},
        {"archive.tar.gz", ".gz"},
        {"trailing.", ""},
        {"   ", ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PathHelper::GetExtenstionSafe(c.path), c.expected) << c.path.value_or("<none>");
}

TEST(PathHelper, PathPieces) {
    struct Case {
        Text path;
        Text root;
        std::string name;
        std::string directory;
    };
    // A missing path has no root at all, while a blank one has an empty root; name and directory
    // are empty for both. The directory of "/a" is "/", but "/" itself has none. A trailing slash
    // means an empty name.
    const Case cases[] = {
        {"/home/u/Videos/a.ts", "/", "a.ts", "/home/u/Videos"},
        {"/a", "/", "a", "/"},
        {"/", "/", "", ""},
        {"relative/b", "", "b", "relative"},
        {"bare", "", "bare", ""},
        {"/home/u/", "/", "", "/home/u"},
        {"   ", "", "", ""},
        {std::nullopt, std::nullopt, "", ""},
    };
    for (const auto& c : cases) {
        const std::string shown = c.path.value_or("<none>");
        EXPECT_EQ(PathHelper::GetDrivePathSafe(c.path), c.root) << shown;
        EXPECT_EQ(PathHelper::GetNameSafe(c.path), c.name) << shown;
        EXPECT_EQ(PathHelper::GetDirectoryNameSafe(c.path), c.directory) << shown;
    }
}

TEST(PathHelper, FileForms) {
    // Only the last dot separates the extension, so the name keeps its first one.
    const std::optional<platform::StorageFile> file(platform::StorageFile("/srv/Show.Name.m3u8"));
    EXPECT_EQ(PathHelper::GetFileNameWithoutExtenstionSafe(file), "Show.Name");
    EXPECT_EQ(PathHelper::GetExtenstionSafe(file), ".m3u8");
    EXPECT_EQ(PathHelper::GetDrivePathSafe(file), "/");

    const std::optional<platform::StorageFile> none;
    EXPECT_EQ(PathHelper::GetFileNameWithoutExtenstionSafe(none), "");
    EXPECT_EQ(PathHelper::GetExtenstionSafe(none), "");
    // For a missing file the root is an empty text, unlike the missing path text above, which
    // gives no value.
    EXPECT_EQ(PathHelper::GetDrivePathSafe(none), "");
    EXPECT_EQ(PathHelper::GetExtenstionSafe(std::optional<platform::StorageFile>(platform::StorageFile("README"))), "");
}

TEST(FutureItemsHelperTest, Md5Base64OfTheUtf8Path) {
    // MD5("") is d41d8cd98f00b204e9800998ecf8427e; of a real path the same path gives the same token.
    const Text token = FutureItemsHelper::GenerateTokenFromPath("/home/u/Videos/Clip.ts");
    ASSERT_TRUE(token);
    // An MD5 digest has 16 bytes. Base64 turns the first 15 into 20 characters and the last one
    // into two more plus "==", which makes 24.
    EXPECT_EQ(token->size(), 24u);
    EXPECT_TRUE(token->ends_with("=="));
    EXPECT_EQ(FutureItemsHelper::GenerateTokenFromPath("/home/u/Videos/Clip.ts"), token);
    EXPECT_NE(FutureItemsHelper::GenerateTokenFromPath("/home/u/videos/clip.ts"), token);
    // A known digest: MD5("a") = 0cc175b9c0f1b6a831c399e269772661.
    EXPECT_EQ(FutureItemsHelper::GenerateTokenFromPath("a"), Text("DMF1ucDxtqgxw5niaXcmYQ=="));
    // Untrimmed: surrounding spaces belong to the path.
    EXPECT_NE(FutureItemsHelper::GenerateTokenFromPath(" a"), FutureItemsHelper::GenerateTokenFromPath("a"));
    // A blank path gets no token, although MD5 could digest it, so callers have to check before
    // they use the result.
    for (const Text& blank : {Text(), Text(""), Text("   "), Text("\t\n")})
        EXPECT_EQ(FutureItemsHelper::GenerateTokenFromPath(blank), std::nullopt);
}

TEST(FutureItemsHelperTest, SafeTokenLosesOnlyItsSlashes) {
    // Search a few paths for tokens that hold "/" and "+", so the rule is seen on both.
    bool sawSlash = false, sawPlus = false;
    // The paths are fixed, so each run sees the same tokens, and the loop ends as soon as both
    // characters have turned up.
    for (int i = 0; i < 200 && !(sawSlash && sawPlus); ++i) {
        const std::string token = *FutureItemsHelper::GenerateTokenFromPath("/media/clip" + std::to_string(i) + ".ts");
        const std::string safe = *PathHelper::EnsureSafeIOName(token);
        const auto slashes = std::count(token.begin(), token.end(), '/');
        // Of the twelve removed characters only the slash occurs in Base64, so a token with two
        // slashes shrinks from 24 to 22 characters, and its plus and equals signs stay.
        EXPECT_EQ(safe.size(), 24u - static_cast<std::size_t>(slashes)) << token;
        EXPECT_EQ(std::count(safe.begin(), safe.end(), '+'), std::count(token.begin(), token.end(), '+')) << token;
        EXPECT_TRUE(safe.ends_with("==")) << token;
        sawSlash = sawSlash || slashes > 0;
        sawPlus = sawPlus || token.find('+') != std::string::npos;
    }
    // Without this the test could pass on tokens that hold no slash or plus, and so prove nothing
    // about either.
    EXPECT_TRUE(sawSlash && sawPlus);
}

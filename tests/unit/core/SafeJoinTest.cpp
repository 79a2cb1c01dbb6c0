/*
 * Checks how the SafeJoin functions join an untrusted name to a root folder on a real tree full of
 * symbolic links. SafeJoinName takes one component and follows links, SafeJoinRelative takes
 * several, and SafeJoinEntry takes one and leaves a link as it is. SetUp builds the tree afresh
 * for each test. Refusals go through ExpectRefused, which checks the error kind and the message,
 * while accepted inputs are compared with the full expected path.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/core/SafeJoin.h"
#include "support/PlatformError.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using platform::ErrorKind;

// root/ holds a.txt, sub/b.txt and links: out -> ../outside/secret (exists), outdir -> outside,
// dangling -> outside/missing (absolute), danglingRel -> ../outside/new, inner -> sub/b.txt,
// self -> ., loop -> loop. rootlink -> root.
class SafeJoinTest : public testing::Test {
protected:
    void SetUp() override {
        _folder.emplace("safejoin");
        // Expected paths are built from this one while the functions return resolved paths, so the
        // comparisons hold only if the temporary folder's path has no link in it.
        _base = _folder->Path();
        _root = _base / "root";
        const fs::path outside = _base / "outside";
        fs::create_directories(_root / "sub");
        fs::create_directories(outside);
        tests::WriteFile(_root / "a.txt", "a");
        tests::WriteFile(_root / "sub" / "b.txt", "b");
        tests::WriteFile(outside / "secret", "secret");
        // A relative target is resolved from the folder that holds the link, so this one climbs
        // out of root. Creating a link does not require its target to exist, which is how the
        // dangling ones are made.
        fs::create_symlink("../outside/secret", _root / "out");
        fs::create_directory_symlink(outside, _root / "outdir");
        fs::create_symlink(outside / "missing", _root / "dangling");
        fs::create_symlink("../outside/new", _root / "danglingRel");
        fs::create_symlink("sub/b.txt", _root / "inner");
        fs::create_directory_symlink(".", _root / "self");
        fs::create_symlink("loop", _root / "loop");
        fs::create_directory_symlink(_root, _base / "rootlink");
    }
    void TearDown() override { _folder.reset(); }

    // Optional so that the folder is created in SetUp and given up in TearDown, not tied to the
    // fixture's constructor.
    std::optional<tests::TempFolder> _folder;
    fs::path _base;
    fs::path _root;
};

template <typename Call>
void ExpectRefused(Call call, const std::string& input) {
    const std::string message = tests::ExpectPlatformError(ErrorKind::InvalidName, call, testing::PrintToString(input));
    if (message.empty()) return;  // nothing was thrown; already a failure
    // The message names the refused input, up to a NUL.
    const std::string shown = input.substr(0, input.find('\0'));
    EXPECT_NE(message.find(shown), std::string::npos) << message;
}

TEST_F(SafeJoinTest, NameRefusals) {
    // The first row fails on spelling alone, even "sub/b.txt", which stays inside but has two
    // components. The second row fails on where the links lead: out of root, even when the target
    // does not exist yet, or to root itself in the case of "self".
    const std::string refused[] = {
        "..", ".", "a/../..", "/etc/passwd", "a\\b", std::string("a\0b", 3), "", "sub/b.txt", "a/",
        "out", "outdir", "dangling", "danglingRel", "self",
    };
    for (const auto& name : refused) ExpectRefused([&] { platform::SafeJoinName(_root, name); }, name);
}

TEST_F(SafeJoinTest, NameAccepted) {
    struct Case { const char* name; fs::path expected; };
    // A name that does not exist yet is accepted, so the result can be used to create a file.
    // Blanks are kept, and three dots are an ordinary name.
    const Case cases[] = {
        {"a.txt", _root / "a.txt"},
        {"not-there-yet.tessaryBAK", _root / "not-there-yet.tessaryBAK"},
        {" padded name ", _root / " padded name "},
        {"...", _root / "..."},
        {"sub", _root / "sub"},
        {"inner", _root / "sub" / "b.txt"},  // a link that stays inside is followed
    };
    for (const auto& c : cases) EXPECT_EQ(platform::SafeJoinName(_root, c.name), c.expected) << c.name;
}

// The entry itself: one component as for SafeJoinName, but a link is named, never followed.
TEST_F(SafeJoinTest, EntryKeepsLinksAsNamed) {
    const std::string refused[] = {"..", ".", "a/../..", "/etc/passwd", "a\\b", std::string("a\0b", 3), "", "sub/b.txt", "a/"};
    for (const auto& name : refused) ExpectRefused([&] { platform::SafeJoinEntry(_root, name); }, name);
    // Links that lead outside, nowhere or round in a circle are all accepted here, because the
    // result names the link and not its target.
    for (const char* name : {"a.txt", "missing", "out", "outdir", "dangling", "inner", "self", "loop"})
        EXPECT_EQ(platform::SafeJoinEntry(_root, name), _root / name) << name;
    // Only the last component is left unresolved; a link in the root path is still followed.
    EXPECT_EQ(platform::SafeJoinEntry(_base / "rootlink", "out"), _root / "out");
}

TEST_F(SafeJoinTest, RootIsCanonicalised) {
    EXPECT_EQ(platform::SafeJoinName(_base / "rootlink", "a.txt"), _root / "a.txt");
    EXPECT_EQ(platform::SafeJoinName(_root / "sub" / "..", "a.txt"), _root / "a.txt");
    // Joining an empty path adds a trailing slash, so this root is both a link and ends in a
    // separator.
    EXPECT_EQ(platform::SafeJoinRelative(_base / "rootlink" / "", "sub/b.txt"), _root / "sub" / "b.txt");
}

TEST_F(SafeJoinTest, RelativeRefusals) {
    // Dots and empty components are refused even where the path would stay inside, as in
    // "sub/./b.txt". "self/out" shows that links are still checked after an earlier link has been
    // followed.
    const std::string refused[] = {
        "..", ".", "a/../..", "sub/../..", "sub/./b.txt", "/etc/passwd", "sub//b.txt", "sub/", "a\\b",
        std::string("sub/\0b", 6), "", "out", "outdir/secret", "dangling", "dangling/x", "danglingRel",
        "self/out",
    };
    for (const auto& relative : refused) ExpectRefused([&] { platform::SafeJoinRelative(_root, relative); }, relative);
}

TEST_F(SafeJoinTest, RelativeAccepted) {
    struct Case { const char* relative; fs::path expected; };
    // Folders missing from the path are allowed, as "sub/new" does not exist. Here "self" may
    // resolve to root itself, which SafeJoinName refuses.
    const Case cases[] = {
        {"sub/b.txt", _root / "sub" / "b.txt"},
        {"sub/new/deeper.txt", _root / "sub" / "new" / "deeper.txt"},
        {"a.txt", _root / "a.txt"},
        {"self", _root},
        {"self/a.txt", _root / "a.txt"},
        {" x /y ", _root / " x " / "y "},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::SafeJoinRelative(_root, c.relative), c.expected) << c.relative;
}

TEST_F(SafeJoinTest, LinkLoopFailsLoudly) {
    // Only the error type is required, not its kind. "loop" points to itself and can't be
    // resolved, so returning any path for it would be wrong.
    EXPECT_THROW(platform::SafeJoinName(_root, "loop"), platform::Error);
    EXPECT_THROW(platform::SafeJoinRelative(_root, "loop/x"), platform::Error);
}

}  // namespace

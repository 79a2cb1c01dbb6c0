/*
 * Checks which paths the storage layer lets the app reach: its local folder, the download
 * subfolder it made and the items granted through FutureAccessList. The fixture lays out one tree
 * with reachable items, unreachable neighbours and links leading out, and the tests run the
 * policy, the storage classes and FileHelper against it. Refusals come in three shapes: false from
 * IsReachable and FileHelper, NotFound for a full path, InvalidName for a bad name given to a
 * folder. Where a call must have no effect, a listing of the home tree taken before is compared
 * with one taken after.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/storage/AccessPolicy.h"
#include "platform/storage/ApplicationData.h"
#include "platform/storage/DownloadsFolder.h"
#include "platform/storage/FutureAccessList.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"
#include "services/storage/FileHelper.h"
#include "support/PlatformError.h"
#include "support/StorageWait.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;
using platform::AccessPolicy;
using platform::CreationCollisionOption;
using platform::ErrorKind;
using platform::NameCollisionOption;
using platform::StorageFile;
using platform::StorageFolder;
using TessaryIPTV::JS::Common::FileHelper;
using tests::ErrorKindOf;
using tests::Wait;

namespace {

void Touch(const fs::path& path) { tests::WriteFile(path, "keep"); }

// Every entry below root, for "nothing was touched" checks.
std::set<std::string> Tree(const fs::path& root) {
    // Holds paths only, so a changed file body goes unnoticed. The iterator does not follow
    // directory links by default: dir-out is listed as one entry and not walked into.
    std::set<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) entries.insert(entry.path().string());
    return entries;
}

class Confinement : public tests::HomeTest {
protected:
    void SetUp() override {
        tests::HomeTest::SetUp();
        local = platform::ApplicationData::LocalFolder().FullPath();
        outside = Home().OutsideDir();
        Touch(local / "mine.ts");
        Touch(outside / "secret.txt");
        // granted.m3u gets a grant below and sibling.m3u, in the same folder, gets none: a grant
        // on a file must not spread to its neighbours.
        Touch(outside / "granted.m3u");
        Touch(outside / "sibling.m3u");
        fs::create_directories(outside / "grantedFolder" / "deep");
        Touch(outside / "grantedFolder" / "deep" / "child.ts");
        fs::create_symlink(outside / "secret.txt", local / "link-out.txt");
        fs::create_symlink(outside, local / "dir-out");
        platform::FutureAccessList::AddOrReplace("FUTURE:1", StorageFile(outside / "granted.m3u"));
        platform::FutureAccessList::AddOrReplace("folder", StorageFolder(outside / "grantedFolder"));
        // Making this subfolder is what puts it in reach, with no FutureAccessList entry;
        // users-own.pdf, placed directly in the download folder, stays out of reach.
        publicFolder = Wait(platform::DownloadsFolder::CreateFolderAsync("TessaryPlay",
                                                                         CreationCollisionOption::GenerateUniqueName))
                           .FullPath();
        Touch(publicFolder / "backup.tessaryBAK");
        Touch(Home().DownloadDir() / "users-own.pdf");
    }

    fs::path local, outside, publicFolder;
};

}  // namespace

TEST_F(Confinement, ReachesOnlyTheAppsRootsAndItsGrants) {
    struct Case {
        fs::path path;
        bool reachable;
    };
    const fs::path data = Home().AppDataDir();
    // Paths are judged after resolving dots and links: local/../LocalState/mine.ts comes back to
    // mine.ts and is reachable, while link-out.txt lies in the local folder but leads out and is
    // not. missing.ts is refused although its folder is reachable, and a relative path is refused
    // even when it spells the tail of a real one.
    const Case cases[] = {
        {local / "mine.ts", true},
        {local, true},
        {publicFolder / "backup.tessaryBAK", true},
        {outside / "granted.m3u", true},
        {outside / "grantedFolder" / "deep" / "child.ts", true},
        {local / ".." / "LocalState" / "mine.ts", true},
        {outside / "secret.txt", false},
        {outside / "sibling.m3u", false},
        {local / "link-out.txt", false},
        {local / "dir-out" / "secret.txt", false},
        {local / ".." / "settings.sqlite", false},
        {data / "settings.sqlite", false},
        {local / ".." / ".." / ".." / "outside" / "secret.txt", false},
        {Home().DownloadDir() / "users-own.pdf", false},
        {Home().DownloadDir(), false},
        {local / "missing.ts", false},
        {"LocalState/mine.ts", false},
        {"/etc/passwd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AccessPolicy::IsReachable(c.path), c.reachable) << c.path;
}

TEST_F(Confinement, FullPathAccessOutsideIsNotFoundAndTouchesNothing) {
    const auto before = Tree(Home().Root());
    for (const fs::path& path : {outside / "secret.txt", local / "link-out.txt", local / "dir-out" / "secret.txt",
                                 local / ".." / ".." / ".." / "outside" / "secret.txt",
                                 Home().AppDataDir() / "settings.sqlite"}) {
        EXPECT_EQ(ErrorKindOf([&] { Wait(StorageFile::GetFileFromPathAsync(path.string())); }), ErrorKind::NotFound)
            << path;
        // DeleteFile turns the refusal into false instead of throwing, so it needs no ErrorKindOf;
        // the listing at the end shows that the false hides no deletion.
        EXPECT_FALSE(Wait(FileHelper::DeleteFile(std::optional<std::string>(path.string())))) << path;
    }
    EXPECT_EQ(ErrorKindOf([&] { Wait(StorageFolder::GetFolderFromPathAsync(outside.string())); }), ErrorKind::NotFound);
    EXPECT_EQ(Tree(Home().Root()), before);
}

TEST_F(Confinement, ReachableItemsOpenByTheirResolvedPath) {
    EXPECT_EQ(Wait(StorageFile::GetFileFromPathAsync((outside / "granted.m3u").string())).FullPath(),
              outside / "granted.m3u");
    // fs::path compares component by component without folding dots, so this holds only if
    // FullPath is the resolved path and not the text passed in.
    EXPECT_EQ(Wait(StorageFile::GetFileFromPathAsync((local / ".." / "LocalState" / "mine.ts").string())).FullPath(),
              local / "mine.ts");
    EXPECT_EQ(Wait(StorageFolder::GetFolderFromPathAsync((outside / "grantedFolder" / "deep").string())).Name(), "deep");
    // Once forgotten, a grant reaches nothing.
    platform::FutureAccessList::Remove("folder");
    // The file is still on disk, so the false comes from the removed grant.
    EXPECT_FALSE(AccessPolicy::IsReachable(outside / "grantedFolder" / "deep" / "child.ts"));
}

TEST_F(Confinement, NamesAreSingleComponentsThatStayInTheFolder) {
    const StorageFolder folder = platform::ApplicationData::LocalFolder();
    const StorageFile mine(local / "mine.ts");
    const auto before = Tree(Home().Root());
    // The two links lie in the local folder and point out of it: nothing is reached through them,
    // and a unique name passes them by (LinkedNamesTest.cpp).
    for (const std::string& name : std::initializer_list<std::string>{"..", ".", "", "../escape.txt", "a/b", "..\\x",
                                                                      std::string("n\0l", 3), "link-out.txt", "dir-out"}) {
        const bool link = name == "link-out.txt" || name == "dir-out";
        const std::string shown = "name \"" + name + "\"";
        EXPECT_EQ(ErrorKindOf([&] { Wait(folder.GetFileAsync(name)); }), ErrorKind::InvalidName) << shown;
        EXPECT_EQ(ErrorKindOf([&] { Wait(mine.CopyAsync(folder, name, NameCollisionOption::ReplaceExisting)); }),
                  ErrorKind::InvalidName)
            << shown;
        EXPECT_EQ(ErrorKindOf([&] { Wait(folder.CreateFileAsync(name, CreationCollisionOption::ReplaceExisting)); }),
                  ErrorKind::InvalidName)
            << shown;
        // With GenerateUniqueName a link's name merely counts as taken: the call would succeed
        // under a new name and add an entry that breaks the comparison with before.
        if (link) continue;
        EXPECT_EQ(ErrorKindOf([&] { Wait(folder.CreateFileAsync(name, CreationCollisionOption::GenerateUniqueName)); }),
                  ErrorKind::InvalidName)
            << shown;
        EXPECT_EQ(ErrorKindOf([&] { Wait(mine.RenameAsync(name, NameCollisionOption::GenerateUniqueName)); }),
                  ErrorKind::InvalidName)
            << shown;
        EXPECT_EQ(ErrorKindOf([&] {
                      Wait(platform::DownloadsFolder::CreateFolderAsync(name, CreationCollisionOption::GenerateUniqueName));
                  }),
                  ErrorKind::InvalidName)
            << shown;
    }
    EXPECT_EQ(Tree(Home().Root()), before);
}

// A NUL would cut the path short at the system call, so a path holding one names nothing.
TEST_F(Confinement, APathHoldingNulIsNotFound) {
    const std::string real = (local / "mine.ts").string();
    // The explicit lengths keep the NUL and what follows it in the string. Cut at the NUL, the
    // first two would name mine.ts and the third the local folder, which both exist, so a check
    // made on the shortened path would find something.
    for (const std::string& path : {real + std::string("\0junk", 5), real + std::string("\0", 1),
                                    local.string() + std::string("\0/mine.ts", 9)}) {
        const std::string shown = testing::PrintToString(path);
        EXPECT_FALSE(AccessPolicy::IsReachable(path)) << shown;
        EXPECT_FALSE(Wait(FileHelper::IsFileExist(std::optional<std::string>(path)))) << shown;
        EXPECT_EQ(ErrorKindOf([&] { Wait(StorageFile::GetFileFromPathAsync(path)); }), ErrorKind::NotFound) << shown;
        EXPECT_FALSE(Wait(FileHelper::DeleteFile(std::optional<std::string>(path)))) << shown;
    }
    EXPECT_EQ(ErrorKindOf([&] { Wait(StorageFolder::GetFolderFromPathAsync(local.string() + std::string("\0x", 2))); }),
              ErrorKind::NotFound);
    // DeleteFile ran on two paths that shorten to this file, so its survival has to be checked
    // beside the false answers.
    EXPECT_TRUE(fs::exists(local / "mine.ts"));
}

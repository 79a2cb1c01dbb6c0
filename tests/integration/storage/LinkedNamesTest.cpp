#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/storage/ApplicationData.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/FutureAccessList.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"
#include "services/storage/FileHelper.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "support/PlatformError.h"
#include "support/StorageWait.h"

namespace fs = std::filesystem;
using platform::CreationCollisionOption;
using platform::ErrorKind;
using platform::NameCollisionOption;
using platform::StorageFile;
using platform::StorageFolder;
using TessaryIPTV::JS::Common::FileHelper;
using tests::ErrorKindOf;
using tests::ReadFile;
using tests::TestHome;
using tests::Wait;
using tests::WriteFile;

namespace {

// The local folder holds, beside the plain file and the folder, a link of every kind:
//   out.ts   -> <outside>/secret.ts   (leads out)      outdir  -> <outside>   (a folder, out)
//   gone.ts  -> <outside>/missing.ts  (dangling, out)  near.ts -> other.ts    (stays inside)
//   ghost.ts -> never.ts              (dangling, inside)
class LinkedNames : public tests::HomeTest {
protected:
    void SetUp() override {
        tests::HomeTest::SetUp();
        local = platform::ApplicationData::LocalFolder().FullPath();
        outside = TestHome::Instance().OutsideDir();
        WriteFile(outside / "secret.ts", "secret");
        WriteFile(local / "plain.ts", "plain");
        WriteFile(local / "other.ts", "other");
        fs::create_directory(local / "box.ts");
        for (const auto& [name, target] : Links()) fs::create_symlink(target, local / name);
    }

    std::map<std::string, fs::path> Links() const {
        return {{"out.ts", outside / "secret.ts"}, {"outdir", outside}, {"gone.ts", outside / "missing.ts"},
                {"near.ts", "other.ts"}, {"ghost.ts", "never.ts"}};
    }

    // Every link still leads where it led, and nothing was made or changed through one.
    void ExpectLinksUntouched() {
        for (const auto& [name, target] : Links()) {
            ASSERT_TRUE(fs::is_symlink(local / name)) << name;
            EXPECT_EQ(fs::read_symlink(local / name), target) << name;
        }
        EXPECT_EQ(ReadFile(outside / "secret.ts"), "secret");
        EXPECT_EQ(ReadFile(local / "other.ts"), "other");
        EXPECT_FALSE(fs::exists(outside / "missing.ts"));
        EXPECT_FALSE(fs::exists(local / "never.ts"));
    }

    fs::path local, outside;
};

const char* const TakenNames[] = {"plain.ts", "box.ts", "out.ts", "outdir", "gone.ts", "near.ts", "ghost.ts"};

}  // namespace

// A name that exists in any form is taken: the unique name is the next one, and FailIfExists
// fails as for a file of that name.
TEST_F(LinkedNames, AnythingOfThatNameMakesItTaken) {
    const StorageFolder folder(local);
    const auto uniqueFile = [](std::string name) {
        const auto dot = name.rfind('.');
        return dot == std::string::npos ? name + " (2)" : name.insert(dot, " (2)");
    };
    for (const std::string name : TakenNames) {
        const std::string file = uniqueFile(name);
        const StorageFile made = Wait(folder.CreateFileAsync(name, CreationCollisionOption::GenerateUniqueName));
        EXPECT_EQ(made.FullPath(), local / file) << name;
        fs::remove(made.FullPath());

        WriteFile(outside / "source.ts", "copied");
        const StorageFile copy = Wait(StorageFile(outside / "source.ts").CopyAsync(folder, name, NameCollisionOption::GenerateUniqueName));
        EXPECT_EQ(copy.FullPath(), local / file) << name;
        EXPECT_EQ(ReadFile(local / file), "copied") << name;
        fs::remove(local / file);

        WriteFile(local / "renamed.tmp", "renamed");
        const StorageFile renamed = Wait(StorageFile(local / "renamed.tmp").RenameAsync(name, NameCollisionOption::GenerateUniqueName));
        EXPECT_EQ(renamed.FullPath(), local / file) << name;
        EXPECT_EQ(ReadFile(local / file), "renamed") << name;
        fs::remove(local / file);

        const StorageFolder box = Wait(folder.CreateFolderAsync(name, CreationCollisionOption::GenerateUniqueName));
        EXPECT_EQ(box.FullPath(), local / (name + " (2)")) << name;
        fs::remove(box.FullPath());

        WriteFile(local / "kept.tmp", "kept");
        EXPECT_EQ(ErrorKindOf([&] { Wait(folder.CreateFileAsync(name, CreationCollisionOption::FailIfExists)); }),
                  ErrorKind::AlreadyExists)
            << name;
        EXPECT_EQ(ErrorKindOf([&] { Wait(folder.CreateFolderAsync(name, CreationCollisionOption::FailIfExists)); }),
                  ErrorKind::AlreadyExists)
            << name;
        EXPECT_EQ(ErrorKindOf([&] {
                      Wait(StorageFile(outside / "source.ts").CopyAsync(folder, name, NameCollisionOption::FailIfExists));
                  }),
                  ErrorKind::AlreadyExists)
            << name;
        EXPECT_EQ(ErrorKindOf([&] { Wait(StorageFile(local / "kept.tmp").RenameAsync(name, NameCollisionOption::FailIfExists)); }),
                  ErrorKind::AlreadyExists)
            << name;
        EXPECT_EQ(ReadFile(local / "kept.tmp"), "kept") << name;
        fs::remove(local / "kept.tmp");
    }
    ExpectLinksUntouched();
    EXPECT_EQ(ReadFile(local / "plain.ts"), "plain");
    EXPECT_TRUE(fs::is_directory(local / "box.ts"));
}

// Replacing a name that is a link inside the folder replaces the link; the file it led to stays
// (a backup written under such a name never overwrites the other backup).
TEST_F(LinkedNames, ReplacingALinkReplacesTheLinkItself) {
    const StorageFolder folder(local);
    WriteFile(local / "a.tessaryBAK", "backup a");
    fs::create_symlink("a.tessaryBAK", local / "b.tessaryBAK");
    fs::create_symlink("a.tessaryBAK", local / "c.tessaryBAK");
    WriteFile(local / "b.tessaryBAK.5F.tmp", "backup b");
    WriteFile(outside / "c.ts", "backup c");

    const StorageFile renamed =
        Wait(StorageFile(local / "b.tessaryBAK.5F.tmp").RenameAsync("b.tessaryBAK", NameCollisionOption::ReplaceExisting));
    const StorageFile copied =
        Wait(StorageFile(outside / "c.ts").CopyAsync(folder, "c.tessaryBAK", NameCollisionOption::ReplaceExisting));

    EXPECT_EQ(renamed.FullPath(), local / "b.tessaryBAK");
    EXPECT_EQ(copied.FullPath(), local / "c.tessaryBAK");
    for (const auto& [name, bytes] : {std::pair<const char*, const char*>{"a.tessaryBAK", "backup a"},
                                      {"b.tessaryBAK", "backup b"}, {"c.tessaryBAK", "backup c"}}) {
        EXPECT_FALSE(fs::is_symlink(local / name)) << name;
        EXPECT_EQ(ReadFile(local / name), bytes) << name;
    }
    EXPECT_FALSE(fs::exists(local / "b.tessaryBAK.5F.tmp"));
    // A link leading out is still refused, and what it leads to is untouched.
    WriteFile(local / "d.tmp", "d");
    EXPECT_EQ(ErrorKindOf([&] { Wait(StorageFile(local / "d.tmp").RenameAsync("out.ts", NameCollisionOption::ReplaceExisting)); }),
              ErrorKind::InvalidName);
    ExpectLinksUntouched();
}

// Deleting by full path through a link deletes the link, as rm does, once the file it leads to
// is in reach; a link that lies out of reach is not deleted, whatever it leads to.
TEST_F(LinkedNames, DeletingThroughALinkDeletesTheLink) {
    WriteFile(outside / "granted.ts", "granted");
    platform::FutureAccessList::AddOrReplace("FUTURE:1", StorageFile(outside / "granted.ts"));
    fs::create_symlink("plain.ts", local / "alias.ts");
    fs::create_symlink(outside / "granted.ts", local / "to-granted.ts");
    fs::create_symlink(local / "plain.ts", outside / "into-local.ts");

    EXPECT_EQ(Wait(StorageFile::GetFileFromPathAsync((local / "alias.ts").string())).Name(), "alias.ts");
    for (const char* name : {"alias.ts", "to-granted.ts"}) {
        EXPECT_TRUE(Wait(FileHelper::DeleteFile(std::optional<std::string>((local / name).string())))) << name;
        EXPECT_FALSE(fs::is_symlink(local / name)) << name;
    }
    EXPECT_FALSE(Wait(FileHelper::DeleteFile(std::optional<std::string>((outside / "into-local.ts").string()))));
    EXPECT_TRUE(fs::is_symlink(outside / "into-local.ts"));
    EXPECT_EQ(ReadFile(local / "plain.ts"), "plain");
    EXPECT_EQ(ReadFile(outside / "granted.ts"), "granted");
    ExpectLinksUntouched();

    // The file itself still goes when it is named.
    EXPECT_TRUE(Wait(FileHelper::DeleteFile(std::optional<std::string>((local / "plain.ts").string()))));
    EXPECT_FALSE(fs::exists(local / "plain.ts"));
}

// The same by folder and name: a link to a file in the folder is the link.
TEST_F(LinkedNames, AFileOpenedByNameThroughALinkIsTheLink) {
    const StorageFolder folder(local);
    const StorageFile near = Wait(folder.GetFileAsync("near.ts"));
    EXPECT_EQ(near.FullPath(), local / "near.ts");
    EXPECT_EQ(Wait(platform::FileIO::ReadTextAsync(near)), "other");
    EXPECT_TRUE(Wait(FileHelper::DeleteFile(std::optional<StorageFile>(near))));
    EXPECT_FALSE(fs::is_symlink(local / "near.ts"));
    EXPECT_EQ(ReadFile(local / "other.ts"), "other");
}

/*
 * Checks that a file some descriptor holds open for writing cannot be copied, renamed, deleted or
 * replaced through the storage layer, and that it can be again once the descriptor is closed. The
 * tests open descriptors with plain open() in the same process, so InUseDetector has to notice
 * writers the storage classes know nothing about. StorageFile reports the refusal as InUse, while
 * FileHelper logs it and answers false.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>


#include "platform/storage/ApplicationData.h"
#include "platform/storage/InUseDetector.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"
#include "services/storage/FileHelper.h"
#include "support/LogCapture.h"
#include "support/PlatformError.h"
#include "support/StorageWait.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;
using platform::CreationCollisionOption;
using platform::ErrorKind;
using platform::NameCollisionOption;
using platform::StorageFile;
using platform::StorageFolder;
using TessaryIPTV::JS::Common::FileHelper;
using tests::ErrorKindOf;
using tests::Wait;

namespace {

class InUse : public tests::HomeTest {
protected:
    void SetUp() override {
        tests::HomeTest::SetUp();
        local = platform::ApplicationData::LocalFolder();
        target = Wait(local->CreateFolderAsync("Public", CreationCollisionOption::FailIfExists));
        file.emplace(local->FullPath() / "rec.ts");
        tests::WriteFile(file->FullPath(), "stream bytes");
    }

    std::optional<StorageFolder> local, target;
    std::optional<StorageFile> file;
};

}  // namespace

TEST_F(InUse, ADescriptorOpenForWritingBlocksCopyRenameAndDelete) {
    // Each way of opening for writing must block by itself, so every pass closes its descriptor
    // before the next one opens.
    for (const int flags : {O_WRONLY, O_RDWR, O_WRONLY | O_APPEND}) {
        // Opened past the storage layer, as libvlc opens a recording.
        const int fd = open(file->FullPath().c_str(), flags);
        ASSERT_GE(fd, 0);
        EXPECT_TRUE(platform::InUseDetector::IsOpenForWriting(file->FullPath()));
        EXPECT_EQ(ErrorKindOf([&] { Wait(file->CopyAsync(*target, "rec.ts", NameCollisionOption::GenerateUniqueName)); }),
                  ErrorKind::InUse);
        EXPECT_EQ(ErrorKindOf([&] { Wait(file->RenameAsync("moved.ts", NameCollisionOption::GenerateUniqueName)); }),
                  ErrorKind::InUse);
        EXPECT_EQ(ErrorKindOf([&] { Wait(file->DeleteAsync()); }), ErrorKind::InUse);

        // Created after the three direct calls and anew in each pass, so the single expected line
        // belongs to FileHelper's failure alone.
        tests::LogCapture log;
        EXPECT_FALSE(Wait(FileHelper::DeleteFile(std::optional<std::string>(file->Path()))));
        const auto logged = log.Texts();
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_TRUE(logged[0].starts_with("Error in DeleteFile Ex: ")) << logged[0];

        // The refused copy must leave nothing behind in the target folder, not even an empty or
        // partial file.
        EXPECT_TRUE(Wait(target->GetFilesAsync()).empty());
        EXPECT_TRUE(fs::exists(file->FullPath()));
        close(fd);
    }
    EXPECT_FALSE(platform::InUseDetector::IsOpenForWriting(file->FullPath()));
    // The copy comes before the rename because file still names rec.ts, which is gone once it has
    // become moved.ts.
    const StorageFile copy = Wait(file->CopyAsync(*target, "rec.ts", NameCollisionOption::GenerateUniqueName));
    const StorageFile renamed = Wait(file->RenameAsync("moved.ts", NameCollisionOption::GenerateUniqueName));
    EXPECT_TRUE(Wait(FileHelper::DeleteFile(std::optional<std::string>(renamed.Path()))));
    EXPECT_FALSE(fs::exists(renamed.FullPath()));
    EXPECT_TRUE(fs::exists(copy.FullPath()));
}

TEST_F(InUse, ReadersDoNotCount) {
    const int fd = open(file->FullPath().c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_FALSE(platform::InUseDetector::IsOpenForWriting(file->FullPath()));
    // The rename runs while the reading descriptor is still open; closing it first would prove
    // nothing.
    const StorageFile renamed = Wait(file->RenameAsync("moved.ts", NameCollisionOption::GenerateUniqueName));
    close(fd);
    EXPECT_EQ(renamed.Name(), "moved.ts");
    // A path with no file behind it counts as not in use instead of raising an error.
    EXPECT_FALSE(platform::InUseDetector::IsOpenForWriting(local->FullPath() / "missing"));
}

TEST_F(InUse, ReplacingAFileOpenForWritingIsRefused) {
    const StorageFile other = Wait(local->CreateFileAsync("other.ts", CreationCollisionOption::FailIfExists));
    const int fd = open(other.FullPath().c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // Here the source is free and the file about to be replaced is the one in use, so both ends of
    // a rename are checked. The source must keep its old name after the refusal.
    EXPECT_EQ(ErrorKindOf([&] { Wait(file->RenameAsync("other.ts", NameCollisionOption::ReplaceExisting)); }),
              ErrorKind::InUse);
    close(fd);
    EXPECT_TRUE(fs::exists(file->FullPath()));
}

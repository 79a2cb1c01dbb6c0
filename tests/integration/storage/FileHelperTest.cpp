/*
 * Pins down how FileHelper and FoldersHelper answer when something is absent, blank or failing:
 * with an empty optional, false or 0 instead of an exception. The tests also fix which of these
 * cases leave a log line, since a blank argument is silent where a real failure is logged. Each
 * test works on files in the app's local folder, waits for the asynchronous result and then
 * compares both the answer and the log texts captured so far. Saving and folder creation are
 * further checked against the bytes and folders on disk.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/storage/ApplicationData.h"
#include "platform/storage/DownloadsFolder.h"
#include "services/storage/FileHelper.h"
#include "services/storage/FoldersHelper.h"
#include "support/LogCapture.h"
#include "support/StorageWait.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;
using platform::StorageFile;
using platform::StorageFolder;
using TessaryIPTV::JS::Common::FileHelper;
using TessaryIPTV::JS::Common::FoldersHelper;
using tests::ReadFile;
using tests::Wait;
using tests::WriteFile;
using Text = std::optional<std::string>;
using OptionalFile = std::optional<StorageFile>;
using OptionalFolder = std::optional<StorageFolder>;

namespace {

class FileHelpers : public tests::HomeTest {
protected:
    void SetUp() override {
        tests::HomeTest::SetUp();
        local = platform::ApplicationData::LocalFolder();
    }
    fs::path In(const char* name) const { return local->FullPath() / name; }
    // The texts logged so far, each cut at " Ex: ".
    std::vector<std::string> Logged() const {
        std::vector<std::string> heads;
        // When a text has no " Ex: ", find returns npos and substr keeps the whole text; otherwise
        // "Error getting file Ex: ..." becomes "Error getting file", so tests need not know the
        // error's wording.
        for (const auto& text : log.Texts()) heads.push_back(text.substr(0, text.find(" Ex: ")));
        return heads;
    }

    std::optional<StorageFolder> local;
    // A member, so capture begins before SetUp and lasts for the whole test. GoogleTest builds a
    // new fixture for each test, so no texts carry over from one to the next.
    tests::LogCapture log;
};

}  // namespace

TEST_F(FileHelpers, GetFileForms) {
    WriteFile(In("a.txt"), "abc");
    EXPECT_EQ(Wait(FileHelper::GetFile(Text(In("a.txt").string()))), OptionalFile(StorageFile(In("a.txt"))));
    EXPECT_EQ(Wait(FileHelper::GetFile(local, Text("a.txt"))), OptionalFile(StorageFile(In("a.txt"))));
    EXPECT_TRUE(log.Texts().empty());

    // An absent, an empty and an all-space text count alike as blank, and blank means "no file
    // asked for": an empty answer and no log line.
    for (const Text& blank : {Text(), Text(""), Text("  ")}) {
        EXPECT_EQ(Wait(FileHelper::GetFile(blank)), std::nullopt);
        EXPECT_EQ(Wait(FileHelper::GetFile(local, blank)), std::nullopt);
        EXPECT_FALSE(Wait(FileHelper::IsFileExist(blank)));
    }
    EXPECT_TRUE(log.Texts().empty());

    // A real path with no file behind it and a usable name with no folder are both failures, each
    // logged once. The empty answer alone does not tell them from the blank case above; the log
    // does.
    EXPECT_EQ(Wait(FileHelper::GetFile(Text(In("missing").string()))), std::nullopt);
    EXPECT_EQ(Wait(FileHelper::GetFile(OptionalFolder(), Text("a.txt"))), std::nullopt);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Error getting file", "Error getting file"}));

    log.Clear();
    // The same missing folder that GetFile logs passes silently through TryGetFile, and the
    // IsFileExist calls below are silent too, so the log stays empty from the Clear to the end.
    EXPECT_EQ(Wait(FileHelper::TryGetFile(OptionalFolder(), Text("a.txt"))), std::nullopt);
    EXPECT_EQ(Wait(FileHelper::TryGetFile(local, Text("a.txt"))), OptionalFile(StorageFile(In("a.txt"))));
    EXPECT_TRUE(Wait(FileHelper::IsFileExist(Text(In("a.txt").string()))));
    EXPECT_TRUE(Wait(FileHelper::IsFileExist(local, Text("a.txt"))));
    EXPECT_FALSE(Wait(FileHelper::IsFileExist(local, Text("b.txt"))));
    EXPECT_FALSE(Wait(FileHelper::IsFileExist(OptionalFolder(), Text("a.txt"))));
    EXPECT_FALSE(Wait(FileHelper::IsFileExist(Text(In("b.txt").string()))));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(FileHelpers, ReadTextAndSize) {
    WriteFile(In("list.m3u"), "#EXTM3U\n");
    WriteFile(In("empty"), "");
    EXPECT_EQ(Wait(FileHelper::ReadFileContentAsText(Text(In("list.m3u").string()))), Text("#EXTM3U\n"));
    EXPECT_EQ(Wait(FileHelper::ReadFileContentAsText(Text(In("none.m3u").string()))), std::nullopt);
    EXPECT_EQ(Wait(FileHelper::ReadFileContentAsText(OptionalFile())), std::nullopt);
    // A size of 0 is the answer for no file, for an empty file and for a missing one, so a caller
    // cannot tell them apart by the value. Over these calls GetFileSize logs a single failure.
    EXPECT_EQ(Wait(FileHelper::GetFileSize(OptionalFile())), 0u);
    EXPECT_EQ(Wait(FileHelper::GetFileSize(OptionalFile(StorageFile(In("empty"))))), 0u);
    // "#EXTM3U" is 7 bytes and the newline makes 8.
    EXPECT_EQ(Wait(FileHelper::GetFileSize(OptionalFile(StorageFile(In("list.m3u"))))), 8u);
    EXPECT_EQ(Wait(FileHelper::GetFileSize(OptionalFile(StorageFile(In("gone"))))), 0u);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Error getting file", "Error in ReadFileContentAsText",
                                                  "Error in GetFileSize"}));

    const auto stream = Wait(FileHelper::GetFileReadStream(OptionalFile(StorageFile(In("list.m3u")))));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Size(), 8u);
    EXPECT_EQ(Wait(FileHelper::GetFileReadStream(OptionalFile())), std::nullopt);
}

TEST_F(FileHelpers, DeleteAnswersWhetherTheFileWentAway) {
    WriteFile(In("old.ts"), "x");
    EXPECT_FALSE(Wait(FileHelper::DeleteFile(Text("  "))));
    EXPECT_FALSE(Wait(FileHelper::DeleteFile(Text(In("never.ts").string()))));
    EXPECT_FALSE(Wait(FileHelper::DeleteFile(OptionalFile())));
    EXPECT_TRUE(Wait(FileHelper::DeleteFile(Text(In("old.ts").string()))));
    EXPECT_FALSE(fs::exists(In("old.ts")));
    // A file that vanished between look-up and delete: the failure is logged, the answer false.
    log.Clear();
    // Passing a StorageFile skips the look-up that the path form does, so the call gets as far as
    // the deletion itself and fails there.
    EXPECT_FALSE(Wait(FileHelper::DeleteFile(OptionalFile(StorageFile(In("old.ts"))))));
    EXPECT_EQ(Logged(), std::vector<std::string>{"Error in DeleteFile"});
}

TEST_F(FileHelpers, SaveBuffer) {
    const OptionalFile destination(StorageFile(In("out.bin")));
    // The old content is 23 bytes and the new one 2, so a save that overwrote without cutting the
    // file would leave "evious longer content" behind "ok".
    WriteFile(destination->FullPath(), "previous longer content");
    EXPECT_TRUE(Wait(FileHelper::SaveToFile(std::optional<platform::Buffer>(platform::Buffer{'o', 'k'}), destination)));
    EXPECT_EQ(ReadFile(destination->FullPath()), "ok");
    EXPECT_FALSE(Wait(FileHelper::SaveToFile(std::optional<platform::Buffer>(), destination)));
    // With no buffer or no destination there is nothing to save: the answer is false, but it does
    // not count as a logged failure.
    EXPECT_FALSE(Wait(FileHelper::SaveToFile(std::optional<platform::Buffer>(platform::Buffer{1}), OptionalFile())));
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(FileHelpers, SaveStreamCopiesExactlyTheSourceBytes) {
    struct Case {
        std::size_t sourceSize;
        std::size_t earlierDestinationSize;
    };
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. They cover
    // arbitrary values, including NUL, which a copy that treats the data as text would damage.
    std::mt19937 random(7);
    // The pairs cover a destination that is empty, longer and shorter than the source. Writing
    // 70000 bytes over 100000 must drop the last 30000, and an empty source over 50 bytes must
    // leave an empty file.
    for (const Case& c : {Case{70000, 0}, Case{70000, 100000}, Case{0, 50}, Case{32768, 3}, Case{1, 0}}) {
        std::string source(c.sourceSize, '\0');
        for (char& byte : source) byte = static_cast<char>(random());
        WriteFile(In("src.bin"), source);
        WriteFile(In("dst.bin"), std::string(c.earlierDestinationSize, 'd'));
        const auto stream = Wait(FileHelper::GetFileReadStream(OptionalFile(StorageFile(In("src.bin")))));
        ASSERT_TRUE(stream);
        EXPECT_TRUE(Wait(FileHelper::SaveToFile(stream, OptionalFile(StorageFile(In("dst.bin"))))));
        EXPECT_EQ(ReadFile(In("dst.bin")), source) << c.sourceSize << " over " << c.earlierDestinationSize;
        // The source stream stays the caller's and still reads.
        EXPECT_EQ(stream->Size(), c.sourceSize);
    }
    EXPECT_FALSE(Wait(FileHelper::SaveToFile(std::optional<platform::RandomAccessStream>(),
                                             OptionalFile(StorageFile(In("dst.bin"))))));
    EXPECT_TRUE(log.Texts().empty());
    // src.bin still holds the single byte of the last case, so the source opens and the failure
    // comes from the destination, whose folder does not exist.
    const auto stream = Wait(FileHelper::GetFileReadStream(OptionalFile(StorageFile(In("src.bin")))));
    EXPECT_FALSE(Wait(FileHelper::SaveToFile(stream, OptionalFile(StorageFile(In("no-such-dir/x"))))));
    EXPECT_EQ(Logged(), std::vector<std::string>{"Error in SaveToFile"});
}

TEST_F(FileHelpers, AppFolderIsAlwaysNew) {
    const auto first = Wait(FoldersHelper::CreateAppFolder(Text("TessaryPlay")));
    ASSERT_TRUE(first);
    // Marks the first folder: the second call must neither hand it back nor empty it, which the
    // checks for an empty new folder and a surviving backup show.
    WriteFile(first->FullPath() / "kept.tessaryBAK", "backup");
    const auto second = Wait(FoldersHelper::CreateAppFolder(Text("TessaryPlay")));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Name(), "TessaryPlay (2)");
    EXPECT_EQ(second->FullPath().parent_path(), platform::DownloadsFolder::Path());
    EXPECT_TRUE(fs::is_empty(second->FullPath()));
    EXPECT_TRUE(fs::exists(first->FullPath() / "kept.tessaryBAK"));

    // A name that would climb out of the download folder and an absent name are both refused and,
    // unlike the blank arguments of GetFile, both logged.
    EXPECT_EQ(Wait(FoldersHelper::CreateAppFolder(Text("../up"))), std::nullopt);
    EXPECT_EQ(Wait(FoldersHelper::CreateAppFolder(Text())), std::nullopt);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"Error in CreateAppFolder", "Error in CreateAppFolder"}));
}

TEST_F(FileHelpers, FolderExists) {
    WriteFile(In("file.txt"), "x");
    EXPECT_TRUE(Wait(FoldersHelper::IsFolderExists(Text(local->Path()))));
    EXPECT_FALSE(Wait(FoldersHelper::IsFolderExists(Text(In("file.txt").string()))));
    EXPECT_FALSE(Wait(FoldersHelper::IsFolderExists(Text(In("nothing").string()))));
    // This folder exists on disk but no grant covers it, so it is reported as not existing, and
    // without a log line.
    EXPECT_FALSE(Wait(FoldersHelper::IsFolderExists(Text(Home().OutsideDir().string()))));
    EXPECT_FALSE(Wait(FoldersHelper::IsFolderExists(Text())));
    EXPECT_TRUE(log.Texts().empty());
}

/*
 * Runs the folder, file, text, stream and downloads interfaces against real files under the test
 * home. Wait finishes an asynchronous call and hands back its result, and ErrorKindOf turns a
 * thrown failure into a kind to compare. Results are often checked on the disk itself, past the
 * interface under test. A StorageFile works like a path: it can be made for a name with no file
 * behind it, and NotFound comes once a call needs the file.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "platform/storage/ApplicationData.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/DownloadsFolder.h"
#include "platform/storage/FileIO.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"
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
using tests::ErrorKindOf;
using tests::ReadFile;
using tests::Wait;
using tests::WriteFile;

namespace {

std::vector<std::string> Names(const std::vector<StorageFile>& files) {
    std::vector<std::string> names;
    for (const auto& file : files) names.push_back(file.Name());
    return names;
}

class StorageItems : public tests::HomeTest {
protected:
    StorageFolder Local() { return platform::ApplicationData::LocalFolder(); }
};

}  // namespace

TEST_F(StorageItems, LocalFolderLiesInTheDataHome) {
    EXPECT_EQ(Local().FullPath(), Home().LocalStateDir());
    EXPECT_TRUE(fs::is_directory(Local().FullPath()));
}

TEST_F(StorageItems, UniqueNamesCountFromTwoBeforeTheExtension) {
    const StorageFolder local = Local();
    std::vector<std::string> files, folders;
    for (int i = 0; i < 3; ++i) {
        files.push_back(Wait(local.CreateFileAsync("clip.ts", CreationCollisionOption::GenerateUniqueName)).Name());
        folders.push_back(
            Wait(local.CreateFolderAsync("Recordings", CreationCollisionOption::GenerateUniqueName)).Name());
    }
    // The first request finds the name free and keeps it, so the second is number 2.
    EXPECT_EQ(files, (std::vector<std::string>{"clip.ts", "clip (2).ts", "clip (3).ts"}));
    EXPECT_EQ(folders, (std::vector<std::string>{"Recordings", "Recordings (2)", "Recordings (3)"}));
    EXPECT_EQ(Wait(local.CreateFileAsync("a.tar.gz", CreationCollisionOption::GenerateUniqueName)).Name(), "a.tar.gz");
    // Only the last extension stays behind the number, so "a.tar" counts as the base name.
    EXPECT_EQ(Wait(local.CreateFileAsync("a.tar.gz", CreationCollisionOption::GenerateUniqueName)).Name(),
              "a.tar (2).gz");
    // A folder name taken by a file is taken all the same.
    EXPECT_EQ(Wait(local.CreateFolderAsync("clip.ts", CreationCollisionOption::GenerateUniqueName)).Name(),
              "clip.ts (2)");
}

TEST_F(StorageItems, FailIfExistsAndReplaceExisting) {
    const StorageFolder local = Local();
    const StorageFile first = Wait(local.CreateFileAsync("b.txt", CreationCollisionOption::FailIfExists));
    WriteFile(first.FullPath(), "old content");
    EXPECT_EQ(ErrorKindOf([&] { Wait(local.CreateFileAsync("b.txt", CreationCollisionOption::FailIfExists)); }),
              ErrorKind::AlreadyExists);
    EXPECT_EQ(ReadFile(first.FullPath()), "old content");

    // The path stays the same, so the new handle equals the first, yet the old content is gone: a
    // replaced file starts empty.
    const StorageFile replaced = Wait(local.CreateFileAsync("b.txt", CreationCollisionOption::ReplaceExisting));
    EXPECT_EQ(replaced, first);
    EXPECT_EQ(ReadFile(first.FullPath()), "");

    Wait(local.CreateFolderAsync("F", CreationCollisionOption::FailIfExists));
    EXPECT_EQ(ErrorKindOf([&] { Wait(local.CreateFolderAsync("F", CreationCollisionOption::FailIfExists)); }),
              ErrorKind::AlreadyExists);
    EXPECT_EQ(ErrorKindOf([&] { Wait(local.CreateFolderAsync("F", CreationCollisionOption::ReplaceExisting)); }),
              ErrorKind::NotSupported);
}

TEST_F(StorageItems, OpeningByNameKeepsFilesAndFoldersApart) {
    const StorageFolder local = Local();
    Wait(local.CreateFileAsync("f.txt", CreationCollisionOption::FailIfExists));
    Wait(local.CreateFolderAsync("d", CreationCollisionOption::FailIfExists));
    EXPECT_EQ(Wait(local.GetFileAsync("f.txt")).Name(), "f.txt");
    EXPECT_EQ(Wait(local.GetFolderAsync("d")).Name(), "d");
    // An item of the other sort counts as missing, so a caller cannot tell from the error that the
    // name is taken.
    EXPECT_EQ(ErrorKindOf([&] { Wait(local.GetFileAsync("d")); }), ErrorKind::NotFound);
    EXPECT_EQ(ErrorKindOf([&] { Wait(local.GetFolderAsync("f.txt")); }), ErrorKind::NotFound);
    EXPECT_EQ(ErrorKindOf([&] { Wait(local.GetFileAsync("missing")); }), ErrorKind::NotFound);
}

TEST_F(StorageItems, ListingHoldsOwnRegularFilesSortedByName) {
    const fs::path local = Local().FullPath();
    for (const char* name : {"b.ts", "B.ts", "a.ts", "c.tessaryBAK"}) WriteFile(local / name, name);
    fs::create_directory(local / "sub");
    WriteFile(local / "sub" / "inner.ts", "x");
    fs::create_symlink(local / "a.ts", local / "link.ts");
    // Order is by byte value, capitals first: 'B' is 0x42, 'a' 0x61, 'b' 0x62. Names that differ
    // only in case are two files, and the subfolder, the file inside it and the link are all left
    // out.
    EXPECT_EQ(Names(Wait(Local().GetFilesAsync())), (std::vector<std::string>{"B.ts", "a.ts", "b.ts", "c.tessaryBAK"}));
}

TEST_F(StorageItems, PropertiesAndTypes) {
    const StorageFile file = Wait(Local().CreateFileAsync("Show.M3U8", CreationCollisionOption::FailIfExists));
    WriteFile(file.FullPath(), "12345");
    EXPECT_EQ(Wait(file.GetBasicPropertiesAsync()).Size, 5u);
    const auto created = file.DateCreated();
    EXPECT_EQ(created.Kind(), platform::DateTimeKind::Utc);
    // The difference is in ticks; a minute either way leaves room for a slow run and for a file
    // clock that differs slightly from the system's.
    EXPECT_LT(std::abs(platform::DateTime::UtcNow() - created), 60 * platform::DateTime::TicksPerSecond);
    struct Case {
        const char* name;
        const char* type;
    };
    // The type runs from the last dot to the end with its case kept. No dot, or a dot with nothing
    // behind it, gives an empty type. Of these names just the first exists on disk, so the type
    // must come from the name alone.
    for (const Case& c : {Case{"Show.M3U8", ".M3U8"}, Case{"README", ""}, Case{"a.b.ts", ".ts"}, Case{"end.", ""}})
        EXPECT_EQ(StorageFile(Local().FullPath() / c.name).FileType(), c.type) << c.name;
    // The creation date, unlike the type, has to be read from the disk, so a missing file fails.
    EXPECT_EQ(ErrorKindOf([&] { (void)StorageFile(Local().FullPath() / "gone").DateCreated(); }), ErrorKind::NotFound);
}

TEST_F(StorageItems, CopyRenameDelete) {
    const StorageFolder local = Local();
    const StorageFolder target = Wait(local.CreateFolderAsync("Public", CreationCollisionOption::FailIfExists));
    const StorageFile source = Wait(local.CreateFileAsync("rec.ts", CreationCollisionOption::FailIfExists));
    WriteFile(source.FullPath(), "recording");
    WriteFile(target.FullPath() / "rec.ts", "already there");

    const StorageFile copy = Wait(source.CopyAsync(target, "rec.ts.temp", NameCollisionOption::GenerateUniqueName));
    EXPECT_EQ(copy.Name(), "rec.ts.temp");
    EXPECT_EQ(ReadFile(copy.FullPath()), "recording");
    EXPECT_EQ(ErrorKindOf([&] { Wait(source.CopyAsync(target, "rec.ts", NameCollisionOption::FailIfExists)); }),
              ErrorKind::AlreadyExists);

    const StorageFile renamed = Wait(copy.RenameAsync("rec.ts", NameCollisionOption::GenerateUniqueName));
    EXPECT_EQ(renamed.Name(), "rec (2).ts");
    EXPECT_EQ(ReadFile(target.FullPath() / "rec.ts"), "already there");
    EXPECT_FALSE(fs::exists(copy.FullPath()));
    // Renaming a file to its own name succeeds even under FailIfExists: the file must not count as
    // a clash with itself.
    EXPECT_EQ(Wait(renamed.RenameAsync("rec (2).ts", NameCollisionOption::FailIfExists)), renamed);
    EXPECT_EQ(ErrorKindOf([&] { Wait(renamed.RenameAsync("rec.ts", NameCollisionOption::FailIfExists)); }),
              ErrorKind::AlreadyExists);
    const StorageFile replaced = Wait(renamed.RenameAsync("rec.ts", NameCollisionOption::ReplaceExisting));
    EXPECT_EQ(ReadFile(replaced.FullPath()), "recording");
    EXPECT_EQ(Names(Wait(target.GetFilesAsync())), std::vector<std::string>{"rec.ts"});

    Wait(source.DeleteAsync());
    EXPECT_FALSE(fs::exists(source.FullPath()));
    EXPECT_EQ(ErrorKindOf([&] { Wait(source.DeleteAsync()); }), ErrorKind::NotFound);
    EXPECT_EQ(ErrorKindOf([&] { Wait(source.CopyAsync(target, "again.ts", NameCollisionOption::GenerateUniqueName)); }),
              ErrorKind::NotFound);
}

TEST_F(StorageItems, FailedCopyRemovesItsPartialTarget) {
    const StorageFolder local = Local();
    const StorageFile source = Wait(local.CreateFileAsync("big.ts", CreationCollisionOption::FailIfExists));
    WriteFile(source.FullPath(), std::string(256 * 1024, 'v'));
    const StorageFolder target = Wait(local.CreateFolderAsync("Public", CreationCollisionOption::FailIfExists));
    WriteFile(target.FullPath() / "earlier.ts", "earlier");

    // Files may not grow past 64 KiB for the length of the copies: the writes fail half way.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error instead, and that is what the copy has to handle.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The kinds are stored and checked later, so a failed check cannot leave the test while the
    // limit and the signal setting are still in force.
    const auto unique =
        ErrorKindOf([&] { Wait(source.CopyAsync(target, "big.ts", NameCollisionOption::GenerateUniqueName)); });
    const auto replacing =
        ErrorKindOf([&] { Wait(source.CopyAsync(target, "earlier.ts", NameCollisionOption::ReplaceExisting)); });
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(unique, ErrorKind::Io);
    EXPECT_EQ(replacing, ErrorKind::Io);
    // Neither a partial "big.ts" nor a leftover under another name remains. "earlier.ts" keeps its
    // content, so a replacing copy must not give up the old file until the new data is complete.
    EXPECT_EQ(Names(Wait(target.GetFilesAsync())), std::vector<std::string>{"earlier.ts"});
    EXPECT_EQ(ReadFile(target.FullPath() / "earlier.ts"), "earlier");
    EXPECT_EQ(fs::file_size(source.FullPath()), 256u * 1024u);

    const StorageFile replaced = Wait(source.CopyAsync(target, "earlier.ts", NameCollisionOption::ReplaceExisting));
    EXPECT_EQ(replaced.Name(), "earlier.ts");
    EXPECT_EQ(fs::file_size(replaced.FullPath()), 256u * 1024u);
    EXPECT_EQ(Names(Wait(target.GetFilesAsync())), std::vector<std::string>{"earlier.ts"});
}

TEST_F(StorageItems, TextIsUtf8WithoutBom) {
    const StorageFile file = Wait(Local().CreateFileAsync("t.txt", CreationCollisionOption::FailIfExists));
    // The three leading bytes are the UTF-8 byte order mark, which reading drops; C3 A9 is the
    // two-byte form of one letter and passes through.
    WriteFile(file.FullPath(), "\xEF\xBB\xBFh\xC3\xA9llo");
    EXPECT_EQ(Wait(platform::FileIO::ReadTextAsync(file)), "h\xC3\xA9llo");

    // The 5-byte text replaces 29 bytes, so writing must cut the file short or the old tail would
    // remain. The exact comparison also shows that no byte order mark is added.
    WriteFile(file.FullPath(), "a much longer earlier content");
    Wait(platform::FileIO::WriteTextAsync(file, "short"));
    EXPECT_EQ(ReadFile(file.FullPath()), "short");

    // C3 opens a two-byte sequence, but 28 is no continuation byte (80 to BF), so the text is
    // refused as a whole, not patched.
    WriteFile(file.FullPath(), "bad \xC3\x28 byte");
    EXPECT_EQ(ErrorKindOf([&] { Wait(platform::FileIO::ReadTextAsync(file)); }), ErrorKind::Io);

    Wait(platform::FileIO::WriteBufferAsync(file, platform::Buffer{0, 1, 2, 0xFF}));
    EXPECT_EQ(Wait(platform::FileIO::ReadBufferAsync(file)), (platform::Buffer{0, 1, 2, 0xFF}));
    EXPECT_EQ(ErrorKindOf([&] { Wait(platform::FileIO::ReadTextAsync(StorageFile(Local().FullPath() / "no"))); }),
              ErrorKind::NotFound);
}

TEST_F(StorageItems, ReaderLoadsUpToTheEnd) {
    const StorageFile file = Wait(Local().CreateFileAsync("r.bin", CreationCollisionOption::FailIfExists));
    WriteFile(file.FullPath(), "0123456789");
    platform::RandomAccessStream stream = Wait(file.OpenAsync(platform::FileAccessMode::Read));
    EXPECT_EQ(stream.Size(), 10u);
    EXPECT_FALSE(stream.CanWrite());
    EXPECT_EQ(ErrorKindOf([&] { (void)stream.GetOutputStreamAt(0); }), ErrorKind::Io);

    // Starting at offset 2 leaves 8 of the 10 bytes. A load takes what is there: 5 as asked, then
    // 3 of 100, then 0 at the end, which is no error. Bytes from separate loads queue up, so a
    // single read collects all 8.
    platform::DataReader reader(stream.GetInputStreamAt(2));
    EXPECT_EQ(Wait(reader.LoadAsync(5)), 5u);
    EXPECT_EQ(Wait(reader.LoadAsync(100)), 3u);
    EXPECT_EQ(Wait(reader.LoadAsync(100)), 0u);
    std::string bytes(8, '\0');
    reader.ReadBytes(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(bytes, "23456789");
    std::uint8_t extra = 0;
    EXPECT_EQ(ErrorKindOf([&] { reader.ReadBytes(std::span(&extra, 1)); }), ErrorKind::OutOfRange);
    // The position counts from the start of the file, not from where the reader began: 2 + 8 = 10.
    EXPECT_EQ(reader.DetachStream().Position(), 10u);
}

TEST_F(StorageItems, DownloadsFolderCreatesOnlyAndMakesItsRootWhenMissing) {
    // The request must meet a missing downloads folder, or the test would not show that the call
    // makes it.
    ASSERT_FALSE(fs::exists(Home().DownloadDir()));
    const StorageFolder first =
        Wait(platform::DownloadsFolder::CreateFolderAsync("TessaryPlay", CreationCollisionOption::GenerateUniqueName));
    EXPECT_EQ(first.FullPath(), Home().DownloadDir() / "TessaryPlay");
    const StorageFolder second =
        Wait(platform::DownloadsFolder::CreateFolderAsync("TessaryPlay", CreationCollisionOption::GenerateUniqueName));
    EXPECT_EQ(second.Name(), "TessaryPlay (2)");
    EXPECT_EQ(ErrorKindOf([&] {
                  Wait(platform::DownloadsFolder::CreateFolderAsync("TessaryPlay", CreationCollisionOption::FailIfExists));
              }),
              ErrorKind::AlreadyExists);
}

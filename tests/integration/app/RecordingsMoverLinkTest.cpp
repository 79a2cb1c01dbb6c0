// The mover's copy step: a second link where the temporary and public folders share a file
// system, the byte copy where they do not, and the same names either way.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <linux/magic.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "AppStorageFixture.h"
#include "platform/core/Error.h"
#include "services/app/RecordingsHelper.h"
#include "services/app/RecordingsHelperCopy.h"
#include "support/PlatformError.h"
#include "support/RecordingsHelperTestAccess.h"
#include "support/StorageWait.h"

namespace {

namespace fs = std::filesystem;
using TessaryIPTV::JS::Common::CopyRecordingForMove;
using TessaryIPTV::JS::Common::RecordingsHelper;
using Access = TessaryIPTV::JS::Common::RecordingsHelperTestAccess;
using tests::ReadFile;
using tests::TestHome;
using tests::WriteFile;
using Names = std::set<std::string>;

struct stat StatOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

// A folder on a tmpfs, another file system than the test's home; none where there is no such.
std::optional<fs::path> FolderOnAnotherFileSystem(const fs::path& home) {
    struct statfs info {};
    if (statfs("/dev/shm", &info) != 0 || info.f_type != TMPFS_MAGIC) return std::nullopt;
    if (StatOf("/dev/shm").st_dev == StatOf(home).st_dev) return std::nullopt;
    std::string pattern = "/dev/shm/tessary-mover-XXXXXX";
    if (!mkdtemp(pattern.data())) return std::nullopt;
    return fs::path(pattern);
}

class RecordingsMoverLinkTest : public tests::AppStorageTest {
protected:
    void SetUp() override {
        AppStorageTest::SetUp();
        ASSERT_TRUE(InitializeFresh());
    }
    void TearDown() override {
        if (_elsewhere) fs::remove_all(*_elsewhere);
        AppStorageTest::TearDown();
    }

    static platform::StorageFile Copy(const fs::path& source, const fs::path& folder, const std::string& name) {
        return tests::Wait(CopyRecordingForMove(platform::StorageFile(source), platform::StorageFolder(folder), name));
    }

    std::optional<fs::path> _elsewhere;
};

TEST_F(RecordingsMoverLinkTest, OnOneFileSystemTheRecordingMovesWithoutACopy) {
    const std::string bytes(256 * 1024, 'r');
    WriteFile(TempRecordingsDir() / "news.ts", bytes);
    const struct stat before = StatOf(TempRecordingsDir() / "news.ts");

    RecordingsHelper mover;
    TessaryIPTV::JS::Common::AsyncHelpers::RunSync([&] { return Access::Pass(mover); });
    EXPECT_TRUE(TestHome::Names(TempRecordingsDir()).empty());
    EXPECT_EQ(TestHome::Names(PublicRecordingsDir()), Names{"news.ts"});
    // The same file under its new name, and only there.
    const struct stat after = StatOf(PublicRecordingsDir() / "news.ts");
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_dev, before.st_dev);
    EXPECT_EQ(after.st_nlink, 1u);
    EXPECT_TRUE(ReadFile(PublicRecordingsDir() / "news.ts") == bytes);
}

// Linked or copied, the step takes the first free name of the same rule, and leaves the source.
TEST_F(RecordingsMoverLinkTest, LinksOrCopiesUnderTheFirstFreeName) {
    _elsewhere = FolderOnAnotherFileSystem(Home().Home());
    struct Case {
        const char* label;
        std::optional<fs::path> folder;
        bool linked;
    };
    const Case cases[] = {
        {"same file system", PublicRecordingsDir(), true},
        {"another file system", _elsewhere, false},
    };
    for (const auto& c : cases) {
        if (!c.folder) {
            std::printf("no tmpfs apart from the home: the byte copy's case is not run\n");
            continue;
        }
        const fs::path source = TempRecordingsDir() / "match.ts";
        WriteFile(source, std::string(100 * 1024, 'm'));
        WriteFile(*c.folder / "match.ts.temp", "left by a pass cut short");
        fs::create_symlink(Home().OutsideDir() / "missing", *c.folder / "match.ts (2).temp");

        const platform::StorageFile copy = Copy(source, *c.folder, "match.ts.temp");
        EXPECT_EQ(copy.Name(), "match.ts (3).temp") << c.label;
        EXPECT_EQ(StatOf(copy.FullPath()).st_ino == StatOf(source).st_ino, c.linked) << c.label;
        EXPECT_TRUE(ReadFile(copy.FullPath()) == ReadFile(source)) << c.label;
        EXPECT_EQ(ReadFile(*c.folder / "match.ts.temp"), "left by a pass cut short") << c.label;
        EXPECT_TRUE(fs::is_symlink(*c.folder / "match.ts (2).temp")) << c.label;
        EXPECT_TRUE(fs::exists(source)) << c.label;
    }
}

// A recording still written is in use, linked or not; a link in the temporary folder is read
// through, so its target never gains a name in the public folder.
TEST_F(RecordingsMoverLinkTest, InUseRecordingsAndLinksAreNotLinked) {
    const fs::path live = TempRecordingsDir() / "live.ts";
    const int fd = open(live.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    tests::ExpectPlatformError(platform::ErrorKind::InUse, [&] { Copy(live, PublicRecordingsDir(), "live.ts.temp"); },
                               "open for writing");
    close(fd);
    EXPECT_TRUE(TestHome::Names(PublicRecordingsDir()).empty());

    const fs::path outside = Home().OutsideDir() / "other.ts";
    WriteFile(outside, "not a recording");
    fs::create_symlink(outside, TempRecordingsDir() / "link.ts");
    const platform::StorageFile copy = Copy(TempRecordingsDir() / "link.ts", PublicRecordingsDir(), "link.ts.temp");
    EXPECT_FALSE(fs::is_symlink(copy.FullPath()));
    EXPECT_NE(StatOf(copy.FullPath()).st_ino, StatOf(outside).st_ino);
    EXPECT_EQ(ReadFile(copy.FullPath()), "not a recording");
}

}  // namespace

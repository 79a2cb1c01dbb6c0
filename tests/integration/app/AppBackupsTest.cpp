/*
 * Checks how AppHelper writes, reads and cleans up backup files by calling it and then looking at
 * the folder on disk. The fixture initialises the app first, and its Write and Read helpers turn
 * the asynchronous calls into plain ones that return a path, a text or none. The cases compare
 * that answer with names, bytes and file ages, because an answer of none does not by itself show
 * that the disk was left alone. The last case drives one write by hand through a dispatcher, so
 * that a second write can run while the first is half done.
 */
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AppStorageFixture.h"
#include "platform/storage/FutureAccessList.h"
#include "support/LogCapture.h"
#include "support/ManualDispatcher.h"

namespace {

namespace fs = std::filesystem;
using tests::ReadFile;
using tests::TestHome;
using tests::WriteFile;
using Names = std::set<std::string>;

class AppBackupsTest : public tests::AppStorageTest {
protected:
    void SetUp() override {
        AppStorageTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no case starts without an
        // initialised app.
        ASSERT_TRUE(InitializeFresh());
    }

    static Text Write(Text name, Text content) {
        return Run<Text>([&] { return AppHelper::Instance().WriteBackupFile(name, content); });
    }
    static Text Read(Text name) {
        return Run<Text>([&] { return AppHelper::Instance().ReadBackupFile(name); });
    }

    // Every path below the test home, for checking that nothing was written anywhere.
    static std::set<std::string> Tree() {
        // An entry is the path plus the size of a regular file, so new, missing and resized files
        // show up. A rewrite of equal length does not.
        std::set<std::string> paths;
        for (const auto& entry : fs::recursive_directory_iterator(Home().Root())) {
            if (entry.path().parent_path() == Home().AppDataDir()) continue;  // the settings database
            paths.insert(entry.path().string() + ":" + std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
        }
        return paths;
    }
};

TEST_F(AppBackupsTest, WritesTheNamePlusTheExtensionAndReadsItBackByItsFullName) {
    const Text path = Write("settings", "{\"a\":1}");
    EXPECT_EQ(path, (BackupsDir() / "settings.tessaryBAK").string());
    EXPECT_EQ(ReadFile(BackupsDir() / "settings.tessaryBAK"), "{\"a\":1}");

    EXPECT_EQ(Write("settings", "short"), path);  // replaces the earlier backup
    EXPECT_EQ(Read("settings.tessaryBAK"), Text("short"));
    // Reading adds no extension, unlike writing, so the short name finds nothing.
    EXPECT_EQ(Read("settings"), std::nullopt);

    EXPECT_EQ(Write("twice.tessaryBAK", "x"), (BackupsDir() / "twice.tessaryBAK.tessaryBAK").string());

    // The literal is split because a hex escape takes every hex digit that follows: "\x9Cbe" would
    // swallow the "b" and the "e".
    const std::string unicode = "Fav \xC3\x9C" "ber \xE2\x9C\x93";
    EXPECT_EQ(Write(unicode, unicode + "\r\n"), (BackupsDir() / (unicode + ".tessaryBAK")).string());
    EXPECT_EQ(Read(unicode + ".tessaryBAK"), unicode + "\r\n");

    // Only the backups themselves are left: no temporary files.
    EXPECT_EQ(TestHome::Names(BackupsDir()),
              (Names{"settings.tessaryBAK", "twice.tessaryBAK.tessaryBAK", unicode + ".tessaryBAK"}));
}

TEST_F(AppBackupsTest, BlankNamesAndContentWriteNothing) {
    struct Case { Text name; Text content; };
    const Case cases[] = {
        {std::nullopt, "x"}, {"", "x"}, {" \t", "x"}, {"a", std::nullopt}, {"a", ""}, {"a", "  \r\n "},
    };
    for (const auto& c : cases) EXPECT_EQ(Write(c.name, c.content), std::nullopt) << c.name.value_or("<none>");
    for (const Text& name : {Text(), Text(""), Text("   ")}) EXPECT_EQ(Read(name), std::nullopt);
    EXPECT_TRUE(TestHome::Names(BackupsDir()).empty());
}

TEST_F(AppBackupsTest, HostileNamesReachNothingOutsideTheBackupsFolder) {
    const fs::path secret = Home().OutsideDir() / "secret.tessaryBAK";
    WriteFile(secret, "keep");
    // Writing "link" would target link.tessaryBAK, so this symlink tests whether a plain name can
    // lead out of the folder.
    fs::create_symlink(secret, BackupsDir() / "link.tessaryBAK");
    WriteFile(PublicRecordingsDir() / "rec.ts", "ts");
    // Taken after the files above are created, so they count as part of the expected state.
    const auto before = Tree();

    const char* writes[] = {
        "../escape", "../Recordings/rec.ts", "a/b", "/etc/evil", "sub\\..\\x", "link", "../../../../outside/secret",
    };
    tests::LogCapture log(/*debug=*/true);
    for (const char* name : writes) EXPECT_EQ(Write(name, "evil"), std::nullopt) << name;
    // The explicit length keeps the whole name; built from the bare literal, the string would end
    // at "nul", which is an acceptable name.
    EXPECT_EQ(Write(std::string("nul\0byte", 8), "evil"), std::nullopt);
    // One log line for each refused write: the seven names in the array plus the one with the zero
    // byte. The reads come later and do not affect the count.
    EXPECT_EQ(log.Count("Error in WriteBackupFile Ex: "), std::size(writes) + 1);

    const char* reads[] = {
        ".", "..", "../Recordings/rec.ts", "../../../../outside/secret.tessaryBAK", "link.tessaryBAK",
        "/etc/passwd", "..\\Recordings",
    };
    for (const char* name : reads) EXPECT_EQ(Read(name), std::nullopt) << name;

    EXPECT_EQ(Tree(), before);
    // "evil" and "keep" are both four bytes long, so an overwrite would leave Tree unchanged; only
    // the content can show it.
    EXPECT_EQ(ReadFile(secret), "keep");
}

TEST_F(AppBackupsTest, AFailedWriteLeavesThePreviousBackupByteIdentical) {
    std::string previous(3000, '\0');
    for (std::size_t i = 0; i < previous.size(); ++i) previous[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(Write("profile", previous));

    // The next write runs into a file size limit: write() fails with EFBIG instead of a signal.
    const std::string larger(64 * 1024, 'z');
    // The default action of SIGXFSZ ends the process, which would take the whole test run with it.
    auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The 16 KiB lie
    // between the 3000 bytes already stored and the 64 KiB to come, so the new write fails part
    // way.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit is restored, because the limit covers
    // the whole process, including any file the test output goes to.
    const Text result = Write("profile", larger);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(ReadFile(BackupsDir() / "profile.tessaryBAK"), previous);
    EXPECT_EQ(TestHome::Names(BackupsDir()), Names{"profile.tessaryBAK"});

    // The same write now succeeds, which ties the earlier failure to the limit and not to the name
    // or content.
    EXPECT_EQ(Write("profile", larger), (BackupsDir() / "profile.tessaryBAK").string());
    EXPECT_EQ(Read("profile.tessaryBAK"), larger);
}

TEST_F(AppBackupsTest, WithoutARememberedBackupsFolderEverythingAnswersNone) {
    ASSERT_TRUE(platform::FutureAccessList::Remove(std::string(AppHelper::BackupsFolderTokenValue)));
    // Written directly to disk, so that Read has a real file to miss: the answer is none because
    // the folder is no longer remembered, not because it is empty.
    WriteFile(BackupsDir() / "old.tessaryBAK", "old");

    EXPECT_EQ(Write("new", "content"), std::nullopt);
    EXPECT_EQ(Read("old.tessaryBAK"), std::nullopt);
    AppHelper& app = AppHelper::Instance();
    EXPECT_EQ(Run<AppHelper::Files>([&] { return app.GetBackupFiles(); }), std::nullopt);
    EXPECT_EQ(Run<Text>([&] { return app.GetBackupFilesJosn(); }), std::nullopt);
    EXPECT_EQ(TestHome::Names(BackupsDir()), Names{"old.tessaryBAK"});
}

// The temporary files of writes that a crash cut short go with the next write; anything else
// in the folder, and a leftover that may still belong to a write in another process, stays.
TEST_F(AppBackupsTest, AWriteRemovesTheLeftoversOfCrashedWritesOlderThanAMinute) {
    using namespace std::chrono_literals;
    // The removed rows share one shape: a non-empty name, ".tessaryBAK.", sixteen upper-case hex
    // digits and ".tmp". Most of the kept rows break one part of it, such as 15 or 17 digits,
    // lower case or a missing dot. The ages of 61 and 30 seconds lie on either side of the
    // one-minute bound.
    struct Case { const char* name; std::chrono::seconds age; bool removed; };
    const Case cases[] = {
        {"old.tessaryBAK.0123456789ABCDEF.tmp", 120s, true},
        {"Fav \xC3\x9C" "ber.tessaryBAK.FEDCBA9876543210.tmp", 3600s, true},
        {"settings.tessaryBAK.00000000000000FF.tmp", 61s, true},  // the backup being written now
        {"recent.tessaryBAK.0123456789ABCDEF.tmp", 30s, false},
        {"lower.tessaryBAK.0123456789abcdef.tmp", 120s, false},
        {"short.tessaryBAK.0123456789ABCDE.tmp", 120s, false},
        {"long.tessaryBAK.0123456789ABCDEF0.tmp", 120s, false},
        {"nodot.tessaryBAK0123456789ABCDEF.tmp", 120s, false},
        {".tessaryBAK.0123456789ABCDEF.tmp", 120s, false},
        {"other.txt.0123456789ABCDEF.tmp", 120s, false},
        {"plain.tmp", 120s, false},
        {"kept.tessaryBAK", 120s, false},
        {"kept.tessaryBAK.0123456789ABCDEF.tmp.txt", 120s, false},
    };
    for (const auto& c : cases) {
        WriteFile(BackupsDir() / c.name, "partial");
        // The age is set after writing, since writing sets the modification time to now.
        fs::last_write_time(BackupsDir() / c.name, fs::file_time_type::clock::now() - c.age);
    }
    // Name and age both match here, so being a directory is the only thing that keeps it.
    const fs::path folder = BackupsDir() / "dir.tessaryBAK.0123456789ABCDEF.tmp";
    fs::create_directory(folder);
    fs::last_write_time(folder, fs::file_time_type::clock::now() - 120s);

    EXPECT_EQ(Write("settings", "{}"), (BackupsDir() / "settings.tessaryBAK").string());
    for (const auto& c : cases) EXPECT_EQ(fs::exists(BackupsDir() / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(ReadFile(BackupsDir() / "settings.tessaryBAK"), "{}");
}

using TessaryIPTV::JS::Common::AppHelper;

// The name and content are taken by value, so the coroutine holds its own copies while suspended.
// The result is a reference and must outlive the task. Its outer optional tells whether the write
// has finished, the inner one whether it gave a path.
platform::Task<void> WriteInto(std::optional<AppHelper::Text>& result, std::string name, std::string content) {
    result = co_await AppHelper::Instance().WriteBackupFile(std::move(name), std::move(content));
}

// A write that stalls for more than a minute between creating its temporary file and renaming
// it keeps that file: another write's clean-up never takes it.
TEST_F(AppBackupsTest, AStalledWriteKeepsItsTemporaryFileThroughAnotherWrite) {
    const std::string content(4096, 's');
    // The result and the dispatcher are declared before the task, so they are destroyed after it.
    std::optional<Text> result;
    tests::ManualDispatcher ui;
    const platform::Task<void> slow = WriteInto(result, "slow", content);

    // Pump the slow write until its content is in its temporary file, and park it there.
    const auto temporary = [&]() -> std::optional<fs::path> {
        for (const auto& entry : fs::directory_iterator(BackupsDir()))
            if (entry.path().extension() == ".tmp") return entry.path();
        return std::nullopt;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Stops once the temporary file holds the full content and a continuation is queued but not
    // yet run. Not running it is what parks the write.
    while (!(temporary() && ReadFile(*temporary()) == content && ui.Pending() > 0) &&
           std::chrono::steady_clock::now() < deadline) {
        if (!ui.RunOne()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::optional<fs::path> held = temporary();
    ASSERT_TRUE(held);
    // Five minutes is well past the one-minute bound, so age alone would now make the file a
    // leftover.
    fs::last_write_time(*held, fs::file_time_type::clock::now() - std::chrono::minutes(5));

    EXPECT_EQ(Write("other", "o"), (BackupsDir() / "other.tessaryBAK").string());
    EXPECT_TRUE(fs::exists(*held));

    // Both loops share one deadline, so a write that never finishes fails the assertion below
    // instead of hanging.
    while (!result && std::chrono::steady_clock::now() < deadline) {
        if (!ui.RunOne()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, (BackupsDir() / "slow.tessaryBAK").string());
    EXPECT_TRUE(ReadFile(BackupsDir() / "slow.tessaryBAK") == content);
    EXPECT_FALSE(fs::exists(*held));
}

}  // namespace

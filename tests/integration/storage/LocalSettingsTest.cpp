/*
 * Checks the settings store and the future-access list against a real SQLite file,
 * settings.sqlite, in the test home. Both are static interfaces over that one file, so a test's
 * steps share state through the disk, and ApplicationData::ResetForTests acts as a restart: the
 * next call opens the database again. Tests that plant or copy the file's bytes therefore reset
 * first. A failed open takes one of two paths: damaged content is set aside and an empty database
 * takes over, while a file that cannot be opened stays put and calls fail as Unavailable.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/ApplicationData.h"
#include "platform/storage/FutureAccessList.h"
#include "platform/storage/LocalSettings.h"
#include "support/PlatformError.h"
#include "support/StorageWait.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"

namespace fs = std::filesystem;
using platform::FutureAccessList;
using platform::LocalSettings;
using platform::SettingValue;
using platform::StorageFile;
using tests::ReadFile;

namespace {

fs::path DatabaseFile() { return tests::TestHome::Instance().AppDataDir() / "settings.sqlite"; }

// The directory iterator throws when the app data folder is missing, so that folder has to exist
// first. Returning a finished vector lets a caller delete the files without disturbing a running
// iteration.
std::vector<fs::path> SetAsideFiles() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(DatabaseFile().parent_path()))
        if (entry.path().filename().string().starts_with("settings.sqlite.corrupt-")) found.push_back(entry.path());
    return found;
}

using LocalSettingsStore = tests::HomeTest;

}  // namespace

TEST_F(LocalSettingsStore, TypedValuesComeBackExactly) {
    const std::string large(200 * 1024, 'z');  // far past the original platform's 8 KB cap
    // The values sit at the edges of their types: the largest 64-bit number, 0.1 with no exact
    // binary form, SQL quoting characters, an empty string as distinct from no value. The "nul"
    // text passes its length, 3, since otherwise the string would stop at the zero byte and hold
    // just "a".
    const std::pair<const char*, SettingValue> values[] = {
        {"i32", SettingValue(std::int32_t{-3})},
        {"i64", SettingValue(std::int64_t{3})},
        {"i64max", SettingValue(std::numeric_limits<std::int64_t>::max())},
        {"double", SettingValue(0.1)},
        {"bool", SettingValue(true)},
        {"text", SettingValue(std::string("h\xC3\xA9 \"quoted\" ';--"))},
        {"empty", SettingValue(std::string())},
        {"nul", SettingValue(std::string("a\0b", 3))},
        {"large", SettingValue(large)},
    };
    for (const auto& [key, value] : values) LocalSettings::Insert(key, value);
    platform::ApplicationData::ResetForTests();  // a later run
    for (const auto& [key, value] : values) EXPECT_EQ(LocalSettings::Lookup(key), value) << key;
    EXPECT_EQ(LocalSettings::Lookup("I32"), std::nullopt);

    LocalSettings::Insert("i32", SettingValue(std::int64_t{-3}));  // a new type replaces the old
    EXPECT_EQ(LocalSettings::Lookup("i32"), SettingValue(std::int64_t{-3}));
    // Inserting no value acts as a removal: the key itself is gone, not kept with an empty value.
    LocalSettings::Insert("text", std::nullopt);
    EXPECT_FALSE(LocalSettings::HasKey("text"));
    EXPECT_TRUE(LocalSettings::Remove("bool"));
    EXPECT_FALSE(LocalSettings::Remove("bool"));
}

TEST_F(LocalSettingsStore, EmptyTokensAreRefusedAndTheListHasNoCap) {
    const StorageFile file(Home().OutsideDir() / "a.ts");
    EXPECT_EQ(tests::ErrorKindOf([&] { FutureAccessList::AddOrReplace("", file); }), platform::ErrorKind::InvalidName);
    EXPECT_TRUE(FutureAccessList::Entries().empty());
    for (int i = 0; i < 1001; ++i) FutureAccessList::AddOrReplace("FUTURE:" + std::to_string(i), file);
    // Entries come back in the order they were added. Text order would end with "FUTURE:999",
    // since "FUTURE:1000" sorts right after "FUTURE:100".
    const auto entries = FutureAccessList::Entries();
    ASSERT_EQ(entries.size(), 1001u);
    EXPECT_EQ(entries.front(), "FUTURE:0");
    EXPECT_EQ(entries.back(), "FUTURE:1000");
}

TEST_F(LocalSettingsStore, ManyThreadsShareTheStore) {
    constexpr int Threads = 4;
    constexpr int PerThread = 40;
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([t] {
            const StorageFile file(Home().OutsideDir() / ("t" + std::to_string(t)));
            for (int i = 0; i < PerThread; ++i) {
                // The thread number keeps the threads' keys apart, so each can check its own
                // writes while others write. Thread 3 in round 39 stores 3039 under "3/39".
                const std::string key = std::to_string(t) + "/" + std::to_string(i);
                LocalSettings::Insert(key, SettingValue(std::int64_t{t * 1000 + i}));
                FutureAccessList::AddOrReplace(key, file);
                EXPECT_EQ(LocalSettings::Lookup(key), SettingValue(std::int64_t{t * 1000 + i}));
                EXPECT_TRUE(FutureAccessList::ContainsItem(key));
                if (i % 8 == 0) (void)FutureAccessList::Entries();
            }
        });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(FutureAccessList::Entries().size(), static_cast<std::size_t>(Threads * PerThread));
    for (int t = 0; t < Threads; ++t)
        for (int i = 0; i < PerThread; ++i)
            EXPECT_EQ(LocalSettings::Lookup(std::to_string(t) + "/" + std::to_string(i)),
                      SettingValue(std::int64_t{t * 1000 + i}));
}

TEST_F(LocalSettingsStore, AKilledWriterLosesNoAcknowledgedWrite) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The writer: one setting and one grant per round, each acknowledged once Insert returned.
        close(acks[0]);
        // This loop has no normal end: the child dies by the kill or leaves through _exit, which
        // skips the exit handlers and keeps it from running on into the parent's half of the test.
        for (std::int32_t i = 0;; ++i) {
            LocalSettings::Insert("k" + std::to_string(i), SettingValue(std::int64_t{i}));
            FutureAccessList::AddOrReplace("g" + std::to_string(i), StorageFile("/x/" + std::to_string(i)));
            // The round number goes out after both calls have returned, so a number read by the
            // parent vouches for both writes. Four bytes are under the pipe's atomic limit, so a
            // number arrives whole or not at all.
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent must drop its own write end; otherwise the draining read after the kill would
    // never see end of file and would block.
    close(acks[1]);
    std::int32_t last = -1, value = 0;
    while (last < 60 && read(acks[0], &value, sizeof value) == sizeof value) last = value;
    kill(child, SIGKILL);
    while (read(acks[0], &value, sizeof value) == sizeof value) last = value;  // acks written before the kill
    close(acks[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A writer that failed to send and called _exit(1) would have exited normally, so this tells
    // the planned kill from an early end.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 60);

    platform::ApplicationData::ResetForTests();
    for (std::int32_t i = 0; i <= last; ++i) {
        ASSERT_EQ(LocalSettings::Lookup("k" + std::to_string(i)), SettingValue(std::int64_t{i})) << i;
        ASSERT_TRUE(FutureAccessList::ContainsItem("g" + std::to_string(i))) << i;
    }
    EXPECT_TRUE(SetAsideFiles().empty());
}

TEST_F(LocalSettingsStore, ACorruptDatabaseIsSetAsideAndAFreshOneServes) {
    const std::string garbage(8192, '\x5A');
    // The second sample has 18 bytes: 15 visible characters, the written NUL, the \x10 byte and
    // the literal's own closing NUL. It starts like a database but ends inside the header, which
    // SQLite defines as 100 bytes long.
    for (const auto& [name, bytes] : {std::pair<std::string, std::string>{"garbage", garbage},
                                      {"truncated header", std::string("SQLite format 3\0\x10", 18)}}) {
        platform::ApplicationData::ResetForTests();
        fs::create_directories(DatabaseFile().parent_path());
        // Files set aside by the previous pass go first, so the count of one below belongs to this
        // sample.
        for (const auto& aside : SetAsideFiles()) fs::remove(aside);
        tests::WriteFile(DatabaseFile(), bytes);

        EXPECT_EQ(LocalSettings::Lookup("HomeMigrationStatus"), std::nullopt) << name;
        EXPECT_TRUE(FutureAccessList::Entries().empty()) << name;
        const auto aside = SetAsideFiles();
        ASSERT_EQ(aside.size(), 1u) << name;
        EXPECT_EQ(ReadFile(aside[0]), bytes) << name;

        LocalSettings::Insert("HomeMigrationStatus", SettingValue(std::int32_t{3}));
        platform::ApplicationData::ResetForTests();
        EXPECT_EQ(LocalSettings::Lookup("HomeMigrationStatus"), SettingValue(std::int32_t{3})) << name;
        EXPECT_EQ(SetAsideFiles().size(), 1u) << name;
        LocalSettings::Remove("HomeMigrationStatus");
    }
}

// A database that merely cannot be opened now is left as it is, byte for byte: the calls fail as
// unavailable, and they are tried again, until it opens with every value in it. Each blocker
// holds for root too, except the file mode, tried only where it blocks.
TEST_F(LocalSettingsStore, ADatabaseThatCannotBeOpenedIsKeptUntouched) {
    const fs::path wal = DatabaseFile().string() + "-wal";
    struct Case {
        const char* name;
        std::function<void()> block;
        std::function<void()> unblock;
    };
    std::vector<Case> cases = {
        {"its write-ahead log cannot be opened", [&] { fs::create_directory(wal); }, [&] { fs::remove(wal); }},
    };
    // Root reads a file whatever its mode, so this case would not block there.
    if (geteuid() != 0) {
        cases.push_back({"it may not be read", [] { fs::permissions(DatabaseFile(), fs::perms::none); },
                         [] { fs::permissions(DatabaseFile(), fs::perms::owner_read | fs::perms::owner_write); }});
    }
    for (const Case& c : cases) {
        LocalSettings::Insert("HomeMigrationStatus", SettingValue(std::int32_t{5}));
        FutureAccessList::AddOrReplace("FUTURE:7", StorageFile(tests::TestHome::Instance().OutsideDir() / "a.ts"));
        platform::ApplicationData::ResetForTests();
        // The copy is taken after the reset and before the block, since with no permissions the
        // test could not read the file either.
        const std::string bytes = ReadFile(DatabaseFile());
        c.block();

        // The second round shows that a failure is neither remembered as an empty store nor
        // followed by a move of the file.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(tests::ErrorKindOf([] { (void)LocalSettings::Lookup("HomeMigrationStatus"); }),
                      platform::ErrorKind::Unavailable)
                << c.name;
            EXPECT_EQ(tests::ErrorKindOf([] { (void)FutureAccessList::Entries(); }), platform::ErrorKind::Unavailable)
                << c.name;
        }
        EXPECT_TRUE(SetAsideFiles().empty()) << c.name;
        c.unblock();
        // Compared before the next store call, since a successful open may itself write to the
        // file.
        EXPECT_EQ(ReadFile(DatabaseFile()), bytes) << c.name;

        EXPECT_EQ(LocalSettings::Lookup("HomeMigrationStatus"), SettingValue(std::int32_t{5})) << c.name;
        EXPECT_EQ(FutureAccessList::Entries(), std::vector<std::string>{"FUTURE:7"}) << c.name;
        EXPECT_TRUE(SetAsideFiles().empty()) << c.name;
    }
}

// A folder where the database should be is kept with what it holds; once it is gone, a fresh
// database serves.
TEST_F(LocalSettingsStore, AFolderInThePlaceOfTheDatabaseIsKept) {
    fs::create_directories(DatabaseFile());
    tests::WriteFile(DatabaseFile() / "kept.txt", "mine");

    EXPECT_EQ(tests::ErrorKindOf([] { LocalSettings::Insert("HomeMigrationStatus", SettingValue(std::int32_t{1})); }),
              platform::ErrorKind::Unavailable);
    EXPECT_EQ(ReadFile(DatabaseFile() / "kept.txt"), "mine");
    EXPECT_TRUE(SetAsideFiles().empty());

    fs::remove_all(DatabaseFile());
    LocalSettings::Insert("HomeMigrationStatus", SettingValue(std::int32_t{1}));
    EXPECT_EQ(LocalSettings::Lookup("HomeMigrationStatus"), SettingValue(std::int32_t{1}));
}

// A database whose pages SQLite finds damaged is set aside like one that is no database at all.
TEST_F(LocalSettingsStore, ADatabaseWithADamagedPageIsSetAside) {
    for (int i = 0; i < 200; ++i) LocalSettings::Insert("key" + std::to_string(i), SettingValue(std::string(100, 'v')));
    platform::ApplicationData::ResetForTests();
    std::string bytes = ReadFile(DatabaseFile());
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // Bytes 4096 to 12287 are overwritten and the first 4096 are kept, so the header is still
    // valid and the damage shows only when SQLite reads further into the file.
    for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    tests::WriteFile(DatabaseFile(), bytes);

    EXPECT_EQ(LocalSettings::Lookup("key1"), std::nullopt);
    const auto aside = SetAsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFile(aside[0]), bytes);
}

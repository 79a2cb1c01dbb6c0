// The storage requests, run to completion on the calling thread over real folders, and the
// repository pushes, queued and stored in the real settings database.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "BridgeFixture.h"
#include "platform/storage/StorageFile.h"
#include "services/app/AppHelper.h"
#include "services/common/AsyncHelpers.h"
#include "services/repository/AppRepository.h"
#include "services/storage/FutureItemsHelper.h"
#include "support/TestFiles.h"

namespace tests {
namespace {

using Text = std::optional<std::string>;
using TessaryIPTV::JS::Common::AppHelper;
using TessaryIPTV::JS::Common::AsyncHelpers;
using TessaryIPTV::JS::Repository::AppRepository;

// Calls the bridge's storage methods directly and compares their answers with what is on disk in
// the private test home. Reads, backup writes and removals finish inside the call, so their
// effects can be checked on the next line. Repository pushes instead wait in the dispatcher until
// the test runs it, and are then read back through AppRepository. SetUp has to initialize
// AppHelper after the base fixture has prepared the home and the bridge.
class StorageRequestsTest : public BridgeHomeTest {
protected:
    void SetUp() override {
        BridgeHomeTest::SetUp();
        // RunSync blocks until the initialization has finished. A fatal failure in SetUp keeps the
        // test body from running, so no test works with a half-prepared helper.
        ASSERT_TRUE(AsyncHelpers::RunSync<bool>([] { return AppHelper::Instance().Initialize(); }));
    }
    static std::filesystem::path BackupsDir() { return Home().DownloadDir() / "TessaryPlay" / "Backups"; }
};

TEST_F(StorageRequestsTest, AnswersWithoutDataAreEmptyTexts) {
    struct Case {
        const char* label;
        std::function<std::string()> call;
    };
    // Bad input must give an empty text rather than an exception, which would escape the loop and
    // end the test at that row. A missing value and the text null are treated alike.
    const Case cases[] = {
        {"readTextFile of the text null", [&] { return bridge->readTextFile("null"); }},
        {"readTextFile of none", [&] { return bridge->readTextFile(std::nullopt); }},
        {"readTextFile of an unknown token", [&] { return bridge->readTextFile("FUTURE:1"); }},
        {"readTextFile of blanks", [&] { return bridge->readTextFile("  "); }},
        {"readBackupFile of a missing name", [&] { return bridge->readBackupFile("missing.tessaryBAK"); }},
        {"readBackupFile of null", [&] { return bridge->readBackupFile("null"); }},
        {"readBackupFile climbing out", [&] { return bridge->readBackupFile("../../../etc/passwd"); }},
        {"getBackupsFiles without backups", [&] { return bridge->getBackupsFiles(); }},
        {"getRecordedFiles without recordings", [&] { return bridge->getRecordedFiles(); }},
        {"writeBackupFile of null", [&] { return bridge->writeBackupFile("null", "data"); }},
        {"writeBackupFile climbing out", [&] { return bridge->writeBackupFile("../escape", "data"); }},
        {"writeBackupFile with a separator", [&] { return bridge->writeBackupFile("a/b", "data"); }},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), "") << c.label;
    // The three refused writes must also leave no trace: nothing beside the home and nothing in
    // the backups folder.
    EXPECT_TRUE(TestHome::Names(Home().OutsideDir()).empty());
    EXPECT_EQ(TestHome::Names(BackupsDir()), std::set<std::string>{});
    EXPECT_EQ(dispatcher.Pending(), 0u) << "run to completion, nothing queued";
}

TEST_F(StorageRequestsTest, BackupsRoundTripAndList) {
    // The write takes a bare name and adds the extension, while the read below needs the full file
    // name. Quotes, a line break and U+2028 are in the content to show that it is stored without
    // change.
    const std::string path = bridge->writeBackupFile("settings", "{\"a\":'1'}\n\u2028");
    EXPECT_EQ(path, (BackupsDir() / "settings.tessaryBAK").string());
    EXPECT_EQ(bridge->readBackupFile("settings.tessaryBAK"), "{\"a\":'1'}\n\u2028");
    const std::string list = bridge->getBackupsFiles();
    EXPECT_NE(list.find("settings.tessaryBAK"), std::string::npos) << list;
    // A write of the text null stores none: the backup holds nothing.
    bridge->writeBackupFile("nothing", "null");
    EXPECT_EQ(ReadFile(BackupsDir() / "nothing.tessaryBAK"), "");
}

TEST_F(StorageRequestsTest, ReadTextFileReadsARememberedFile) {
    std::filesystem::create_directories(Home().LocalStateDir());
    const auto file = Home().LocalStateDir() / "list.m3u";
    WriteFile(file, "#EXTM3U\n");
    // The token stands for the path from here on. Without this step readTextFile answers an
    // unknown token with an empty text.
    ASSERT_TRUE(TessaryIPTV::JS::Common::FutureItemsHelper::AddOrUpdateFile(platform::StorageFile(file), "FUTURE:9"));
    EXPECT_EQ(bridge->readTextFile("FUTURE:9"), "#EXTM3U\n");
}

TEST_F(StorageRequestsTest, RemoveFileDeletesOnlyWhatTheAppMayReach) {
    std::filesystem::create_directories(Home().LocalStateDir());
    const auto inside = Home().LocalStateDir() / "old.ts";
    const auto outside = Home().OutsideDir() / "keep.txt";
    const auto link = Home().LocalStateDir() / "link-out";
    WriteFile(inside, "x");
    WriteFile(outside, "keep");
    std::filesystem::create_symlink(outside, link);
    struct Case {
        const char* label;
        Text path;
    };
    // Each row names something removeFile must leave alone. The link lies in a reachable folder
    // but points outside, so checking only where the path begins would not be enough.
    const Case cases[] = {
        {"outside every reachable folder", outside.string()},
        {"a link out of the local folder", link.string()},
        {"climbing out of the local folder", (Home().LocalStateDir() / ".." / ".." / ".." / "outside" / "keep.txt").string()},
        {"the settings database", (Home().AppDataDir() / "settings.sqlite").string()},
        {"the text null", "null"},
        {"none", std::nullopt},
        {"blank", " "},
    };
    // The calls report nothing back, so refusal shows only in the files that are still there
    // afterwards.
    for (const auto& c : cases) bridge->removeFile(c.path);
    EXPECT_EQ(ReadFile(outside), "keep");
    EXPECT_TRUE(std::filesystem::exists(Home().AppDataDir() / "settings.sqlite"));
    // The permitted removal proves that the survivors above were refused, not that removeFile does
    // nothing.
    bridge->removeFile(inside.string());
    EXPECT_FALSE(std::filesystem::exists(inside));
}

TEST_F(StorageRequestsTest, RepositoryPushesAreQueuedThenStored) {
    EXPECT_EQ(bridge->getHomeMigrationStatus(), 0) << "never stored";
    bridge->onSynchronizeJSEndPoints("https://services.example/'x'", "null");
    bridge->onSynchronizeJSTime(1'700'000'000'000);
    bridge->onReminderItemsChanged("[]");
    // One queued task per push: nothing has been stored before RunAll.
    EXPECT_EQ(dispatcher.Pending(), 3u);
    dispatcher.RunAll();
    // The text null pushed as the second end point is read back as no value, not as the four
    // letters.
    EXPECT_EQ(AppRepository::Instance().getEPGEndPoint(), std::nullopt);
    ASSERT_TRUE(AppRepository::Instance().saveHomeMigrationStatus(3));
    // The status was saved straight through the repository, so the bridge must be reading the same
    // store, and without pumping.
    EXPECT_EQ(bridge->getHomeMigrationStatus(), 3);
    bridge->onSynchronizeJSEndPoints("s", "https://epg.example/");
    dispatcher.RunAll();
    EXPECT_EQ(AppRepository::Instance().getEPGEndPoint(), Text("https://epg.example/"));
}

}  // namespace
}  // namespace tests

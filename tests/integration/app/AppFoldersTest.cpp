/*
 * Runs the app's start-up folder chain in a private test home and checks which folders it makes,
 * finds again or leaves alone. The scenarios prepare the disk or the remembered tokens, call
 * Restart, then compare the helper's paths with the real directories and with what the tokens
 * resolve to. Restart stands for a new process, so what links two runs is the disk and the stored
 * token list, not a helper object.
 */
#include <filesystem>
#include <set>
#include <string>

#include "AppStorageFixture.h"
#include "platform/storage/ApplicationData.h"
#include "platform/storage/FutureAccessList.h"

namespace {

namespace fs = std::filesystem;
using tests::TestHome;
using tests::WriteFile;
using Names = std::set<std::string>;

class AppFoldersTest : public tests::AppStorageTest {
protected:
    // The folder a fixed token resolves to, or "" when it resolves to none.
    static std::string Remembered(std::string_view token) {
        if (!platform::FutureAccessList::ContainsItem(std::string(token))) return "";
        // The lambda is itself a coroutine and reads token through its closure, so the closure and
        // the characters behind the view must last until the task completes.
        return Run<std::string>([token]() -> platform::Task<std::string> {
            auto folder = co_await platform::FutureAccessList::GetFolderAsync(std::string(token));
            co_return folder.Path();
        });
    }

    // A new process: the database is opened again and a fresh helper runs the chain.
    static AppHelper Restart(bool& result) {
        platform::ApplicationData::ResetForTests();
        AppHelper app;
        // The outcome leaves through the reference because the helper is the return value. Callers
        // read its paths at once, so the chain has to be finished here.
        result = Run<bool>([&] { return app.Initialize(); });
        return app;
    }
};

TEST_F(AppFoldersTest, FirstRunCreatesTheFoldersAndLaterRunsFindThemByToken) {
    bool result = false;
    const AppHelper first = Restart(result);
    ASSERT_TRUE(result);

    EXPECT_EQ(TestHome::Names(Home().DownloadDir()), Names{"TessaryPlay"});
    EXPECT_EQ(TestHome::Names(PublicDir()), (Names{"Backups", "Recordings"}));
    EXPECT_TRUE(fs::is_directory(TempRecordingsDir()));
    EXPECT_EQ(first.GetTempRecordingsPath(), TempRecordingsDir().string());
    EXPECT_EQ(first.GetPublicRecordingsPath(), PublicRecordingsDir().string());
    EXPECT_EQ(first.GetBackupsPath(), BackupsDir().string());
    ASSERT_TRUE(first.PublicFolder());
    EXPECT_EQ(first.PublicFolder()->Path(), PublicDir().string());

    EXPECT_EQ(Remembered(AppHelper::PublicFolderTokenValue), PublicDir().string());
    EXPECT_EQ(Remembered(AppHelper::PublicRecordingsFolderTokenValue), PublicRecordingsDir().string());
    EXPECT_EQ(Remembered(AppHelper::BackupsFolderTokenValue), BackupsDir().string());

    // The second round starts from what a finding run left behind, so a run that loses a token
    // while using it shows up as well.
    for (int run = 0; run < 2; ++run) {
        const AppHelper later = Restart(result);
        EXPECT_TRUE(result);
        EXPECT_EQ(later.GetTempRecordingsPath(), first.GetTempRecordingsPath());
        EXPECT_EQ(later.GetPublicRecordingsPath(), first.GetPublicRecordingsPath());
        EXPECT_EQ(later.GetBackupsPath(), first.GetBackupsPath());
    }
    // Names are compared as a whole set: a run that created instead of finding would add a
    // numbered folder such as "TessaryPlay (2)".
    EXPECT_EQ(TestHome::Names(Home().DownloadDir()), Names{"TessaryPlay"});
    EXPECT_EQ(TestHome::Names(PublicDir()), (Names{"Backups", "Recordings"}));
    EXPECT_EQ(TestHome::Names(Home().LocalStateDir()), Names{"Recordings"});
}

TEST_F(AppFoldersTest, AFolderWithAVariantNameIsFoundAgainByItsToken) {
    // A "TessaryPlay" the app does not remember is never taken over.
    fs::create_directories(PublicDir());
    WriteFile(PublicDir() / "mine.txt", "the user's");

    bool result = false;
    const AppHelper first = Restart(result);
    ASSERT_TRUE(result);
    const fs::path variant = Home().DownloadDir() / "TessaryPlay (2)";
    EXPECT_EQ(first.GetBackupsPath(), (variant / "Backups").string());
    EXPECT_EQ(TestHome::Names(PublicDir()), Names{"mine.txt"});

    // The plain name still belongs to the user's folder, so only the token can lead this run back
    // to "TessaryPlay (2)" without making a third folder.
    const AppHelper second = Restart(result);
    EXPECT_TRUE(result);
    EXPECT_EQ(second.GetPublicRecordingsPath(), (variant / "Recordings").string());
    EXPECT_EQ(TestHome::Names(Home().DownloadDir()), (Names{"TessaryPlay", "TessaryPlay (2)"}));
}

TEST_F(AppFoldersTest, ADeletedPublicFolderIsCreatedAgainWithNewCompanions) {
    ASSERT_TRUE(InitializeFresh());
    // Only the folders go. No token is withdrawn, so the next run meets tokens whose folders no
    // longer exist.
    fs::remove_all(PublicDir());

    bool result = false;
    const AppHelper app = Restart(result);
    EXPECT_TRUE(result);
    EXPECT_EQ(TestHome::Names(PublicDir()), (Names{"Backups", "Recordings"}));
    EXPECT_EQ(app.GetPublicRecordingsPath(), PublicRecordingsDir().string());
    EXPECT_EQ(Remembered(AppHelper::BackupsFolderTokenValue), BackupsDir().string());
}

TEST_F(AppFoldersTest, ACompanionWhoseGrantIsMissingGetsANewFolderBesideTheOldOne) {
    ASSERT_TRUE(InitializeFresh());
    WriteFile(PublicRecordingsDir() / "old.ts", "old");
    // Withdraws the token but leaves the folder and old.ts on disk, so the name "Recordings" is
    // taken yet not remembered.
    ASSERT_TRUE(platform::FutureAccessList::Remove(std::string(AppHelper::PublicRecordingsFolderTokenValue)));

    bool result = false;
    const AppHelper app = Restart(result);
    EXPECT_TRUE(result);
    const fs::path variant = PublicDir() / "Recordings (2)";
    EXPECT_EQ(app.GetPublicRecordingsPath(), variant.string());
    EXPECT_EQ(Remembered(AppHelper::PublicRecordingsFolderTokenValue), variant.string());
    EXPECT_EQ(TestHome::Names(PublicRecordingsDir()), Names{"old.ts"});
    EXPECT_EQ(app.GetBackupsPath(), BackupsDir().string());
}

TEST_F(AppFoldersTest, WithoutAPublicFolderNothingElseIsLookedAt) {
    // The download directory cannot be made: a file stands where it should be.
    WriteFile(Home().DownloadDir(), "not a folder");

    // Starts as true so that the false expected below has to come from Initialize.
    bool result = true;
    const AppHelper app = Restart(result);
    EXPECT_FALSE(result);
    EXPECT_FALSE(app.PublicFolder());
    EXPECT_FALSE(app.GetTempRecordingsPath());
    EXPECT_FALSE(app.GetPublicRecordingsPath());
    EXPECT_FALSE(app.GetBackupsPath());
    // This folder lies outside the blocked download directory and could have been made; its
    // absence shows that the chain stops at the public folder.
    EXPECT_FALSE(fs::exists(TempRecordingsDir()));
    EXPECT_TRUE(platform::FutureAccessList::Entries().empty());
}

}  // namespace

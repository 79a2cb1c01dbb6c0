/*
 * Checks what the app helper reports about stored files: the JSON lists of backups and recordings,
 * the text of a file remembered by token, and the fixed extension lists. The list and text tests
 * write real files into the test home and then ask the shared AppHelper::Instance(). The folders,
 * however, are made by a separate short-lived helper in SetUp, so the shared one reaches them
 * through the remembered tokens. The extension test needs no home or initialisation.
 */
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "AppStorageFixture.h"
#include "platform/storage/FutureAccessList.h"
#include "platform/storage/StorageFile.h"

namespace {

namespace fs = std::filesystem;
using tests::WriteFile;

class AppListsTest : public tests::AppStorageTest {
protected:
    void SetUp() override {
        AppStorageTest::SetUp();
        // Must follow the base SetUp, which comes before any app folder exists. A fatal failure
        // here makes GoogleTest skip the test body, so no test writes into folders that were not
        // made.
        ASSERT_TRUE(InitializeFresh());
    }

    static Text BackupList() {
        return Run<Text>([] { return AppHelper::Instance().GetBackupFilesJosn(); });
    }
    static Text RecordingList() {
        return Run<Text>([] { return AppHelper::Instance().GetRecordedFilesJosn(); });
    }

    // 00:00 of today's local date, counted in milliseconds as if it were UTC.
    static std::int64_t LocalTodayMS() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        // Only the date fields are copied, so the time stays 00:00:00. timegm then reads that
        // local date as UTC: at 12:00 UTC on 1 January 2027, 14 hours ahead, the local date is 2
        // January and the result is 1798848000000. mktime would apply the zone offset and give a
        // value 14 hours earlier.
        std::tm day{};
        day.tm_year = local.tm_year;
        day.tm_mon = local.tm_mon;
        day.tm_mday = local.tm_mday;
        return static_cast<std::int64_t>(timegm(&day)) * 1000;
    }
};

// The test runs with TZ set 14 hours ahead of UTC, so the local day differs from the UTC day
// for most of every day.
TEST_F(AppListsTest, BackupListHoldsTheBackupsOnlyInTheIndentedForm) {
    // Taken before the files are written and compared again after listing. If local midnight
    // passes in between, the entries may carry either day, so the test is skipped rather than
    // failed.
    const std::int64_t dayBefore = LocalTodayMS();
    // The upper-case extension must match too. Of the others, the ".tmp" and ".old" names contain
    // the backup extension but do not end in it, and the last entry has the right name but is a
    // directory.
    WriteFile(BackupsDir() / "B.TESSARYBAK", "xy");
    WriteFile(BackupsDir() / "README", "no extension");
    WriteFile(BackupsDir() / "a.tessaryBAK", "hello");
    WriteFile(BackupsDir() / "a.tessaryBAK.1234.tmp", "partial");
    WriteFile(BackupsDir() / "notes.txt", "text");
    WriteFile(BackupsDir() / "x.tessaryBAK.old", "old");
    fs::create_directory(BackupsDir() / "folder.tessaryBAK");
    const Text list = BackupList();
    if (LocalTodayMS() != dayBefore) GTEST_SKIP() << "ran across local midnight";

    const std::string day = std::to_string(dayBefore);
    // The text is compared byte for byte, including CRLF line ends and no line break after the
    // closing bracket. "B" comes before "a", as in byte order (0x42 before 0x61). The paths are
    // inserted unescaped, which works only while the test home's path holds no character that JSON
    // escapes.
    const std::string expected =
        "[\r\n"
        "  {\r\n"
        "    \"name\": \"B.TESSARYBAK\",\r\n"
        "    \"path\": \"" + (BackupsDir() / "B.TESSARYBAK").string() + "\",\r\n"
        "    \"size\": 2,\r\n"
        "    \"createdAt\": " + day + "\r\n"
        "  },\r\n"
        "  {\r\n"
        "    \"name\": \"a.tessaryBAK\",\r\n"
        "    \"path\": \"" + (BackupsDir() / "a.tessaryBAK").string() + "\",\r\n"
        "    \"size\": 5,\r\n"
        "    \"createdAt\": " + day + "\r\n"
        "  }\r\n"
        "]";
    EXPECT_EQ(list, expected);
    EXPECT_EQ(dayBefore % 86'400'000, 0);
}

TEST_F(AppListsTest, BackupListIsNoneForAnEmptyFolderAndEmptyWhenNothingMatches) {
    // An empty folder gives no text at all, while the file list below is present but empty. Once
    // notes.txt is there, the folder is no longer empty and the filter leaves "[]", so callers
    // have to tell the two results apart.
    EXPECT_EQ(BackupList(), std::nullopt);
    auto files = Run<AppHelper::Files>([] { return AppHelper::Instance().GetBackupFiles(); });
    ASSERT_TRUE(files);
    EXPECT_TRUE(files->empty());

    WriteFile(BackupsDir() / "notes.txt", "text");
    EXPECT_EQ(BackupList(), Text("[]"));
}

TEST_F(AppListsTest, RecordingListHoldsEveryFileIncludingLeftOverTempCopies) {
    EXPECT_EQ(RecordingList(), std::nullopt);

    // Written before film.ts.temp but expected after it, so the list follows names and not
    // creation order. No extension is filtered out; only the subfolder is missing from the result.
    WriteFile(PublicRecordingsDir() / "news 2027-01-01.ts", "abc");
    WriteFile(PublicRecordingsDir() / "film.ts.temp", "de");
    fs::create_directory(PublicRecordingsDir() / "sub");
    const std::string expected =
        "[\r\n"
        "  {\r\n"
        "    \"path\": \"" + (PublicRecordingsDir() / "film.ts.temp").string() + "\",\r\n"
        "    \"size\": 2\r\n"
        "  },\r\n"
        "  {\r\n"
        "    \"path\": \"" + (PublicRecordingsDir() / "news 2027-01-01.ts").string() + "\",\r\n"
        "    \"size\": 3\r\n"
        "  }\r\n"
        "]";
    EXPECT_EQ(RecordingList(), expected);

    // The files stay on disk. Without the token the folder cannot be reached, and both the text
    // and the file list become none rather than empty.
    ASSERT_TRUE(platform::FutureAccessList::Remove(std::string(AppHelper::PublicRecordingsFolderTokenValue)));
    EXPECT_EQ(RecordingList(), std::nullopt);
    EXPECT_EQ(Run<AppHelper::Files>([] { return AppHelper::Instance().GetRecordedFiles(); }), std::nullopt);
}

class AppTextFileTest : public tests::AppStorageTest {
protected:
    static Text ReadText(Text token) {
        // Capturing by reference is enough because Run finishes the operation before token goes
        // out of scope.
        return Run<Text>([&] { return AppHelper::Instance().ReadTextFile(token); });
    }
};

TEST_F(AppTextFileTest, ReadsARememberedFileByItsToken) {
    const fs::path playlist = Home().OutsideDir() / "list.m3u";
    // Begins with the three-byte UTF-8 byte order mark, which the expected text lacks; the CRLF
    // line ends and the two-byte "é" must come through unchanged.
    WriteFile(playlist, "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:-1,Caf\xC3\xA9\r\nhttp://127.0.0.1/a\r\n");
    platform::FutureAccessList::AddOrReplace("FUTURE:-123456", platform::StorageFile(playlist));
    const fs::path binary = Home().OutsideDir() / "clip.ts";
    // The length is given because the last byte is NUL; built from the bare literal, the string
    // would stop after three bytes. 0xFF never occurs in valid UTF-8, so decoding has to fail.
    WriteFile(binary, std::string("\x47\xff\xfe\x00", 4));
    platform::FutureAccessList::AddOrReplace("FUTURE:42", platform::StorageFile(binary));
    const fs::path gone = Home().OutsideDir() / "gone.m3u";
    WriteFile(gone, "x");
    // Remembered while the file exists and deleted afterwards, which leaves a known token with
    // nothing behind it.
    platform::FutureAccessList::AddOrReplace("FUTURE:7", platform::StorageFile(gone));
    fs::remove(gone);

    EXPECT_EQ(ReadText("FUTURE:-123456"), Text("#EXTM3U\r\n#EXTINF:-1,Caf\xC3\xA9\r\nhttp://127.0.0.1/a\r\n"));
    struct Case { Text token; const char* why; };
    const Case cases[] = {
        {std::nullopt, "none"}, {"", "empty"}, {"  ", "blank"}, {"FUTURE:999", "never remembered"},
        {" FUTURE:-123456", "tokens are exact"}, {"FUTURE:7", "file gone"}, {"FUTURE:42", "not UTF-8"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadText(c.token), std::nullopt) << c.why;
}

// The lists as the file picker offers them, entry by entry.
const std::vector<std::string> AudioExtensions = {
    ".aac", ".aacp", ".ac3", ".aif", ".aiff", ".amr", ".aob", ".apc", ".ape", ".at3", ".au", ".caf", ".dss",
    ".dts", ".eac3", ".flac", ".fap", ".htk", ".gsm", ".ircam", ".m4a", ".m4b", ".mid", ".mka", ".mlp",
    ".mmf", ".mp3", ".mpc", ".nist", ".oma", ".pvf", ".qcp", ".ra", ".rm", ".rma", ".snd", ".svx", ".tta",
    ".voc", ".w64", ".wav", ".wma", ".wv",
};
// Not alphabetical (".ts" stands before ".trp" and ".swf"), and compared position by position, so
// sorting either list breaks the test.
const std::vector<std::string> VideoExtensions = {
    ".3g2", ".3gp", ".3gp2", ".3gpp", ".amv", ".anm", ".asf", ".asr", ".avi", ".cmp", ".dv", ".dvr-ms",
    ".duk", ".es", ".evo", ".f4v", ".flv", ".gxf", ".h263", ".h264", ".iso", ".m2p", ".m2t", ".m2ts",
    ".m2v", ".m4s", ".m4v", ".mj2", ".mjpeg", ".mkv", ".mov", ".movie", ".mp2", ".mp4", ".mp4v", ".mpeg",
    ".mqv", ".mts", ".mtv", ".mxf", ".nsv", ".nuv", ".ogg", ".ogm", ".ogv", ".pmf", ".ps", ".pva", ".rec",
    ".rl2", ".rmvb", ".ts", ".trp", ".swf", ".sndanim", ".vc1", ".vcd", ".vdr", ".vob", ".webm", ".wmv",
    ".wtv",
};

TEST(AppExtensionsTest, MediaListIsTheVideoListFollowedByTheAudioList) {
    const TessaryIPTV::JS::Common::AppHelper app;
    const auto audio = app.GetAudioFilesExts();
    const auto video = app.GetVideoFilesExts();
    const auto media = app.GetMediaFilesExts();
    // Fatal checks, since the fixed positions below need these sizes: 62 video entries fill 0 to
    // 61 and 43 audio entries fill 62 to 104, which makes 105.
    ASSERT_EQ(audio.size(), 43u);
    ASSERT_EQ(video.size(), 62u);
    ASSERT_EQ(media.size(), 105u);
    for (const auto& ext : media) EXPECT_TRUE(ext.size() > 1 && ext[0] == '.') << ext;

    EXPECT_EQ(media.front(), ".3g2");
    EXPECT_EQ(media[61], ".wtv");
    EXPECT_EQ(media[62], ".aac");
    EXPECT_EQ(media.back(), ".wv");
    EXPECT_TRUE(std::equal(video.begin(), video.end(), media.begin()));
    EXPECT_TRUE(std::equal(audio.begin(), audio.end(), media.begin() + 62));
    // Gives the position in the combined list, or 105 for an extension that is not there.
    const auto at = [&](const char* ext) { return std::find(media.begin(), media.end(), ext) - media.begin(); };
    EXPECT_EQ(at(".htk") + 1, at(".gsm"));
    EXPECT_EQ(at(".ts") + 1, at(".trp"));
    EXPECT_EQ(at(".dvr-ms"), 11);
    EXPECT_EQ(at(".sndanim"), 54);

    EXPECT_EQ(audio, AudioExtensions);
    EXPECT_EQ(video, VideoExtensions);
    std::vector<std::string> both = VideoExtensions;
    both.insert(both.end(), AudioExtensions.begin(), AudioExtensions.end());
    EXPECT_EQ(media, both);
}

}  // namespace

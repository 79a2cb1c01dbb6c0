#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include "AppStorageFixture.h"
#include "platform/storage/FutureAccessList.h"
#include "services/app/RecordingsHelper.h"
#include "support/LogCapture.h"
#include "support/ManualDispatcher.h"
#include "support/RecordingsHelperTestAccess.h"

namespace {

namespace fs = std::filesystem;
using TessaryIPTV::JS::Common::RecordingsHelper;
using Access = TessaryIPTV::JS::Common::RecordingsHelperTestAccess;
using tests::ReadFile;
using tests::TestHome;
using tests::WriteFile;
using Names = std::set<std::string>;

// Distinct content per name, large enough to take several copy chunks.
std::string RecordingBytes(const std::string& name, std::size_t size = 300 * 1024) {
    std::string bytes(size, '\0');
    std::uint32_t x = 2166136261u;
    for (char c : name) x = (x ^ static_cast<unsigned char>(c)) * 16777619u;
    for (auto& b : bytes) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        b = static_cast<char>(x);
    }
    return bytes;
}

// A recording that is still being written, as libvlc's file output holds it.
class OpenRecording {
public:
    explicit OpenRecording(const fs::path& path) : _fd(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}
    ~OpenRecording() { Close(); }
    void Append(const std::string& bytes) { ASSERT_EQ(write(_fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void Close() {
        if (_fd >= 0) close(_fd);
        _fd = -1;
    }
    bool IsOpen() const { return _fd >= 0; }

private:
    int _fd;
};

class RecordingsMoverTest : public tests::AppStorageTest {
protected:
    void SetUp() override {
        AppStorageTest::SetUp();
        ASSERT_TRUE(InitializeFresh());
    }

    void AddRecording(const std::string& name) {
        _written[name] = RecordingBytes(name);
        WriteFile(TempRecordingsDir() / name, _written[name]);
    }

    static void RunPass(RecordingsHelper& mover) {
        TessaryIPTV::JS::Common::AsyncHelpers::RunSync([&] { return Access::Pass(mover); });
        EXPECT_TRUE(Access::IsIdle(mover));
    }

    // Each of names lies in the public folder with the bytes it was recorded with.
    void ExpectMoved(const Names& names) {
        for (const auto& name : names) {
            EXPECT_FALSE(fs::exists(TempRecordingsDir() / name)) << name;
            EXPECT_TRUE(ReadFile(PublicRecordingsDir() / name) == _written[name]) << name;
        }
    }

    std::map<std::string, std::string> _written;
};

TEST_F(RecordingsMoverTest, MovesFinishedRecordingsAndStopsAtOneStillBeingWritten) {
    for (const char* name : {"ch1 2027-01-01 20.00.ts", "ch2 2027-01-01 20.30.ts", "ch4 2027-01-01 22.00.ts"})
        AddRecording(name);
    OpenRecording live(TempRecordingsDir() / "ch3 2027-01-01 21.00.ts");
    live.Append(RecordingBytes("first half", 100 * 1024));
    tests::LogCapture log;

    RecordingsHelper mover;
    RunPass(mover);
    EXPECT_EQ(log.Count("Error in StartCopyToPublicFolder Ex: "), 1u);
    ExpectMoved({"ch1 2027-01-01 20.00.ts", "ch2 2027-01-01 20.30.ts"});
    EXPECT_EQ(TestHome::Names(TempRecordingsDir()), (Names{"ch3 2027-01-01 21.00.ts", "ch4 2027-01-01 22.00.ts"}));
    EXPECT_EQ(TestHome::Names(PublicRecordingsDir()), (Names{"ch1 2027-01-01 20.00.ts", "ch2 2027-01-01 20.30.ts"}));

    // The recording ends; the next stop moves it and the one after it.
    const std::string rest = RecordingBytes("second half", 200 * 1024);
    live.Append(rest);
    live.Close();
    _written["ch3 2027-01-01 21.00.ts"] = RecordingBytes("first half", 100 * 1024) + rest;
    RunPass(mover);
    EXPECT_EQ(log.Count("Error in StartCopyToPublicFolder Ex: "), 1u);
    EXPECT_TRUE(TestHome::Names(TempRecordingsDir()).empty());
    ExpectMoved({"ch1 2027-01-01 20.00.ts", "ch2 2027-01-01 20.30.ts", "ch3 2027-01-01 21.00.ts",
                 "ch4 2027-01-01 22.00.ts"});
    EXPECT_EQ(TestHome::Names(PublicRecordingsDir()).size(), 4u);
}

TEST_F(RecordingsMoverTest, ATakenNameGetsAVariantAndTheFileThereStays) {
    AddRecording("news.ts");
    WriteFile(PublicRecordingsDir() / "news.ts", "already here");

    RecordingsHelper mover;
    RunPass(mover);
    EXPECT_EQ(ReadFile(PublicRecordingsDir() / "news.ts"), "already here");
    EXPECT_TRUE(ReadFile(PublicRecordingsDir() / "news (2).ts") == _written["news.ts"]);
    EXPECT_EQ(TestHome::Names(PublicRecordingsDir()), (Names{"news (2).ts", "news.ts"}));
    EXPECT_TRUE(TestHome::Names(TempRecordingsDir()).empty());
}

// A link out of the folder where the recording's name should go is a taken name like any other:
// the recording moves under the next name, and the pass goes on to the files after it. A second
// pass finds nothing left to copy, so nothing in the public folder grows.
TEST_F(RecordingsMoverTest, ALinkWhereTheNameShouldGoIsATakenName) {
    AddRecording("a.ts");
    AddRecording("b.ts");
    const fs::path outside = Home().OutsideDir() / "elsewhere.ts";
    WriteFile(outside, "not the app's");
    fs::create_symlink(outside, PublicRecordingsDir() / "a.ts");
    fs::create_symlink(Home().OutsideDir() / "missing.ts", PublicRecordingsDir() / "b.ts.temp");
    const Names expected{"a.ts", "a (2).ts", "b.ts", "b.ts.temp"};

    RecordingsHelper mover;
    for (int pass = 1; pass <= 2; ++pass) {
        RunPass(mover);
        EXPECT_TRUE(TestHome::Names(TempRecordingsDir()).empty()) << "pass " << pass;
        EXPECT_EQ(TestHome::Names(PublicRecordingsDir()), expected) << "pass " << pass;
    }
    EXPECT_TRUE(ReadFile(PublicRecordingsDir() / "a (2).ts") == _written["a.ts"]);
    EXPECT_TRUE(ReadFile(PublicRecordingsDir() / "b.ts") == _written["b.ts"]);
    EXPECT_TRUE(fs::is_symlink(PublicRecordingsDir() / "a.ts"));
    EXPECT_EQ(ReadFile(outside), "not the app's");
    EXPECT_FALSE(fs::exists(Home().OutsideDir() / "missing.ts"));
}

TEST_F(RecordingsMoverTest, WithoutAPublicRecordingsFolderNothingMovesAndNothingIsCreated) {
    AddRecording("a.ts");
    fs::remove_all(PublicRecordingsDir());

    RecordingsHelper mover;
    RunPass(mover);
    EXPECT_EQ(TestHome::Names(TempRecordingsDir()), Names{"a.ts"});
    EXPECT_EQ(TestHome::Names(PublicDir()), Names{"Backups"});

    // An empty temporary folder is no failure either, and the slot is free after each pass.
    fs::remove(TempRecordingsDir() / "a.ts");
    ASSERT_TRUE(InitializeFresh());
    RunPass(mover);
    EXPECT_TRUE(TestHome::Names(PublicRecordingsDir()).empty());
}

// The player's stops on the UI thread: each starts a pass and goes on at once. The second pass
// waits for the first and then finds only what is left, so every file moves exactly once.
TEST_F(RecordingsMoverTest, StopsInQuickSuccessionMoveEachRecordingOnce) {
    Names names;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "rec-" + std::to_string(i) + ".ts";
        AddRecording(name);
        names.insert(name);
    }
    tests::ManualDispatcher ui;
    RecordingsHelper& mover = RecordingsHelper::Default();
    mover.StartCopyToPublicFolder();
    mover.StartCopyToPublicFolder();
    EXPECT_FALSE(Access::IsIdle(mover));

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Access::IsIdle(mover) && std::chrono::steady_clock::now() < deadline) {
        if (ui.RunAll() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Access::IsIdle(mover));
    EXPECT_EQ(ui.Pending(), 0u);
    ExpectMoved(names);
    EXPECT_EQ(TestHome::Names(PublicRecordingsDir()), names);
}

// A pass started from a context that ends before the pass resumes (a second dispatcher, or the
// private loop of a run-to-completion helper) goes on without it: the mover resumes its passes on
// the worker pool, never through the context it was started from.
TEST_F(RecordingsMoverTest, APassOutlivesTheContextItWasStartedFrom) {
    AddRecording("late.ts");
    RecordingsHelper mover;
    Access::TakeSlot(mover);  // an earlier pass is still running
    {
        const auto shortLived = std::make_unique<tests::ManualDispatcher>();
        mover.StartCopyToPublicFolder();
        EXPECT_EQ(shortLived->Pending(), 0u);
    }
    Access::ReleaseSlot(mover);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Access::IsIdle(mover) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(Access::IsIdle(mover));
    ExpectMoved({"late.ts"});
}

// A pass killed mid-copy leaves a partial "<name>.temp" (or a numbered variant) in the public
// folder. While its source is still waiting in the temporary folder it is a half copy: the next
// pass removes it and copies the source again. A ".temp" file whose source is gone stays.
TEST_F(RecordingsMoverTest, HalfCopiesOfWaitingRecordingsAreRemovedBeforeCopyingAgain) {
    AddRecording("a.ts");
    AddRecording("b.ts");
    struct Case { const char* name; bool removed; };
    const Case cases[] = {
        {"a.ts.temp", true}, {"a.ts (2).temp", true}, {"b.ts (13).temp", true},
        {"c.ts.temp", false}, {"a.ts (x).temp", false}, {"a.ts (1).temp", false}, {"a.ts.temp.old", false},
        {"a.temp", false}, {"b.ts.TEMP", false},
    };
    for (const auto& c : cases) WriteFile(PublicRecordingsDir() / c.name, "partial");

    RecordingsHelper mover;
    RunPass(mover);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(PublicRecordingsDir() / c.name), !c.removed) << c.name;
    ExpectMoved({"a.ts", "b.ts"});
    EXPECT_FALSE(fs::exists(PublicRecordingsDir() / "a (2).ts"));
    EXPECT_FALSE(fs::exists(PublicRecordingsDir() / "b (2).ts"));
}

}  // namespace

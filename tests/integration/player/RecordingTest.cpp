// Recording for real: a clip played over loopback HTTP is written to a transport-stream file in
// the app's temporary recordings folder while it plays, and the recordings mover moves the file
// to the public folder once libvlc has let go of it.

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "PlayerIntegration.h"
#include "TransportStreamProbe.h"
#include "platform/core/DateTime.h"
#include "platform/storage/InUseDetector.h"
#include "platform/storage/StorageFile.h"
#include "player/RecordingsMover.h"
#include "services/app/AppHelper.h"
#include "services/app/RecordingsHelper.h"
#include "services/common/AsyncHelpers.h"
#include "services/storage/FutureItemsHelper.h"
#include "support/LogCapture.h"
#include "support/RecordingsHelperTestAccess.h"
#include "support/TestFiles.h"

namespace tests {
namespace {

namespace fs = std::filesystem;
using Access = PlayerTestAccess;
using TessaryIPTV::JS::Common::AppHelper;
using TessaryIPTV::JS::Common::AsyncHelpers;
using TessaryIPTV::JS::Common::RecordingsHelper;
using TessaryIPTV::JS::Common::RecordingsHelperTestAccess;
using Names = std::set<std::string>;

constexpr const char* kStartSeconds = "PlayerGateway.onSetStartSeconds(1,";

bool InUse(const fs::path& file) { return platform::InUseDetector::IsOpenForWriting(file); }

// Every regular file below root (or directly in it), as a set of paths.
std::set<fs::path> FilesIn(const fs::path& root, bool recursive) {
    std::set<fs::path> files;
    std::error_code error;
    if (recursive) {
        const fs::recursive_directory_iterator end;
        for (auto it = fs::recursive_directory_iterator(root, error); !error && it != end; it.increment(error))
            if (it->is_regular_file(error)) files.insert(it->path());
    } else {
        for (const auto& entry : fs::directory_iterator(root, error))
            if (entry.is_regular_file(error)) files.insert(entry.path());
    }
    return files;
}

// The first 17 characters of a recording's name as the local time they stand for.
platform::DateTime NameTime(const std::string& name) {
    const auto number = [&](std::size_t at, std::size_t length) { return std::stoi(name.substr(at, length)); };
    return platform::DateTime(number(4, 4), number(2, 2), number(0, 2), number(8, 2), number(10, 2), number(12, 2),
                              number(14, 3), platform::DateTimeKind::Local);
}

platform::DateTime NowToTheMillisecond() {
    const platform::DateTime now = platform::DateTime::Now();
    return platform::DateTime(now.Ticks() - now.Ticks() % platform::DateTime::TicksPerMillisecond, now.Kind());
}

// A named pipe that hands the clip to every reader that opens it: a stream that cannot seek.
class ClipPipe {
public:
    ClipPipe(fs::path path, std::string bytes) : _path(std::move(path)), _bytes(std::move(bytes)) {
        if (mkfifo(_path.c_str(), 0600) != 0) throw std::runtime_error("cannot make " + _path.string());
        _writer = std::thread([this] { Serve(); });
    }
    ~ClipPipe() {
        _stop = true;
        _writer.join();
        unlink(_path.c_str());
    }
    ClipPipe(const ClipPipe&) = delete;
    ClipPipe& operator=(const ClipPipe&) = delete;

    const fs::path& Path() const noexcept { return _path; }

private:
    // Never blocks for long, so the pipe can go whatever its reader does.
    void Serve() {
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);  // a reader that leaves: EPIPE instead
        while (!_stop) {
            const int fd = open(_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // ENXIO: no reader yet
            if (fd < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            for (std::size_t done = 0; done < _bytes.size() && !_stop;) {
                const ssize_t n = write(fd, _bytes.data() + done, _bytes.size() - done);
                if (n > 0) {
                    done += static_cast<std::size_t>(n);
                } else if (n < 0 && errno == EAGAIN) {
                    pollfd ready{fd, POLLOUT, 0};
                    poll(&ready, 1, 10);
                } else if (n < 0 && errno != EINTR) {
                    break;
                }
            }
            close(fd);
        }
    }

    fs::path _path;
    std::string _bytes;
    std::atomic<bool> _stop{false};
    std::thread _writer;
};

class RecordingTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        TessaryIPTV::JS::RecordingsMover::SetForTests(nullptr);  // the real mover
        AppHelper& app = AppHelper::Instance();
        ASSERT_TRUE(AsyncHelpers::RunSync<bool>([&] { return app.Initialize(); }));
        ASSERT_TRUE(app.GetTempRecordingsPath() && app.GetPublicRecordingsPath());
        _temp = *app.GetTempRecordingsPath();
        _public = *app.GetPublicRecordingsPath();
        _server = StartHttpServer();
        h = std::make_unique<PlayerHarness>();
        h->player->setTempRecordingsPath(_temp.string());
        h->player->setPublicRecordingsPath(_public.string());
    }
    void TearDown() override {
        h.reset();
        WaitForTheMover();
        HomeTest::TearDown();
    }

    libvlc_state_t State() const {
        libvlc_media_player_t* player = Access::MediaPlayer(*h->player);
        return player ? libvlc_media_player_get_state(player) : libvlc_NothingSpecial;
    }
    std::string Url() const { return _server->Url("video-2audio.ts"); }
    std::vector<std::string> StartSecondsCalls() const { return h->web->CallsStartingWith(kStartSeconds); }

    // Plays the clip over HTTP until libvlc has reported at least atMS.
    void PlayUntil(std::int64_t atMS) {
        h->player->play(Url(), 0);
        ASSERT_TRUE(h->PumpUntil([&] { return State() == libvlc_Playing && h->player->getCurrentTimeMS() >= atMS; }));
    }

    void WaitForTheMover() {
        ASSERT_TRUE(h ? h->PumpUntil([] { return RecordingsHelperTestAccess::IsIdle(RecordingsHelper::Default()); })
                      : true);
        auto& mover = RecordingsHelper::Default();
        while (!RecordingsHelperTestAccess::IsIdle(mover)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    // stop, and the mover's pass it starts run to their end.
    void StopAndMove() {
        h->player->stop();
        ASSERT_TRUE(h->PumpUntil([&] { return Access::StopRequested(*h->player); }));
        h->Drain();
        WaitForTheMover();
    }

    fs::path _temp;
    fs::path _public;
    std::unique_ptr<PlayerHttpServer> _server;
    std::unique_ptr<PlayerHarness> h;
};

// How a recording ends, before the next stop's mover can take it.
enum class Ending { StopRecording, StopRecordingThenStop, Play, ReleaseResources };

class RecordingEndTest : public RecordingTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(RecordingEndTest, RecordsTheStreamAndTheMoverTakesItOnceItEnded) {
    // Paused, the position is known: the restart's start second is that position's second.
    PlayUntil(1200);
    h->player->pause();
    ASSERT_TRUE(h->PumpUntil([&] { return State() == libvlc_Paused; }));
    h->Drain();
    const std::int64_t seconds = h->player->getCurrentTimeMS() / 1000;
    ASSERT_GE(seconds, 1);
    h->web->Clear();

    const platform::DateTime before = NowToTheMillisecond();
    h->player->startRecording("news-1");
    ASSERT_TRUE(h->PumpUntil([&] { return TestHome::Names(_temp).size() == 1 && State() == libvlc_Playing; }));
    const platform::DateTime after = platform::DateTime::Now();
    const std::string name = *TestHome::Names(_temp).begin();
    const fs::path file = _temp / name;
    ASSERT_TRUE(std::regex_match(name, std::regex("[0-9]{17}-news-1\\.ts"))) << name;
    EXPECT_GE(NameTime(name), before) << name;
    EXPECT_LE(NameTime(name), after) << name;
    EXPECT_EQ(StartSecondsCalls(), (std::vector<std::string>{kStartSeconds + std::to_string(seconds) + ");"}));
    // Let it record a while. A stop pauses: libvlc keeps the file open, and the mover leaves it.
    ASSERT_TRUE(h->PumpUntil([&] { return fs::file_size(file) >= 20 * 1024; })) << fs::file_size(file);
    StopAndMove();
    EXPECT_EQ(TestHome::Names(_temp), Names{name});
    EXPECT_TRUE(TestHome::Names(_public).empty());
    EXPECT_TRUE(InUse(file));

    switch (GetParam()) {
        case Ending::StopRecording:
            h->player->stopRecording();
            ASSERT_TRUE(h->PumpUntil([&] { return StartSecondsCalls().size() == 2 && State() == libvlc_Playing; }));
            break;
        case Ending::StopRecordingThenStop:
            // The stop overtakes the restart: the stream stays stopped, and the file still closes.
            h->player->stopRecording();
            ASSERT_TRUE(h->PumpUntil([&] { return StartSecondsCalls().size() == 2; }));  // now waiting
            h->player->stop();
            ASSERT_TRUE(h->PumpUntil([&] { return !InUse(file); }));
            h->Drain();
            EXPECT_NE(State(), libvlc_Playing);
            break;
        case Ending::Play:
            h->player->play(Url(), 0);
            ASSERT_TRUE(h->PumpUntil([&] { return State() == libvlc_Playing; }));
            break;
        case Ending::ReleaseResources:
            h->player->releaseResources();
            ASSERT_TRUE(h->PumpUntil([&] { return !InUse(file); }));
            PlayUntil(0);  // the next stop needs a player
            break;
    }
    ASSERT_TRUE(h->PumpUntil([&] { return !InUse(file); }));
    const std::string recorded = ReadFile(file);

    const TransportStreamFacts facts = ProbeTransportStream(recorded);
    const TransportStreamFacts source = ProbeTransportStream(ReadFile(Clip("video-2audio.ts")));
    EXPECT_TRUE(facts.framed);
    EXPECT_GT(facts.packets, 50u);
    ASSERT_TRUE(facts.pmtPid);
    EXPECT_EQ(facts.StreamsWithData(TransportStreamFacts::IsVideo), 1);
    EXPECT_EQ(source.StreamsWithData(TransportStreamFacts::IsAudio), 2);
    EXPECT_EQ(facts.StreamsWithData(TransportStreamFacts::IsAudio), 2);

    // Nothing holds it now: the next stop's mover moves it whole.
    StopAndMove();
    EXPECT_TRUE(TestHome::Names(_temp).empty());
    EXPECT_EQ(TestHome::Names(_public), Names{name});
    EXPECT_TRUE(ReadFile(_public / name) == recorded);
    ExpectWellFormed(h->web->Calls(), 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, RecordingEndTest,
                         ::testing::Values(Ending::StopRecording, Ending::StopRecordingThenStop, Ending::Play,
                                           Ending::ReleaseResources),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Ending::StopRecording: return std::string("StopRecording");
                                 case Ending::StopRecordingThenStop: return std::string("StopRecordingThenStop");
                                 case Ending::Play: return std::string("Play");
                                 case Ending::ReleaseResources: return std::string("ReleaseResources");
                             }
                             return std::string();
                         });

// Ids and folders from the script: whatever they hold, files go only into the temporary
// recordings folder, named by the time and the id's plain characters.
TEST_F(RecordingTest, HostileIdsWriteOnlyIntoTheRecordingsFolder) {
    const fs::path outside = Home().OutsideDir();
    // The loopback server's request log is the test's own.
    std::set<fs::path> before = FilesIn(TestHome::Instance().Root(), true);
    before.insert(Home().Home() / "requests.log");
    const std::set<fs::path> beforeHere = FilesIn(fs::current_path(), false);
    struct Case {
        std::optional<std::string> id;
        std::string kept;
    };
    const Case cases[] = {
        // Chain syntax naming a second file: relative (the working folder) or absolute.
        {"x\"},dst=std{access=file,mux=ts,dst=here.ts},dst=dummy{a=\"", ""},
        {"x'},dst=file{mux=ts,dst=b.ts},dst=display{", ""},
        {"x\"},dst=std{access=file,mux=ts,dst=\"" + (outside / "a.ts").string() + "\"}", ""},
        {"../../../../outside/c", "outsidec"},
        {std::nullopt, ""},
        {std::string(300, 'n'), std::string(224, 'n')},
    };
    PlayUntil(300);
    Names seen;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const std::string label = c.id.value_or("<none>");
        h->player->startRecording(c.id);
        // The restart runs: whatever the chain made of the id, the stream plays again.
        ASSERT_TRUE(h->PumpUntil([&] { return StartSecondsCalls().size() == i + 1 && State() == libvlc_Playing; }))
            << label;
        EXPECT_TRUE(h->PumpUntil([&] { return TestHome::Names(_temp).size() == i + 1; })) << label;
        h->Drain();
        std::string added;
        for (const auto& name : TestHome::Names(_temp))
            if (!seen.contains(name)) added = name;
        if (added.empty()) continue;
        seen.insert(added);
        if (!c.kept.empty() || !c.id)
            EXPECT_EQ(added.substr(17), "-" + c.kept + ".ts") << label;
        else
            EXPECT_TRUE(std::regex_match(added, std::regex("[0-9]{17}-[A-Za-z0-9_-][A-Za-z0-9._-]*\\.ts"))) << label;
        // The restart for this one closed the one before.
        for (const auto& name : seen) {
            if (name != added) {
                EXPECT_FALSE(InUse(_temp / name)) << name;
            }
        }
    }
    h->player->stopRecording();
    ASSERT_TRUE(h->PumpUntil([&] { return StartSecondsCalls().size() == std::size(cases) + 1; }));
    h->Drain();

    for (const auto& file : FilesIn(TestHome::Instance().Root(), true)) {
        if (!before.contains(file)) {
            EXPECT_EQ(file.parent_path(), _temp) << file;
        }
    }
    EXPECT_EQ(FilesIn(fs::current_path(), false), beforeHere);
    EXPECT_TRUE(FilesIn(outside, true).empty());
}

TEST_F(RecordingTest, FoldersOutOfReachOrWithChainSyntaxRecordNothing) {
    const fs::path local = Home().LocalStateDir();
    for (const char* name : {"quote\"d", "it's", "{braced}", "back\\slash"}) fs::create_directories(local / name);
    fs::create_directory_symlink(Home().OutsideDir(), local / "way-out");
    const std::optional<std::string> folders[] = {
        std::nullopt,
        "",
        "  ",
        Home().OutsideDir().string(),
        (local / "missing").string(),
        (local / "quote\"d").string(),
        (local / "it's").string(),
        (local / "{braced}").string(),
        (local / "back\\slash").string(),
        (local / "way-out").string(),
        Home().AppDataDir().string(),  // beside the local folder: the settings database
        "Recordings",
        "/",
    };
    PlayUntil(300);
    h->Drain();
    const std::string mrl = MediaMrl(Access::MediaPlayer(*h->player));
    const std::set<fs::path> before = FilesIn(TestHome::Instance().Root(), true);
    for (const auto& folder : folders) {
        h->player->setTempRecordingsPath(folder);
        h->player->startRecording("x");
        h->Drain();
        EXPECT_TRUE(StartSecondsCalls().empty()) << folder.value_or("<none>");
    }
    EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h->player)), mrl);
    EXPECT_EQ(State(), libvlc_Playing);
    for (const auto& file : FilesIn(TestHome::Instance().Root(), true))
        EXPECT_TRUE(before.contains(file)) << file;
}

TEST_F(RecordingTest, WithoutAMediaPlayerNothingHappens) {
    const auto nothing = [&](const char* when) {
        h->player->startRecording("x");
        h->player->stopRecording();
        h->Drain();
        EXPECT_TRUE(h->web->Calls().empty()) << when;
        EXPECT_FALSE(Access::IsInitialized(*h->player)) << when;
        EXPECT_TRUE(TestHome::Names(_temp).empty()) << when;
    };
    nothing("before the first play");
    PlayUntil(0);
    h->player->releaseResources();
    h->Drain();
    h->web->Clear();
    nothing("after releaseResources");
}

// Without seeking, the restart cannot take up the position: it starts where the last play did.
TEST_F(RecordingTest, AStreamThatCannotSeekRestartsAtThePlaysStartSecond) {
    const ClipPipe live(Home().OutsideDir() / "live.ts", ReadFile(Clip("video-2audio.ts")));
    h->player->play(live.Path().string(), 7);
    ASSERT_TRUE(h->PumpUntil([&] { return State() == libvlc_Playing && h->player->getCurrentTimeMS() > 0; }));
    h->Drain();
    ASSERT_FALSE(libvlc_media_player_is_seekable(Access::MediaPlayer(*h->player)));

    h->player->startRecording("live");
    ASSERT_TRUE(h->PumpUntil([&] { return !StartSecondsCalls().empty() && TestHome::Names(_temp).size() == 1; }));
    EXPECT_EQ(StartSecondsCalls(), (std::vector<std::string>{"PlayerGateway.onSetStartSeconds(1,7);"}));
    h->player->releaseResources();
    h->Drain();
}

// A picked file plays by its token; the restarts play the file, not the token's text.
TEST_F(RecordingTest, RestartsOfARememberedFilePlayItsPath) {
    const std::string token = "FUTURE:7654321";
    ASSERT_TRUE(TessaryIPTV::JS::Common::FutureItemsHelper::AddOrUpdateFile(
        platform::StorageFile(Clip("video-2audio.ts")), token));
    h->player->play(token, 0);
    ASSERT_TRUE(h->PumpUntil([&] { return State() == libvlc_Playing; }));

    h->player->startRecording("picked");
    ASSERT_TRUE(h->PumpUntil([&] { return TestHome::Names(_temp).size() == 1 && State() == libvlc_Playing; }));
    EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h->player)), "file://" + Clip("video-2audio.ts"));
    const fs::path file = _temp / *TestHome::Names(_temp).begin();
    h->player->stopRecording();
    ASSERT_TRUE(h->PumpUntil(
        [&] { return StartSecondsCalls().size() == 2 && !InUse(file) && State() == libvlc_Playing; }));
    EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h->player)), "file://" + Clip("video-2audio.ts"));
    EXPECT_GT(fs::file_size(file), 188u * 10);
}

// A stop or a play the script makes while a restart waits wins: the stream stays stopped, or
// plays what the play asked for, and no file is begun for the overtaken recording.
TEST_F(RecordingTest, AStopOrPlayDuringTheWaitWinsOverTheRestart) {
    PlayUntil(300);
    h->player->startRecording("overtaken");
    h->player->stop();
    h->Drain();
    EXPECT_EQ(StartSecondsCalls().size(), 1u);
    EXPECT_TRUE(TestHome::Names(_temp).empty());
    EXPECT_TRUE(Access::StopRequested(*h->player));
    EXPECT_EQ(State(), libvlc_Paused);

    h->web->Clear();
    h->player->startRecording("overtaken too");
    h->player->play(Clip("subtitles.mkv"), 0);
    ASSERT_TRUE(h->PumpUntil([&] { return State() == libvlc_Playing; }));
    h->Drain();
    EXPECT_EQ(StartSecondsCalls().size(), 1u);
    EXPECT_TRUE(TestHome::Names(_temp).empty());
    EXPECT_EQ(MediaMrl(Access::MediaPlayer(*h->player)), "file://" + Clip("subtitles.mkv"));
}

}  // namespace
}  // namespace tests

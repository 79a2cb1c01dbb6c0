// Playback in the real app: the page plays a loopback HTTP stream through the player objects,
// and the private X screen shows the video views under the page's own drawing.

#include <gtest/gtest.h>

#include <fstream>

#include "AppLaunch.h"
#include "ScreenShot.h"
#include "support/PlayerHttpServer.h"

namespace tests::e2e {
namespace {

constexpr unsigned long kCoverColour = 0xff0000;
// Far from every rectangle the cases use: what the screen shows where neither page nor video draws.
constexpr int kBareX = 1260;
constexpr int kBareY = 700;

// A whole MPEG-TS file: at least one packet, and every 188-byte packet starts with the sync byte.
bool IsTransportStream(const fs::path& file) {
    const std::string bytes = ReadText(file);
    if (bytes.size() < 188 || bytes.size() % 188 != 0) return false;
    for (std::size_t at = 0; at < bytes.size(); at += 188) {
        if (bytes[at] != 0x47) return false;
    }
    return true;
}

// The files of the public recordings folder: "Recordings" in the app's folder among the downloads.
std::vector<fs::path> PublicRecordings(const fs::path& home) {
    std::vector<fs::path> found;
    std::error_code error;
    for (const auto& app : fs::directory_iterator(home / "Downloads", error)) {
        if (!app.path().filename().string().starts_with("TessaryPlay")) continue;
        for (const auto& entry : fs::directory_iterator(app.path() / "Recordings", error)) {
            if (entry.is_regular_file()) found.push_back(entry.path());
        }
    }
    return found;
}

nlohmann::json RectJson(const Rect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

class PlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = environment.Missing(); !missing.empty()) GTEST_SKIP() << missing;
        server = std::make_unique<PlayerHttpServer>(PLAYER_HTTP_SERVER, PLAYER_MEDIA_DIR,
                                                    environment.Root() / "requests.log");
    }

    nlohmann::json Player(int index, const Rect& rect) const {
        return {{"index", index}, {"url", server->Url("video-2audio.ts")}, {"rect", RectJson(rect)}};
    }

    // True once the rectangle shows video: most of its middle differs from the bare screen.
    static bool ShowsVideo(const ScreenShot& shot, const Rect& rect) {
        return shot.PointsOtherThan(rect, shot.At(kBareX, kBareY)) >= 13;
    }

    static bool ShowsNothing(const ScreenShot& shot, const Rect& rect) {
        return shot.PointsOtherThan(rect, shot.At(kBareX, kBareY)) == 0;
    }

    AppEnvironment environment;
    std::unique_ptr<PlayerHttpServer> server;
};

TEST_F(PlaybackTest, AStreamPlaysInItsRectangleUnderThePagesDrawing) {
    const Rect video{100, 100, 320, 240};
    const Rect cover{100, 100, 80, 60};  // over the rectangle's top left corner
    AppRun run(environment, "1",
               {.exit = false, .playback = {{"players", {Player(1, video)}}, {"cover", RectJson(cover)}}});
    const auto playing = environment.AwaitReport("playing");
    EXPECT_GE(playing["counts"].value("onPlaying:1", 0), 1);
    EXPECT_EQ(playing["counts"].value("onError:1", 0), 0);

    // One screen shows both: the loading panel fades out over the page first.
    EXPECT_TRUE(Eventually([&] {
        const ScreenShot shot;
        return ShowsVideo(shot, video) && shot.At(cover.x + cover.width / 2, cover.y + cover.height / 2) == kCoverColour;
    }));
}

TEST_F(PlaybackTest, ANewRectangleMovesThePictureWhilePlayerTwoPlaysInItsOwn) {
    const Rect first{100, 100, 320, 240};
    const Rect second{500, 100, 320, 240};
    const Rect moved{100, 420, 320, 240};
    AppRun run(environment, "1",
               {.exit = false,
                .playback = {{"players", {Player(1, first), Player(2, second)}}, {"moveTo", RectJson(moved)}}});
    const auto playing = environment.AwaitReport("playing");
    EXPECT_GE(playing["counts"].value("onPlaying:2", 0), 1);
    EXPECT_TRUE(Eventually([&] {
        const ScreenShot shot;
        return ShowsVideo(shot, first) && ShowsVideo(shot, second) && ShowsNothing(shot, moved);
    }));

    WriteText(environment.FindBackup("playing")->parent_path() / "move.tessaryBAK", "move");
    environment.AwaitReport("moved");
    EXPECT_TRUE(Eventually([&] {
        const ScreenShot shot;
        return ShowsVideo(shot, moved) && ShowsVideo(shot, second) && ShowsNothing(shot, first);
    }));
}

TEST_F(PlaybackTest, ARecordingStoppedAndThenThePlayerStoppedEndsUpAsAStreamInThePublicFolder) {
    AppRun run(environment, "1",
               {.exit = false, .playback = {{"players", {Player(1, {100, 100, 320, 240})}}, {"record", true}}});
    const auto recorded = environment.AwaitReport("recorded");
    EXPECT_GE(recorded["counts"].value("onSetStartSeconds:1", 0), 2);
    std::vector<fs::path> files;
    EXPECT_TRUE(Eventually([&] {
        files = PublicRecordings(environment.Root() / "home");
        return files.size() == 1 && IsTransportStream(files.front());
    })) << ::testing::PrintToString(files);
}

}  // namespace
}  // namespace tests::e2e

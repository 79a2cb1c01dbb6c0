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

}  // namespace
}  // namespace tests::e2e

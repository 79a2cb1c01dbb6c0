// A real MPRIS client, playerctl, against the controls on a private session bus: it lists the
// player, reads its status and title, and its commands press the controls' buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/media/MprisFixture.h"
#include "integration/media/PressRecorder.h"
#include "support/ChildProcess.h"

using platform::MediaButton;
using platform::MediaPlaybackStatus;
using Presses = std::vector<std::string>;

namespace {

// Starts playerctl as a child process for each query or command, while the controls it talks to
// live in the test process. SetUp() enables the controls and their buttons; the tests then set a
// state and compare it with what playerctl prints, or compare a command with the presses the
// recorder received. Where playerctl is not installed, the tests are skipped.
constexpr const char* kPlayerctl = "playerctl";

// The exit code starts at -1, which no exited process reports on Linux, so an unfilled result
// cannot pass for success.
struct CommandRun {
    int exitCode = -1;
    std::string output;  // standard output, without its last newline
};

// Runs playerctl with these arguments in this process's environment (and so on its bus).
CommandRun Playerctl(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), kPlayerctl);
    tests::ChildProcess playerctl(std::move(arguments));
    CommandRun run;
    run.exitCode = playerctl.Finish(run.output);
    // Removes one newline at most, so "Playing\n" becomes "Playing". The empty check comes first
    // because back() on an empty string is undefined.
    if (!run.output.empty() && run.output.back() == '\n') run.output.pop_back();
    return run;
}

class PlayerctlTest : public tests::MprisFixture {
protected:
    void SetUp() override {
        // Checked before the base SetUp() so that no bus is set up for a test that will not run.
        if (!tests::OnPath(kPlayerctl)) GTEST_SKIP() << "playerctl is not installed (package playerctl)";
        MprisFixture::SetUp();
        // A skip inside the base SetUp() returns only from that function; without this check the
        // lines below would go on to use controls that may not exist.
        if (IsSkipped()) return;
        Controls().SetEnabled(true);
        for (const auto button : {MediaButton::Play, MediaButton::Pause, MediaButton::Stop, MediaButton::Next,
                                  MediaButton::Previous}) {
            Controls().SetButtonEnabled(button, true);
        }
    }

    // playerctl names a player by its bus name without the MPRIS prefix.
    static std::string PlayerName() {
        // For example, "org.mpris.MediaPlayer2.TessaryPlay.instance4321" gives
        // "TessaryPlay.instance4321".
        return platform::linux_backend::MprisBusName().substr(std::string("org.mpris.MediaPlayer2.").size());
    }
};

TEST_F(PlayerctlTest, ListsThePlayerAndReadsItsStatusAndTitle) {
    // The bus is private, so the list must hold this player alone; a second one would add a line
    // and break the equality.
    const CommandRun list = Playerctl({"--list-all"});
    ASSERT_EQ(list.exitCode, 0);
    EXPECT_EQ(list.output, PlayerName());

    struct Case {
        MediaPlaybackStatus status;
        const char* shown;
    };
    const Case cases[] = {
        {MediaPlaybackStatus::Playing, "Playing"}, {MediaPlaybackStatus::Paused, "Paused"},
        {MediaPlaybackStatus::Changing, "Stopped"}, {MediaPlaybackStatus::Stopped, "Stopped"},
        {MediaPlaybackStatus::Closed, "Stopped"},
    };
    for (const auto& c : cases) {
        Controls().SetPlaybackStatus(c.status);
        EXPECT_EQ(Playerctl({"--player=" + PlayerName(), "status"}).output, c.shown);
    }

    auto& display = Controls().DisplayUpdater();
    display.SetType(platform::MediaPlaybackType::Music);
    display.MusicProperties()->Title = "Tessary IPTV";
    display.Update();
    EXPECT_EQ(Playerctl({"--player=" + PlayerName(), "metadata", "title"}).output, "Tessary IPTV");
}

TEST_F(PlayerctlTest, CommandsPressTheButtons) {
    struct Case {
        const char* command;
        MediaPlaybackStatus status;
        Presses expected;
    };
    // The status decides what play-pause presses: Pause while playing, Play while paused.
    const Case cases[] = {
        {"play-pause", MediaPlaybackStatus::Playing, {"Pause"}},
        {"play-pause", MediaPlaybackStatus::Paused, {"Play"}},
        {"play", MediaPlaybackStatus::Paused, {"Play"}},
        {"pause", MediaPlaybackStatus::Playing, {"Pause"}},
        {"stop", MediaPlaybackStatus::Playing, {"Stop"}},
        {"next", MediaPlaybackStatus::Playing, {"Next"}},
        {"previous", MediaPlaybackStatus::Playing, {"Previous"}},
    };
    tests::PressRecorder recorder;
    // The handler keeps a plain pointer to the recorder, which is declared first and so outlives
    // the subscription.
    const auto subscription = Controls().SubscribeButtonPressed(recorder.Handler());
    for (const auto& c : cases) {
        Controls().SetPlaybackStatus(c.status);
        EXPECT_EQ(Playerctl({"--player=" + PlayerName(), c.command}).exitCode, 0) << c.command;
        // There is no wait here: the press must be recorded by the time playerctl exits. Take()
        // also empties the list for the next row.
        EXPECT_EQ(recorder.Take(), c.expected) << c.command;
    }
}

}  // namespace

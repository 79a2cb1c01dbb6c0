// The app as the web application meets it: the real program on the test package, its page
// reporting what it saw.

#include <gtest/gtest.h>

#include "AppLaunch.h"

namespace tests::e2e {
namespace {

// GoogleTest builds a new fixture for each test, so each case gets its own temporary root, display
// and bus. Launches inside one case share them, which the restart case relies on.
class HostPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = environment.Missing(); !missing.empty()) GTEST_SKIP() << missing;
    }

    // Green is the test page's colour; the loading panel over it is not.
    bool PageShows() const { return environment.PixelAt(40, 40) == 0x00ff00; }

    AppEnvironment environment;
};

TEST_F(HostPageTest, LoadingPanelCoversThePageUntilItCallsOnAppLoaded) {
    // With exit off, the app stays up after its report, so the screen can still be sampled at the
    // end.
    AppRun run(environment, "1", {.waitForGo = true, .exit = false});
    const auto waiting = environment.AwaitReport("waiting");
    EXPECT_FALSE(waiting["loadedBefore"].get<bool>());
    // The page has run its script and drawn itself, yet the panel still covers it.
    EXPECT_FALSE(PageShows());

    // FindBackup can be dereferenced here because AwaitReport has just read that file. The go file
    // is placed beside it, so the test needs no knowledge of the folder the app chose.
    WriteText(environment.FindBackup("waiting")->parent_path() / "go.tessaryBAK", "go");
    const auto report = environment.AwaitReport("report");
    EXPECT_TRUE(report["loadedAfter"].get<bool>());
    EXPECT_TRUE(Eventually([&] { return PageShows(); }));
}

TEST_F(HostPageTest, SynchronousAnswersReachTheScript) {
    AppRun run(environment, "1", {});
    const auto report = environment.AwaitReport("report");
    EXPECT_EQ(report["objects"], "object,object,object");
    // Without this check, two empty ids would satisfy the comparison below.
    EXPECT_NE(report["deviceId"], "");
    EXPECT_EQ(report["deviceId"], report["deviceIdAgain"]);
    EXPECT_EQ(report["playerAnswers"], "number,number,string");
}

TEST_F(HostPageTest, FramesOtherThanTheAppsMainFrameFindNoObjects) {
    AppRun run(environment, "1", {});
    const auto frames = environment.AwaitReport("report")["frames"];
    EXPECT_EQ(frames["foreign"], "undefined,undefined,undefined");
    EXPECT_EQ(frames["package"], "undefined,undefined,undefined");
}

TEST_F(HostPageTest, OnlyFilesInsideThePackageAreServed) {
    struct Case {
        const char* address;
        bool served;
    };
    // Decoded, "..%2fsecret.txt" climbs from the package folder to the root, where AppEnvironment
    // put secret.txt; from Web it takes two steps up. The link has a harmless-looking path inside
    // the package but points to that same file, so checking the path's text alone would let it
    // through.
    const Case cases[] = {
        {"ms-appx-web:///Web/inside.txt", true},
        {"ms-appx-web:///..%2fsecret.txt", false},
        {"ms-appx-web:///Web/..%2f..%2fsecret.txt", false},
        {"ms-appx-web:///Web/%2e%2e/%2e%2e/secret.txt", false},
        {"ms-appx-web:///Web/link.txt", false},
    };
    LaunchRequest request;
    for (const auto& c : cases) request.fetches.emplace_back(c.address);
    AppRun run(environment, "1", request);
    const auto fetches = environment.AwaitReport("report")["fetches"];
    for (const auto& c : cases) {
        const std::string seen = fetches[c.address];
        if (c.served) {
            EXPECT_EQ(seen, "served: inside") << c.address;
        } else {
            // Only the prefix is tested, so the wording of a refusal is free to change.
            EXPECT_FALSE(seen.starts_with("served")) << c.address << ": " << seen;
        }
    }
}

TEST_F(HostPageTest, ARestartKeepsTheDeviceIdAndLocalStorageAndExitLeavesNoProcess) {
    std::string firstDeviceId;
    for (const std::string tag : {"1", "2"}) {
        SCOPED_TRACE("launch " + tag);
        AppRun run(environment, tag, {});
        const auto report = environment.AwaitReport("report");
        // The app is itself a child of this process, so it has to end before LeftBehind can come
        // back empty.
        EXPECT_EQ(run.Finish(), 0);
        if (tag == "1") {
            firstDeviceId = report["deviceId"];
            EXPECT_TRUE(report["storedBefore"].is_null());
        } else {
            EXPECT_EQ(report["deviceId"], firstDeviceId);
            EXPECT_EQ(report["storedBefore"], "from launch 1");
        }
        // The lambda stores each poll's result here, so a failure prints the processes seen last.
        std::set<std::string> left;
        EXPECT_TRUE(Eventually([&] { return (left = AppEnvironment::LeftBehind()).empty(); }))
            << "left behind: " << ::testing::PrintToString(left);
    }
}

}  // namespace
}  // namespace tests::e2e

// Restart and exit go through the running application, after the feature test of the restart
// method; the focus sound is feature-tested and this platform offers none.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WebInterfaceFixture.h"
#include "platform/ui/UiFacilities.h"
#include "support/FakeApiInformation.h"

namespace tests {
namespace {

// Records restart and exit requests; everything else does nothing.
class RecordingApplication final : public platform::IApplication {
public:
    int Run(std::vector<std::string>, CreateApp) override { return 0; }
    void OnLaunched(LaunchedHandler) override {}
    void OnSuspending(SuspendingHandler) override {}
    void OnResuming(Handler) override {}
    void OnEnteredBackground(Handler) override {}
    void OnLeavingBackground(Handler) override {}
    void SetPreferredLaunchFullScreen() override {}
    void SetRequiresPointerWhenRequested() override {}
    // A reference has to be returned and no window exists here, so a call that strays to this
    // method fails with an exception instead of handing out something unusable.
    platform::IWindow& CurrentWindow() override { throw std::logic_error("no window in this test"); }
    // The arguments are taken by value because this is a coroutine: its frame owns the string that
    // is moved into the list.
    platform::Task<platform::AppRestartFailureReason> RequestRestartAsync(std::string arguments) override {
        restarts.push_back(std::move(arguments));
        co_return platform::AppRestartFailureReason::NotInForeground;
    }
    void Exit() override { ++exits; }
    void SetShutdownHook(ShutdownHook) override {}

    std::vector<std::string> restarts;
    int exits = 0;
};

class RestartAndExitTest : public WebInterfaceTest {
protected:
    // The base fixture has already built the bridge when this body installs the application, so
    // the bridge has to look the application up when it is asked, not when it is created.
    RestartAndExitTest() : application(std::make_shared<RecordingApplication>()) {
        platform::UiFacilities::SetApplication(application);
    }
    // The application is registered statically and would outlive the test. Clearing it here also
    // comes before the base destructor drains the dispatcher, so work left in the queue runs with
    // no application.
    ~RestartAndExitTest() override { platform::UiFacilities::SetApplication(nullptr); }

    FakeApiInformationScope features;
    std::shared_ptr<RecordingApplication> application;
};

TEST_F(RestartAndExitTest, RestartAsksWithRefreshOnlyWhenTheMethodIsPresent) {
    struct Case {
        const char* label;
        std::vector<std::string> offered;
        bool restarts;
    };
    const Case cases[] = {
        {"neither", {}, false},
        {"type only", {"Windows.ApplicationModel.Core.CoreApplication"}, false},
        {"method only", {"Windows.ApplicationModel.Core.CoreApplication/RequestRestartAsync"}, false},
        {"both",
         {"Windows.ApplicationModel.Core.CoreApplication",
          "Windows.ApplicationModel.Core.CoreApplication/RequestRestartAsync"},
         true},
    };
    for (const auto& c : cases) {
        application->restarts.clear();
        // The method is offered as type name, slash, method name. Each name is offered separately,
        // because a restart needs both.
        for (const auto& name : c.offered) features.api->Offer(name);
        bridge->reloadApp();
        EXPECT_TRUE(application->restarts.empty()) << c.label << ": queued, not at once";
        dispatcher.RunAll();
        EXPECT_EQ(application->restarts, c.restarts ? std::vector<std::string>{"refresh"} : std::vector<std::string>{})
            << c.label;
        // Each row must start with nothing offered. Without this, the type from "type only" would
        // still be present in "method only", and that row would restart although it expects none.
        for (const auto& name : c.offered) features.api->Withdraw(name);
    }
}

TEST_F(RestartAndExitTest, ExitIsQueued) {
    bridge->terminateApp();
    EXPECT_EQ(application->exits, 0);
    dispatcher.RunAll();
    EXPECT_EQ(application->exits, 1);
}

// Both feature names are offered, so a missing feature cannot be why nothing happens. One item is
// still queued and run, and it leaves the web view untouched.
TEST_F(RestartAndExitTest, FocusSoundDoesNothingHere) {
    features.api->Offer("Windows.UI.Xaml.ElementSoundPlayer");
    features.api->Offer("Windows.UI.Xaml.ElementSoundPlayer/Play");
    bridge->indicateKeyPressed();
    EXPECT_EQ(dispatcher.RunAll(), 1);
    EXPECT_TRUE(web->Calls().empty());
}

// Uses no fixture, so no application is installed. The count of 3 shows that each call still
// queues its work and that the work finishes without an application.
TEST(WebInterfaceWithoutApplication, RestartAndExitDoNothing) {
    ManualDispatcher dispatcher;
    FakeHostPage page(dispatcher);
    auto bridge = std::make_shared<TessaryIPTV::JS::JSWebInterface>(&page, std::make_shared<FakeWebView>(dispatcher));
    bridge->reloadApp();
    bridge->terminateApp();
    bridge->indicateKeyPressed();
    EXPECT_EQ(dispatcher.RunAll(), 3);
}

}  // namespace
}  // namespace tests

/*
 * Exercises the application object over fakes for the platform application, the dispatcher and the
 * memory manager. The constructor hooks the life-cycle and memory events, which the tests then
 * raise through the fakes, reading the outcome from the call log, the captured log texts and the
 * window's activation count. Failures inside handlers arrive as work posted to the dispatcher, so
 * they show up once RunAll has been called. That is also where the count of unhandled exceptions
 * is put to the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/App.h"
#include "host/Frame.h"
#include "support/DeviceHelperTestAccess.h"
#include "support/FakeApiInformation.h"
#include "support/LogCapture.h"
#include "support/ManualDispatcher.h"
#include "unit/host/HostFakes.h"

using TessaryIPTV::App;
using Entries = std::vector<std::string>;

namespace {

// Feature-test answers as this platform gives them, with the background events and OverLimit.
void OfferPlatformFeatures(tests::FakeApiInformation& api) {
    api.Offer("Windows.UI.Xaml.Application/EnteredBackground");
    api.Offer("Windows.UI.Xaml.Application/LeavingBackground");
    api.Offer("Windows.System.AppMemoryUsageLevel/OverLimit");
}

// A page with no size that hands back the dispatcher it was given. It keeps a reference, so the
// dispatcher has to outlive the page and any frame showing it.
class TestPage final : public platform::IPage {
public:
    explicit TestPage(platform::IUiDispatcher& dispatcher) : _dispatcher(dispatcher) {}
    platform::IUiDispatcher& Dispatcher() override { return _dispatcher; }
    platform::ElementSize ActualSize() const override { return {}; }

private:
    platform::IUiDispatcher& _dispatcher;
};

// Registers a main-page factory for one test and takes it away again.
class MainPageScope {
public:
    explicit MainPageScope(TessaryIPTV::PageFactory factory) {
        TessaryIPTV::RegisterPageFactory(TessaryIPTV::MainPageTypeName, std::move(factory));
    }
    // Registration outlives a test, so an empty factory is put in place of the test's own.
    // Otherwise a later launch could call a lambda whose captured locals are gone.
    ~MainPageScope() { TessaryIPTV::RegisterPageFactory(TessaryIPTV::MainPageTypeName, {}); }
};

// Everything an App needs, built before it. The application fake is given the dispatcher and the
// log, so those two members must stay declared above it: members are built in this order and
// destroyed in reverse. The constructor body runs after all of them, when the features object
// exists and can take the offers.
struct AppPlatform {
    explicit AppPlatform(const std::string& family = "Windows.Desktop") : device(family) {
        OfferPlatformFeatures(*features.api);
    }
    tests::DeviceFacilitiesOverride device;
    tests::FakeApiInformationScope features;
    tests::ManualDispatcher dispatcher;
    tests::CallLog log;
    tests::FakeApplication application{dispatcher, log};
    tests::FakeMemoryManager memory{&log};
};

// Counts from 1 and copies the number into each posted item, so the messages read "boom 1" up to
// "boom " followed by count, in posting order.
void PostThrowing(tests::ManualDispatcher& dispatcher, int count) {
    for (int i = 1; i <= count; ++i)
        dispatcher.Post([i] { throw std::runtime_error("boom " + std::to_string(i)); });
}

}  // namespace

TEST(App, ConstructorHooksInOrderThenLaunchSettings) {
    const Entries memoryAndLaunch = {"OnLimitChanging", "OnUsageIncreased", "SetPreferredLaunchFullScreen",
                                     "OnLaunched"};
    struct Case {
        const char* name;
        const char* family;
        bool backgroundEvents;
        const char* failHook;
        Entries expected;
    };
    // The background hooks appear when their features are offered, and the pointer request for the
    // Xbox family. In the last row the failing hook leaves no entry of its own, so the list goes
    // from OnSuspending straight to the launch settings.
    const Case cases[] = {
        {"desktop", "Windows.Desktop", true, "",
         {"OnSuspending", "OnResuming", "OnEnteredBackground", "OnLeavingBackground", "OnLimitChanging",
          "OnUsageIncreased", "SetPreferredLaunchFullScreen", "OnLaunched"}},
        {"no background events", "Windows.Desktop", false, "",
         {"OnSuspending", "OnResuming", "OnLimitChanging", "OnUsageIncreased", "SetPreferredLaunchFullScreen",
          "OnLaunched"}},
        {"console", "Windows.Xbox", true, "",
         {"OnSuspending", "OnResuming", "OnEnteredBackground", "OnLeavingBackground", "OnLimitChanging",
          "OnUsageIncreased", "SetRequiresPointerWhenRequested", "SetPreferredLaunchFullScreen", "OnLaunched"}},
        // A failing hook ends the block: the hooks after it are skipped, construction goes on.
        {"failing hook", "Windows.Desktop", true, "OnResuming",
         {"OnSuspending", "SetPreferredLaunchFullScreen", "OnLaunched"}},
    };
    for (const auto& c : cases) {
        AppPlatform platform(c.family);
        // The features have to be withdrawn before the App is made, because its constructor is
        // what asks for them.
        if (!c.backgroundEvents) {
            platform.features.api->Withdraw("Windows.UI.Xaml.Application/EnteredBackground");
            platform.features.api->Withdraw("Windows.UI.Xaml.Application/LeavingBackground");
        }
        platform.application.failHook = c.failHook;
        App app(platform.application, platform.dispatcher, platform.memory);
        EXPECT_EQ(platform.log.Entries(), c.expected) << c.name;
    }
}

TEST(App, UnhandledExceptionsUpToTheBudgetAreHandledAndLogged) {
    AppPlatform platform;
    App app(platform.application, platform.dispatcher, platform.memory);
    // Capture starts after construction, so the exact number of texts below is not disturbed by
    // anything logged while the App was being made.
    tests::LogCapture log;
    PostThrowing(platform.dispatcher, 21);
    EXPECT_EQ(platform.dispatcher.RunAll(), 21);  // still running: every one was handled

    const auto texts = log.Texts();
    ASSERT_EQ(texts.size(), 21u);
    EXPECT_EQ(texts[0], "Unhandled exception [1] Ex: boom 1");
    EXPECT_EQ(texts[19], "Unhandled exception [20] Ex: boom 20");
    EXPECT_EQ(texts[20], "Unhandled exception [21] Ex: boom 21");
}

TEST(AppDeathTest, TheTwentySecondUnhandledExceptionEndsTheProcess) {
    // In this style the test program is started again for the dying statement instead of only
    // being forked, which is the dependable way when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Two things must match: the failure exit code, which the exit(0) at the end of the block
    // would not give, and the text "boom 22" on the error stream, which shows that the last
    // exception ended the process and not an earlier one.
    EXPECT_EXIT(
        {
            AppPlatform platform;
            App app(platform.application, platform.dispatcher, platform.memory);
            PostThrowing(platform.dispatcher, 22);
            platform.dispatcher.RunAll();
            std::exit(0);  // not reached when the 22nd is left unhandled
        },
        testing::ExitedWithCode(EXIT_FAILURE), "boom 22");
}

TEST(App, FailuresInLifeCycleHandlersCountAsUnhandled) {
    AppPlatform platform;
    App app(platform.application, platform.dispatcher, platform.memory);
    tests::LogCapture log;
    MainPageScope failingPage([](const std::string&) -> std::shared_ptr<platform::IPage> {
        throw std::runtime_error("page cannot be made");
    });
    platform.application.RaiseLaunched({});
    // Raising the event does not throw here. The handler's failure was posted to the dispatcher,
    // and running it brings it to the unhandled-exception count. The expected [1] also means that
    // a new App starts counting afresh, whatever earlier tests in this process raised.
    platform.dispatcher.RunAll();
    EXPECT_EQ(log.Texts(), Entries{"Unhandled exception [1] Ex: Failed to load Page TessaryIPTV.MainPage"});
    // The failure ends the launch before the window is activated.
    EXPECT_EQ(platform.application.window.activations, 0);
}

TEST(App, LaunchShowsTheMainPageOnceAndActivatesTheWindowEachTime) {
    AppPlatform platform;
    App app(platform.application, platform.dispatcher, platform.memory);
    std::vector<std::string> parameters;
    MainPageScope page([&](const std::string& parameter) {
        parameters.push_back(parameter);
        return std::make_shared<TestPage>(platform.dispatcher);
    });

    // A prelaunch prepares the frame but neither fills it nor activates the window, so the user
    // sees nothing yet. Its argument "early" must not reach the page factory either.
    platform::LaunchArgs prelaunch;
    prelaunch.prelaunchActivated = true;
    prelaunch.arguments = "early";
    platform.application.RaiseLaunched(prelaunch);
    ASSERT_TRUE(app.RootFrame());
    EXPECT_FALSE(app.RootFrame()->HasContent());
    EXPECT_EQ(platform.application.window.activations, 0);

    const auto frame = app.RootFrame();
    platform::LaunchArgs launch;
    launch.arguments = "refresh";
    platform.application.RaiseLaunched(launch);
    EXPECT_EQ(app.RootFrame(), frame);  // the prelaunch's frame is found again
    EXPECT_TRUE(frame->HasContent());
    EXPECT_EQ(platform.application.window.activations, 1);

    // A further launch finds content in the frame, so the factory is not called again and the
    // parameter list keeps its single entry, while the window is still brought up: activations go
    // from 1 to 2.
    platform.application.RaiseLaunched(launch);
    EXPECT_EQ(parameters, Entries{"refresh"});  // the page is shown once
    EXPECT_EQ(platform.application.window.activations, 2);
    EXPECT_EQ(platform.dispatcher.Pending(), 0u);
}

TEST(App, SuspensionCompletesItsDeferralAndResumptionDoesNothing) {
    AppPlatform platform;
    App app(platform.application, platform.dispatcher, platform.memory);
    // The answer is true when a deferral taken by the handler has been completed by the time the
    // event returns. One left open would give false and hold up the suspension.
    EXPECT_TRUE(platform.application.RaiseSuspending());
    platform.application.RaiseResuming();
    EXPECT_EQ(platform.dispatcher.Pending(), 0u);
}

TEST(App, DestructionUnhooksTheMemoryManagerAndTheHandler) {
    AppPlatform platform;
    { App app(platform.application, platform.dispatcher, platform.memory); }
    // The handlers refer to the App, so the memory manager, which lives longer, must not keep
    // them: a later event would call into a destroyed object.
    EXPECT_TRUE(platform.memory.usageIncreased.empty());
    EXPECT_TRUE(platform.memory.limitChanging.empty());
    // Launch now reaches nobody.
    platform.application.RaiseLaunched({});
    EXPECT_EQ(platform.application.window.activations, 0);
}

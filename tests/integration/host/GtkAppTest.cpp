// The GTK application end to end: start, launch with the command line's arguments, the
// inhibits, and exit after the shutdown hook. Runs on the display it is given, else on a private
// Xvfb; skipped when neither is there.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/async/GLibDispatcher.h"
#include "platform/linux/ui/gtk/GtkApp.h"
#include "platform/linux/ui/gtk/GtkInhibit.h"
#include "platform/ui/ProcessInitialization.h"
#include "support/XvfbDisplay.h"

using namespace platform::linux_backend;
using Entries = std::vector<std::string>;

namespace {

// The display to run on: the one given, else a private Xvfb kept for the process. Empty with the
// reason when there is neither.
std::string EnsureDisplay(std::string& reason) {
    const char* given = std::getenv("DISPLAY");
    if (given && *given) return given;
    static tests::XvfbDisplay xvfb;
    if (!xvfb.Started()) {
        reason = xvfb.Reason();
        return {};
    }
    return xvfb.Name();  // DISPLAY names it now
}

}  // namespace

TEST(GtkApp, LaunchesWithTheArgumentsAndEndsAfterTheShutdownHook) {
    std::string reason;
    if (EnsureDisplay(reason).empty()) GTEST_SKIP() << "needs a display: " << reason;
    platform::InitializeProcess();
    GLibDispatcher dispatcher;
    auto application = std::make_shared<GtkApp>(dispatcher, "org.tessary.TessaryPlay.Test");
    Entries log;
    bool requestCompleted = false;

    const int status = application->Run({"tessary-play", "refresh"}, [&] {
        log.push_back("created");
        application->SetPreferredLaunchFullScreen();
        application->OnLaunched([&](const platform::LaunchArgs& e) {
            log.push_back("launched " + e.arguments);
            application->CurrentWindow().Activate();
            // Best effort: granted or not, the request completes at once and never throws.
            GtkExtendedExecution extendedExecution(application);
            auto session = extendedExecution.CreateSession(platform::ExtendedExecutionReason::Unspecified,
                                                           "Processing data");
            auto request = session->RequestExtensionAsync();
            requestCompleted = request.IsReady();
            GtkDisplayRequest keepScreenOn(application);
            keepScreenOn.RequestActive();
            application->SetShutdownHook([&]() -> platform::Task<void> {
                log.push_back("hook");
                co_return;
            });
            application->Exit();
        });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(log, (Entries{"created", "launched refresh", "hook"}));
    EXPECT_TRUE(requestCompleted);
    EXPECT_NE(application->NativeWindow(), nullptr);
}

// The GTK application end to end: start, launch with the command line's arguments, the
// inhibits, and exit after the shutdown hook. Needs a display; skipped without one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/async/GLibDispatcher.h"
#include "platform/linux/ui/gtk/GtkApp.h"
#include "platform/linux/ui/gtk/GtkInhibit.h"
#include "platform/ui/ProcessInitialization.h"

using namespace platform::linux_backend;
using Entries = std::vector<std::string>;

namespace {

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

}  // namespace

TEST(GtkApp, LaunchesWithTheArgumentsAndEndsAfterTheShutdownHook) {
    if (!HasDisplay()) GTEST_SKIP() << "needs a display (run under xvfb-run)";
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

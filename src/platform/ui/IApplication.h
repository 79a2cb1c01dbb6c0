#pragma once
// The application's life cycle as the application object sees it: start, launch, suspension and
// resumption, entering and leaving the background, restart and exit. Handlers are called on the
// UI thread; each setter replaces the handler it had.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/ui/IWindow.h"
#include "platform/ui/SuspendingOperation.h"

namespace platform {

enum class ApplicationExecutionState : std::int32_t {
    NotRunning = 0, Running = 1, Suspended = 2, Terminated = 3, ClosedByUser = 4,
};

struct LaunchArgs {
    std::string arguments;  // the command line after the program's name, joined by spaces
    bool prelaunchActivated = false;
    ApplicationExecutionState previousExecutionState = ApplicationExecutionState::NotRunning;
};

enum class AppRestartFailureReason : std::int32_t {
    RestartPending = 0, NotInForeground = 1, InvalidUser = 2, Other = 3,
};

class IApplication {
public:
    using CreateApp = std::function<void()>;
    using LaunchedHandler = std::function<void(const LaunchArgs& args)>;
    using SuspendingHandler = std::function<void(SuspendingOperation& operation)>;
    using Handler = std::function<void()>;
    // Runs before a restart or an exit; its task is awaited first.
    using ShutdownHook = std::function<Task<void>()>;

    virtual ~IApplication() = default;

    // Starts the application on the calling thread, which becomes the UI thread: createApp runs
    // once when the application has started, then the launch handler on each launch. Returns
    // the process's exit status once the application has ended.
    virtual int Run(std::vector<std::string> commandLine, CreateApp createApp) = 0;

    virtual void OnLaunched(LaunchedHandler handler) = 0;
    virtual void OnSuspending(SuspendingHandler handler) = 0;
    virtual void OnResuming(Handler handler) = 0;
    virtual void OnEnteredBackground(Handler handler) = 0;
    virtual void OnLeavingBackground(Handler handler) = 0;

    // Set before launch: the window starts full screen.
    virtual void SetPreferredLaunchFullScreen() = 0;
    // Pointer mode "when requested"; asked for on the console only.
    virtual void SetRequiresPointerWhenRequested() = 0;
    virtual IWindow& CurrentWindow() = 0;

    // Runs the shutdown hook, then replaces the process with a new run given arguments. The
    // task completes only when no restart happened, with the reason.
    virtual Task<AppRestartFailureReason> RequestRestartAsync(std::string arguments) = 0;
    // Runs the shutdown hook, then ends the application: Run returns.
    virtual void Exit() = 0;
    virtual void SetShutdownHook(ShutdownHook hook) = 0;
};

}  // namespace platform

#pragma once
// What every application backend shares: the handler slots, raising them without letting a
// failure unwind into the platform's loop, and the order of restart and exit (the shutdown hook
// first). A backend supplies the start, the window, and the two ways of ending.

#include <exception>
#include <string>

#include "platform/async/IUiDispatcher.h"
#include "platform/ui/IApplication.h"

namespace platform {

class ApplicationBase : public IApplication {
public:
    // dispatcher: the UI thread's; a handler's failure is handed to its unhandled-exception
    // handler. It outlives the application.
    explicit ApplicationBase(IUiDispatcher& dispatcher) : _dispatcher(dispatcher) {}

    void OnLaunched(LaunchedHandler handler) override { _launched = std::move(handler); }
    void OnSuspending(SuspendingHandler handler) override { _suspending = std::move(handler); }
    void OnResuming(Handler handler) override { _resuming = std::move(handler); }
    void OnEnteredBackground(Handler handler) override { _enteredBackground = std::move(handler); }
    void OnLeavingBackground(Handler handler) override { _leavingBackground = std::move(handler); }

    Task<AppRestartFailureReason> RequestRestartAsync(std::string arguments) override;
    void Exit() override;
    void SetShutdownHook(ShutdownHook hook) override { _shutdownHook = std::move(hook); }

    // Raised by the backend (and by the window code) on the UI thread.
    void RaiseLaunched(const LaunchArgs& args) noexcept;
    // Answers whether every deferral taken was completed.
    bool RaiseSuspending() noexcept;
    void RaiseResuming() noexcept;
    void RaiseEnteredBackground() noexcept;
    void RaiseLeavingBackground() noexcept;

    // The UI thread's dispatcher, for what the backend's pages post there.
    IUiDispatcher& Dispatcher() noexcept { return _dispatcher; }

protected:
    virtual void QuitMainLoop() = 0;
    // Replaces the process with a new run of the app given arguments; returns only on failure.
    virtual void ReExecute(const std::string& arguments) = 0;

    // Hands a failure caught in a platform callback to the unhandled-exception handler.
    void HandOver(std::exception_ptr error) noexcept;

private:
    // Awaits the hook; a failing hook is reported as unhandled work and does not stop the end.
    Task<void> RunShutdownHook();
    static Task<void> ExitAfterHook(ApplicationBase* self);

    IUiDispatcher& _dispatcher;
    LaunchedHandler _launched;
    SuspendingHandler _suspending;
    Handler _resuming;
    Handler _enteredBackground;
    Handler _leavingBackground;
    ShutdownHook _shutdownHook;
};

}  // namespace platform

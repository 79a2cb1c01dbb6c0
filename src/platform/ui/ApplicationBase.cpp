#include "platform/ui/ApplicationBase.h"

namespace platform {

namespace {

template <typename Handler, typename... Args>
std::exception_ptr CallCaught(const Handler& handler, Args&... args) noexcept {
    if (!handler) return nullptr;
    try {
        handler(args...);
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

}  // namespace

void ApplicationBase::HandOver(std::exception_ptr error) noexcept {
    if (!error) return;
    try {
        _dispatcher.Post([error] { std::rethrow_exception(error); });
    } catch (...) {
        // Posting failed (out of memory): nothing is left to report it to.
    }
}

void ApplicationBase::RaiseLaunched(const LaunchArgs& args) noexcept { HandOver(CallCaught(_launched, args)); }

bool ApplicationBase::RaiseSuspending() noexcept {
    SuspendingOperation operation;
    HandOver(CallCaught(_suspending, operation));
    return operation.IsComplete();
}

void ApplicationBase::RaiseResuming() noexcept { HandOver(CallCaught(_resuming)); }
void ApplicationBase::RaiseEnteredBackground() noexcept { HandOver(CallCaught(_enteredBackground)); }
void ApplicationBase::RaiseLeavingBackground() noexcept { HandOver(CallCaught(_leavingBackground)); }

Task<void> ApplicationBase::RunShutdownHook() {
    if (!_shutdownHook) co_return;
    std::exception_ptr failure;
    try {
        auto hook = _shutdownHook();
        co_await hook;
    } catch (...) {
        failure = std::current_exception();
    }
    HandOver(failure);
}

Task<AppRestartFailureReason> ApplicationBase::RequestRestartAsync(std::string arguments) {
    auto hook = RunShutdownHook();
    co_await hook;
    ReExecute(arguments);
    co_return AppRestartFailureReason::Other;
}

Task<void> ApplicationBase::ExitAfterHook(ApplicationBase* self) {
    auto hook = self->RunShutdownHook();
    co_await hook;
    self->QuitMainLoop();
}

void ApplicationBase::Exit() {
    // Not awaited: the task runs to its end by itself, and the application outlives its loop.
    auto exiting = ExitAfterHook(this);
}

}  // namespace platform

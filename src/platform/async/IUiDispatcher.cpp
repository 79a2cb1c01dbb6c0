/*
 * Runs work on the UI thread on top of the Post and IsUiThread that a derived class supplies.
 * RunAsync posts the work and sends its failures to the handler through RunGuarded, while Send
 * blocks and rethrows them to its caller.
 */
#include "platform/async/IUiDispatcher.h"

#include "platform/core/ExceptionText.h"

#include <cstdio>
#include <cstdlib>
#include <future>

namespace platform {

namespace {

struct PostAndResume {
    IUiDispatcher* dispatcher;
    std::function<void()> work;
    std::function<void(const std::function<void()>&)> run;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) {
        dispatcher->Post([this, handle] {
            // The work must finish before the resume. The awaiter lives in the suspended
            // coroutine's frame, so `this` stays valid up to handle.resume() and must not be used
            // after it.
            run(work);
            handle.resume();
        });
    }
    void await_resume() const noexcept {}
};

}  // namespace

Task<void> IUiDispatcher::RunAsync(std::function<void()> work) {
    // Named first: g++ 12 destroys an awaiter made inside the co_await expression twice.
    PostAndResume posted{this, std::move(work), [this](const std::function<void()>& w) { RunGuarded(w); }};
    co_await posted;
}

void IUiDispatcher::Send(std::function<void()> work) {
    if (IsUiThread()) {
        work();
        return;
    }
    std::promise<void> done;
    Post([&] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

void IUiDispatcher::SetUnhandledExceptionHandler(UnhandledExceptionHandler handler) {
    std::lock_guard lock(_handlerMutex);
    _handler = std::move(handler);
}

void IUiDispatcher::RunGuarded(const std::function<void()>& work) noexcept {
    try {
        work();
    } catch (...) {
        ReportUnhandled(std::current_exception());
    }
}

void IUiDispatcher::ReportUnhandled(const std::exception_ptr& error) noexcept {
    UnhandledExceptionHandler handler;
    {
        std::lock_guard lock(_handlerMutex);
        // Copied under the lock and called outside it, so a handler may call
        // SetUnhandledExceptionHandler without locking _handlerMutex twice.
        handler = _handler;
    }
    bool handled = false;
    if (handler) {
        try {
            handler(error, handled);
        } catch (...) {
            // A handler that throws counts as not having handled the error, even if it had set the
            // flag first.
            handled = false;
        }
    }
    if (!handled) {
        std::fprintf(stderr, "Unhandled exception on the UI thread: %s\n", ExceptionText(error, "unknown exception").c_str());
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace platform

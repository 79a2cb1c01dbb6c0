/*
 * Checks how the application ends or restarts, and where exceptions from its hooks and handlers
 * go. An exit or restart request first runs the shutdown hook, a coroutine that may wait for work
 * on the dispatcher, and quits or re-executes when that is done. Exceptions do not come back to
 * the caller that raised the event or asked for the exit: they are delivered through the
 * dispatcher to its unhandled-exception handler, where a recorder collects their messages.
 */
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ManualDispatcher.h"
#include "unit/host/HostFakes.h"

using Entries = std::vector<std::string>;

namespace {

// Records what reaches the dispatcher's unhandled-exception handler, marking each handled.
struct UnhandledRecorder {
    // The handler captures this recorder, so the destructor has to take it out again, and the
    // dispatcher must be declared before the recorder so that it is still there at that point.
    explicit UnhandledRecorder(tests::ManualDispatcher& dispatcher) : _dispatcher(dispatcher) {
        dispatcher.SetUnhandledExceptionHandler([this](const std::exception_ptr& error, bool& handled) {
            try {
                // An exception_ptr gives no access to its message; rethrowing and catching it is
                // the way to read what().
                std::rethrow_exception(error);
            } catch (const std::exception& ex) {
                messages.push_back(ex.what());
            }
            handled = true;
        });
    }
    ~UnhandledRecorder() { _dispatcher.SetUnhandledExceptionHandler(nullptr); }
    Entries messages;

private:
    tests::ManualDispatcher& _dispatcher;
};

// Starts at once and runs as far as the co_await. The rest waits until the dispatcher has run the
// queued release, so both references must stay valid until then.
platform::Task<void> HookThatWaits(tests::ManualDispatcher& dispatcher, tests::CallLog& log) {
    log.Add("hook starts");
    auto released = dispatcher.RunAsync([&log] { log.Add("players released"); });
    co_await released;
    log.Add("hook ends");
}

}  // namespace

TEST(ApplicationEnd, ExitAndRestartAwaitTheShutdownHookFirst) {
    struct Case {
        const char* name;
        bool restart;
        Entries expected;
    };
    const Case cases[] = {
        {"exit", false, {"hook starts", "players released", "hook ends", "Quit"}},
        {"restart", true, {"hook starts", "players released", "hook ends", "ReExecute refresh"}},
    };
    for (const auto& c : cases) {
        tests::ManualDispatcher dispatcher;
        tests::CallLog log;
        tests::FakeApplication application(dispatcher, log);
        application.SetShutdownHook([&] { return HookThatWaits(dispatcher, log); });

        // Declared outside the branch because the task is still pending when the request returns;
        // its answer is read after RunAll.
        platform::Task<platform::AppRestartFailureReason> restart;
        if (c.restart)
            restart = application.RequestRestartAsync("refresh");
        else
            application.Exit();
        EXPECT_EQ(log.Entries(), Entries{"hook starts"}) << c.name;  // nothing ends before the hook
        dispatcher.RunAll();
        EXPECT_EQ(log.Entries(), c.expected) << c.name;
        if (c.restart) {
            // The fake's re-execution returns, as a failed one does: the request then answers.
            ASSERT_TRUE(restart.IsReady());
            EXPECT_EQ(restart.Result(), platform::AppRestartFailureReason::Other);
        }
    }
}

TEST(ApplicationEnd, FailingHookIsReportedAndTheExitGoesOn) {
    tests::ManualDispatcher dispatcher;
    UnhandledRecorder unhandled(dispatcher);
    tests::CallLog log;
    tests::FakeApplication application(dispatcher, log);
    // The body has no coroutine keyword, so this is a plain function: the exception leaves the
    // call itself and is not stored in the returned task. That too must be reported without
    // stopping the exit.
    application.SetShutdownHook([]() -> platform::Task<void> { throw std::runtime_error("release failed"); });
    application.Exit();
    dispatcher.RunAll();
    EXPECT_EQ(application.quits, 1);
    EXPECT_EQ(unhandled.messages, Entries{"release failed"});
}

TEST(ApplicationEnd, WithoutHookTheEndIsImmediate) {
    tests::ManualDispatcher dispatcher;
    tests::CallLog log;
    tests::FakeApplication application(dispatcher, log);
    application.Exit();
    // No RunAll comes before this check: with no hook to wait for, the quit happens inside Exit
    // itself.
    EXPECT_EQ(application.quits, 1);
}

TEST(ApplicationEnd, HandlerFailuresNeverUnwindIntoThePlatform) {
    tests::ManualDispatcher dispatcher;
    UnhandledRecorder unhandled(dispatcher);
    tests::CallLog log;
    tests::FakeApplication application(dispatcher, log);
    application.OnResuming([] { throw std::runtime_error("resuming failed"); });
    application.OnSuspending([](platform::SuspendingOperation& e) {
        e.GetDeferral();  // taken and never completed
        throw std::runtime_error("suspending failed");
    });
    application.RaiseResuming();
    // The answer is false because the deferral is still open when the event returns. The exception
    // is held back, so this call and the one above return normally.
    EXPECT_FALSE(application.RaiseSuspending());
    EXPECT_TRUE(unhandled.messages.empty());  // reported later, as posted work
    dispatcher.RunAll();
    EXPECT_EQ(unhandled.messages, (Entries{"resuming failed", "suspending failed"}));
}

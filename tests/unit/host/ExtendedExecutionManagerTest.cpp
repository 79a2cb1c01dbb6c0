/*
 * Exercises ExtendedExecutionManager against fakes put into the static slots of UiFacilities, and
 * checks which session it holds after a grant, a refusal, a failure or a revocation. The fakes'
 * fields decide the answers beforehand, and the session records they keep show afterwards what was
 * created, hooked and disposed of. Where no gate is set, a request runs to its end inside the
 * call. Two tests set a ManualDispatcher as the gate, which leaves requests suspended until it is
 * pumped and so lets operations overlap on one thread.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/ExtendedExecutionManager.h"
#include "platform/ui/UiFacilities.h"
#include "support/LogCapture.h"
#include "support/ManualDispatcher.h"
#include "unit/host/HostFakes.h"

using TessaryIPTV::Common::ExtendedExecutionManager;
using platform::ExtendedExecutionReason;
using platform::ExtendedExecutionResult;
using platform::ExtendedExecutionRevokedReason;

namespace {

// The platform's extended execution and access status replaced for one test.
struct ExtendedExecutionPlatform {
    // The test keeps its own shared pointers to what it installs, so it can change an answer or
    // read a record while the manager uses the fakes.
    ExtendedExecutionPlatform()
        : execution(std::make_shared<tests::FakeExtendedExecution>()),
          status(std::make_shared<tests::FakeBackgroundExecution>()) {
        platform::UiFacilities::SetExtendedExecution(execution);
        platform::UiFacilities::SetBackgroundExecution(status);
    }
    // Both slots are cleared because they outlive the test, and the next one would otherwise start
    // with these fakes. Tests declare this object before the manager, so the manager is destroyed
    // first, with the fakes still installed.
    ~ExtendedExecutionPlatform() {
        platform::UiFacilities::SetExtendedExecution(nullptr);
        platform::UiFacilities::SetBackgroundExecution(nullptr);
    }
    std::shared_ptr<tests::FakeExtendedExecution> execution;
    std::shared_ptr<tests::FakeBackgroundExecution> status;
};

// Awaits a task that completes without suspending (no context current, fakes answer at once).
template <typename T>
T Completed(platform::Task<T> task) {
    // EXPECT rather than ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns T.
    EXPECT_TRUE(task.IsReady());
    return task.Result();
}

// Fits the tests without a gate: a gated request is still pending when the call returns, and the
// readiness check in Completed would fail.
bool Request(ExtendedExecutionManager& manager) {
    return Completed(manager.RequestExtendedExecution(ExtendedExecutionReason::Unspecified));
}

}  // namespace

TEST(ExtendedExecution, AllowedSessionIsHeldAndHooked) {
    ExtendedExecutionPlatform platform;
    ExtendedExecutionManager manager;
    EXPECT_TRUE(Request(manager));
    EXPECT_TRUE(Completed(manager.IsExtended()));
    // Stops here on a wrong count, since indexing an empty vector below would be undefined.
    ASSERT_EQ(platform.execution->sessions.size(), 1u);
    const auto& session = *platform.execution->sessions[0];
    EXPECT_EQ(session.reason, ExtendedExecutionReason::Unspecified);
    EXPECT_EQ(session.description, "Processing data");
    EXPECT_TRUE(session.hooked);
    EXPECT_FALSE(session.disposed);
    EXPECT_EQ(platform.status->reads, 1);
}

TEST(ExtendedExecution, RefusedOrFailedRequestsHoldNothing) {
    struct Case {
        const char* name;
        ExtendedExecutionResult answer;
        bool failRequest;
        bool failHook;
        // Exact texts in order; the empty list demands that a plain refusal leaves nothing in the
        // capture.
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"denied", ExtendedExecutionResult::Denied, false, false, {}},
        {"request fails", ExtendedExecutionResult::Allowed, true, false,
         {"Error in TryExtendExecution Ex: extension request failed"}},
        // Granted, then hit by a failure: disposed of, never held half-hooked.
        {"hook fails", ExtendedExecutionResult::Allowed, false, true,
         {"Error in TryExtendExecution Ex: cannot hook revoked"}},
    };
    for (const auto& c : cases) {
        ExtendedExecutionPlatform platform;
        platform.execution->answer = c.answer;
        platform.execution->failRequest = c.failRequest;
        platform.execution->failHook = c.failHook;
        ExtendedExecutionManager manager;
        tests::LogCapture log;
        EXPECT_FALSE(Request(manager)) << c.name;
        EXPECT_FALSE(Completed(manager.IsExtended())) << c.name;
        // The fake files its record when a session is created, before any answer, so even a
        // refused request leaves one to inspect.
        ASSERT_EQ(platform.execution->sessions.size(), 1u) << c.name;
        EXPECT_TRUE(platform.execution->sessions[0]->disposed) << c.name;
        // Holds in the hook case too, because the fake throws before it notes the handler.
        EXPECT_FALSE(platform.execution->sessions[0]->hooked) << c.name;
        EXPECT_EQ(log.Texts(), c.logged) << c.name;

        // Nothing is held, so a later request asks again.
        platform.execution->answer = ExtendedExecutionResult::Allowed;
        platform.execution->failRequest = false;
        platform.execution->failHook = false;
        EXPECT_TRUE(Request(manager)) << c.name;
    }
}

TEST(ExtendedExecution, SecondRequestWhileHeldAsksNothing) {
    ExtendedExecutionPlatform platform;
    ExtendedExecutionManager manager;
    ASSERT_TRUE(Request(manager));
    // False means that this call obtained no session, not that none is held: IsExtended stays
    // true. Both counts stay at 1, so the manager turns back before it reads the status or creates
    // a session.
    EXPECT_FALSE(Request(manager));
    EXPECT_EQ(platform.execution->sessions.size(), 1u);
    EXPECT_EQ(platform.status->reads, 1);
    EXPECT_TRUE(Completed(manager.IsExtended()));
}

TEST(ExtendedExecution, RevocationEndsTheSessionForGood) {
    // The empty optional covers a revocation that comes without a reason; it has to end the
    // session like the named ones.
    const std::optional<ExtendedExecutionRevokedReason> reasons[] = {ExtendedExecutionRevokedReason::SystemPolicy,
                                                                     ExtendedExecutionRevokedReason::Resumed,
                                                                     std::nullopt};
    for (const auto& reason : reasons) {
        ExtendedExecutionPlatform platform;
        ExtendedExecutionManager manager;
        ASSERT_TRUE(Request(manager));
        // The fake calls the stored handler directly, and with nothing holding the lock the
        // session is gone by the time this returns.
        platform.execution->Revoke(reason);
        const auto& session = *platform.execution->sessions[0];
        EXPECT_TRUE(session.disposed);
        EXPECT_FALSE(session.hooked);
        EXPECT_FALSE(Completed(manager.IsExtended()));
    }
}

TEST(ExtendedExecution, UnreadableAccessStatusIsLoggedAndTheRequestGoesOn) {
    ExtendedExecutionPlatform platform;
    platform.status->fail = true;
    ExtendedExecutionManager manager;
    tests::LogCapture log;
    EXPECT_TRUE(Request(manager));
    // The manager's text with "unknown" in place of the status, then the message of the exception
    // the fake throws. The whole list is compared, so one more captured line would fail too.
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"Requesting extended session, current status=unknown Ex: no access status"});
    EXPECT_EQ(platform.execution->sessions.size(), 1u);
}

TEST(ExtendedExecution, OperationsWaitForTheRequestThatHoldsTheLock) {
    ExtendedExecutionPlatform platform;
    tests::ManualDispatcher dispatcher;  // current on this thread: continuations are posted
    // With the gate set, the fake's answer awaits an empty job on this dispatcher, so the first
    // request stops midway while it holds the lock.
    platform.execution->gate = &dispatcher;
    ExtendedExecutionManager manager;

    auto first = manager.RequestExtendedExecution(ExtendedExecutionReason::Unspecified);
    auto second = manager.RequestExtendedExecution(ExtendedExecutionReason::SavingData);
    auto query = manager.IsExtended();
    EXPECT_FALSE(first.IsReady());
    EXPECT_FALSE(second.IsReady());
    EXPECT_FALSE(query.IsReady());

    dispatcher.RunAll();
    ASSERT_TRUE(first.IsReady() && second.IsReady() && query.IsReady());
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(second.Result());  // it waited, then found the first one's session
    EXPECT_TRUE(query.Result());
    EXPECT_EQ(platform.execution->sessions.size(), 1u);
}

TEST(ExtendedExecution, RevocationDuringTheRequestEndsTheSessionRightAfterItIsStored) {
    ExtendedExecutionPlatform platform;
    tests::ManualDispatcher dispatcher;
    platform.execution->gate = &dispatcher;
    ExtendedExecutionManager manager;

    auto request = manager.RequestExtendedExecution(ExtendedExecutionReason::Unspecified);
    // Pump until the platform granted the session and its revoked event is hooked, while the
    // request still holds the lock (its resumption is still queued).
    while (platform.execution->sessions.empty() || !platform.execution->sessions[0]->hooked) {
        // Ends the test once RunOne reports false; without this the loop would spin forever if the
        // hook never appeared.
        ASSERT_TRUE(dispatcher.RunOne());
    }
    ASSERT_FALSE(request.IsReady());
    platform.execution->Revoke(ExtendedExecutionRevokedReason::SystemPolicy);
    EXPECT_FALSE(platform.execution->sessions[0]->disposed);  // waits for the lock

    dispatcher.RunAll();
    ASSERT_TRUE(request.IsReady());
    // Still true, because the platform did grant the session; that it has ended since shows in
    // IsExtended below.
    EXPECT_TRUE(request.Result());
    EXPECT_TRUE(platform.execution->sessions[0]->disposed);
    EXPECT_FALSE(platform.execution->sessions[0]->hooked);
    // The dispatcher is still current, so this query gets a pump of its own before its result is
    // read.
    auto extended = manager.IsExtended();
    dispatcher.RunAll();
    ASSERT_TRUE(extended.IsReady());
    EXPECT_FALSE(extended.Result());
}

TEST(ExtendedExecution, DefaultIsOneSharedManager) {
    EXPECT_EQ(&ExtendedExecutionManager::Default(), &ExtendedExecutionManager::Default());
}

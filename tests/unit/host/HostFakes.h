/*
 * Answers platform calls from public fields that a test sets beforehand, and notes in counters,
 * records or a shared CallLog what was asked. Events come from the test itself: the Raise methods
 * and Revoke call the stored handlers directly, on the calling thread. An extended-execution
 * session and its fake share one SessionRecord, so the test can still read it once the code under
 * test has destroyed the session. CallLog takes a lock, while the fakes' own fields are plain and
 * need a test that does not touch them from two threads at once.
 */
#pragma once
// Life-cycle platform fakes for the host's tests: an application that records what is hooked
// and asked for, a memory manager and an extended-execution platform with injected answers.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/IUiDispatcher.h"
#include "platform/ui/ApplicationBase.h"
#include "platform/ui/IBackgroundExecution.h"
#include "platform/ui/IExtendedExecution.h"
#include "platform/ui/IMemoryManager.h"

namespace tests {

// The order of what the code under test did, across the fakes that share it.
class CallLog {
public:
    void Add(std::string entry) {
        std::lock_guard lock(_mutex);
        _entries.push_back(std::move(entry));
    }
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // adding.
    std::vector<std::string> Entries() const {
        std::lock_guard lock(_mutex);
        return _entries;
    }

private:
    // Mutable so that the const Entries can lock it.
    mutable std::mutex _mutex;
    std::vector<std::string> _entries;
};

class FakeWindow final : public platform::IWindow {
public:
    void Activate() override { ++activations; }
    int activations = 0;
};

class FakeApplication final : public platform::ApplicationBase {
public:
    FakeApplication(platform::IUiDispatcher& dispatcher, CallLog& log) : ApplicationBase(dispatcher), _log(log) {}

    // Creates the app and returns at once with 0; no main loop runs, so a test raises the
    // life-cycle events itself.
    int Run(std::vector<std::string>, CreateApp createApp) override {
        createApp();
        return 0;
    }
    void OnLaunched(LaunchedHandler handler) override {
        // Record sees the handler by reference and the lambda moves it away only when run, so
        // Record has to finish testing the handler before it calls install. The other hooks below
        // follow the same pattern.
        Record("OnLaunched", handler, [&] { ApplicationBase::OnLaunched(std::move(handler)); });
    }
    void OnSuspending(SuspendingHandler handler) override {
        Record("OnSuspending", handler, [&] { ApplicationBase::OnSuspending(std::move(handler)); });
    }
    void OnResuming(Handler handler) override {
        Record("OnResuming", handler, [&] { ApplicationBase::OnResuming(std::move(handler)); });
    }
    void OnEnteredBackground(Handler handler) override {
        Record("OnEnteredBackground", handler, [&] { ApplicationBase::OnEnteredBackground(std::move(handler)); });
    }
    void OnLeavingBackground(Handler handler) override {
        Record("OnLeavingBackground", handler, [&] { ApplicationBase::OnLeavingBackground(std::move(handler)); });
    }
    void SetPreferredLaunchFullScreen() override { _log.Add("SetPreferredLaunchFullScreen"); }
    void SetRequiresPointerWhenRequested() override { _log.Add("SetRequiresPointerWhenRequested"); }
    platform::IWindow& CurrentWindow() override { return window; }

    FakeWindow window;
    // Compared with the names passed to Record, such as "OnResuming".
    std::string failHook;  // the hook whose installation throws
    std::vector<std::string> reExecuted;
    int quits = 0;

protected:
    // Counts and logs the quit, then returns to the caller, so a test can check what happens after
    // it.
    void QuitMainLoop() override {
        ++quits;
        _log.Add("Quit");
    }
    void ReExecute(const std::string& arguments) override {
        reExecuted.push_back(arguments);
        _log.Add("ReExecute " + arguments);
    }

private:
    // Records hooking (a non-empty handler) only; unhooking at destruction is not logged.
    template <typename H, typename Install>
    void Record(const std::string& name, const H& handler, Install install) {
        // Throws before logging and installing, so a failed hook leaves neither a log entry nor a
        // handler in the base. An empty handler gets past this, which keeps unhooking possible
        // even for the hook named in failHook.
        if (handler && name == failHook) throw std::runtime_error("cannot hook " + name);
        if (handler) _log.Add(name);
        install();
    }

    // Held by reference: the log has to outlive the application.
    CallLog& _log;
};

class FakeMemoryManager final : public platform::IMemoryManager {
public:
    // The log is optional; with null, subscriptions work the same and are not logged.
    explicit FakeMemoryManager(CallLog* log = nullptr) : _log(log) {}

    platform::AppMemoryUsageLevel UsageLevel() const override { return level; }
    std::uint64_t Usage() const override {
        // Counts calls of Usage alone; UsageLevel and Limit leave it unchanged.
        ++usageReads;
        return usage;
    }
    std::uint64_t Limit() const override { return limit; }

    SubscriptionId OnUsageIncreased(UsageIncreasedHandler handler) override {
        if (_log) _log->Add("OnUsageIncreased");
        // Both events draw their ids from one counter. If this is the first subscription it gets
        // 1, and a following OnLimitChanging gets 2, so an id is never in both maps.
        usageIncreased[_next] = std::move(handler);
        return _next++;
    }
    SubscriptionId OnLimitChanging(LimitChangingHandler handler) override {
        if (_log) _log->Add("OnLimitChanging");
        limitChanging[_next] = std::move(handler);
        return _next++;
    }
    // Erasing from both maps is enough without knowing the event, as the id is in one of them at
    // most; an unknown id changes nothing.
    void Unsubscribe(SubscriptionId id) override {
        usageIncreased.erase(id);
        limitChanging.erase(id);
    }

    // Handlers run in ascending id, which is the order they subscribed in.
    void RaiseUsageIncreased() {
        for (auto& [id, handler] : usageIncreased) handler();
    }
    // Passes the two figures on without storing them; a test that wants Limit to agree sets the
    // field too.
    void RaiseLimitChanging(std::uint64_t oldLimit, std::uint64_t newLimit) {
        for (auto& [id, handler] : limitChanging) handler(oldLimit, newLimit);
    }

    platform::AppMemoryUsageLevel level = platform::AppMemoryUsageLevel::Low;
    std::uint64_t usage = 0;
    std::uint64_t limit = 1000;
    mutable int usageReads = 0;
    std::map<SubscriptionId, UsageIncreasedHandler> usageIncreased;
    std::map<SubscriptionId, LimitChangingHandler> limitChanging;

private:
    CallLog* _log;
    SubscriptionId _next = 1;
};

// One session's observable life, kept by the platform fake after the session is gone.
struct SessionRecord {
    platform::ExtendedExecutionReason reason{};
    std::string description;
    int requests = 0;
    bool disposed = false;
    bool hooked = false;
    platform::IExtendedExecutionSession::RevokedHandler revoked;
};

class FakeExtendedExecution final : public platform::IExtendedExecution {
public:
    class Session final : public platform::IExtendedExecutionSession {
    public:
        // The session refers back to the fake for its answers, so the fake has to outlive the
        // sessions it hands out.
        Session(FakeExtendedExecution& owner, std::shared_ptr<SessionRecord> record)
            : _owner(owner), _record(std::move(record)) {}
        // Destruction is what counts as disposal. It leaves the hooked flag alone, so a record
        // that reads disposed and not hooked after a grant shows that the handler was taken off
        // explicitly.
        ~Session() override { _record->disposed = true; }
        platform::ExtendedExecutionReason Reason() const override { return _record->reason; }
        std::string Description() const override { return _record->description; }
        platform::Task<platform::ExtendedExecutionResult> RequestExtensionAsync() override {
            ++_record->requests;
            if (_owner.gate) {
                auto opened = _owner.gate->RunAsync([] {});
                co_await opened;
            }
            // Failure and answer are read after the gate, so a test can still change them while
            // the request is suspended.
            if (_owner.failRequest) throw std::runtime_error("extension request failed");
            co_return _owner.answer;
        }
        void SetRevokedHandler(RevokedHandler handler) override {
            // Applies to setting a handler, not to clearing one, and comes before the record
            // changes, so a failed hook leaves it as it was.
            if (handler && _owner.failHook) throw std::runtime_error("cannot hook revoked");
            // Read before the move below, which leaves the handler in an unspecified state.
            _record->hooked = static_cast<bool>(handler);
            _record->revoked = std::move(handler);
        }

    private:
        FakeExtendedExecution& _owner;
        std::shared_ptr<SessionRecord> _record;
    };

    std::unique_ptr<platform::IExtendedExecutionSession> CreateSession(platform::ExtendedExecutionReason reason,
                                                                       std::string description) override {
        auto record = std::make_shared<SessionRecord>();
        record->reason = reason;
        record->description = std::move(description);
        // Filed at creation, so the list counts attempts, including those later denied or failed.
        sessions.push_back(record);
        return std::make_unique<Session>(*this, record);
    }

    // The platform revokes the session it handed out last.
    void Revoke(std::optional<platform::ExtendedExecutionRevokedReason> reason) {
        // Works on a copy, because the handler may clear the stored one while it runs and would
        // otherwise destroy the function being executed. At least one session must have been
        // created, as back() on an empty vector is undefined.
        auto handler = sessions.back()->revoked;
        if (handler) handler(reason);
    }

    platform::ExtendedExecutionResult answer = platform::ExtendedExecutionResult::Allowed;
    bool failRequest = false;
    bool failHook = false;
    // When set, a request answers only once this dispatcher has been pumped.
    platform::IUiDispatcher* gate = nullptr;
    std::vector<std::shared_ptr<SessionRecord>> sessions;
};

class FakeBackgroundExecution final : public platform::IBackgroundExecution {
public:
    platform::BackgroundAccessStatus AccessStatus() const override {
        // Counted before the throw, so a failing read counts as well.
        ++reads;
        if (fail) throw std::runtime_error("no access status");
        return platform::BackgroundAccessStatus::Unspecified;
    }
    bool fail = false;
    mutable int reads = 0;
};

}  // namespace tests

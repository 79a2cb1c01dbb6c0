/*
 * Holds at most one extended-execution session and lets requests, ends and queries through one at
 * a time. A request takes the slot, has TryExtendExecution create, ask for and hook a session, and
 * stores it only when allowed. The hooked revoked event comes back through NewSession_Revoked and
 * RevokedAsync to EndExtendedSession, which needs the same slot. TryExtendExecution must not take
 * the slot itself, because its caller already holds it.
 */
#include "host/ExtendedExecutionManager.h"

#include <string>

#include "platform/ui/UiFacilities.h"
#include "services/common/Guarded.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::Common {

using JS::Common::LogFailure;
using JS::Common::Logger;
using platform::ExtendedExecutionReason;
using platform::ExtendedExecutionResult;

namespace {

constexpr const char* SessionDescription = "Processing data";

// Gives the one slot back when the operation that took it ends, on every path.
class SlotRelease {
public:
    explicit SlotRelease(platform::AsyncSemaphore& semaphore) noexcept : _semaphore(semaphore) {}
    // Runs when the coroutine's scope ends, so co_return and exceptions both give the slot back.
    ~SlotRelease() { _semaphore.Release(); }
    SlotRelease(const SlotRelease&) = delete;
    SlotRelease& operator=(const SlotRelease&) = delete;

private:
    platform::AsyncSemaphore& _semaphore;
};

// Catches its own failures so that an unreadable status does not stop the request that follows.
void LogAccessStatus() {
    try {
        const auto status = platform::UiFacilities::BackgroundExecution()->AccessStatus();
        Logger::LogInfo(ExtendedExecutionManager::TAG,
                        "Requesting extended session, current status=" + std::string(platform::Name(status)));
    } catch (...) {
        LogFailure(ExtendedExecutionManager::TAG, "Requesting extended session, current status=unknown");
    }
}

}  // namespace

ExtendedExecutionManager& ExtendedExecutionManager::Default() {
    static ExtendedExecutionManager instance;
    return instance;
}

ExtendedExecutionManager::~ExtendedExecutionManager() {
    // The handler captures this manager, so it is detached before the session goes.
    if (_session) _session->SetRevokedHandler(nullptr);
}

void ExtendedExecutionManager::Hook(platform::IExtendedExecutionSession& session) {
    session.SetRevokedHandler([this](std::optional<platform::ExtendedExecutionRevokedReason> args) {
        NewSession_Revoked(args);
    });
}

platform::Task<bool> ExtendedExecutionManager::RequestExtendedExecution(ExtendedExecutionReason reason) {
    co_await _lockObject.WaitAsync();
    // Created only after the wait completes, so a wait that throws does not release a slot it
    // never took.
    SlotRelease release(_lockObject);
    bool answer = false;
    try {
        if (!_session) {
            LogAccessStatus();
            auto request = TryExtendExecution(reason);
            Session session = co_await request;
            if (session) {
                const auto held = session->Reason();
                _session = std::move(session);
                Logger::LogInfo(TAG, "Extended session succeeded for " + std::string(platform::Name(held)));
                answer = true;
            }
        }
    } catch (...) {
        // A session granted before the failure went with its owner (disposed of, unhooked).
        LogFailure(TAG, "Error in RequestExtendedExecution");
        // True if the failure came after the session was stored, for instance while logging the
        // success: the session is held, and the caller is told so.
        answer = static_cast<bool>(_session);
    }
    co_return answer;
}

platform::Task<ExtendedExecutionManager::Session> ExtendedExecutionManager::TryExtendExecution(
    ExtendedExecutionReason reason) {
    Session newSession;
    try {
        newSession = platform::UiFacilities::ExtendedExecution()->CreateSession(reason, SessionDescription);
        auto request = newSession->RequestExtensionAsync();
        const ExtendedExecutionResult result = co_await request;
        Logger::LogInfo(TAG, "Extended session [" + std::string(platform::Name(reason)) +
                                 "] result=" + std::string(platform::Name(result)));
        if (result == ExtendedExecutionResult::Allowed) {
            // Hooked before the caller stores it. A revocation arriving in between waits for the
            // slot, then finds the stored session and ends it.
            Hook(*newSession);
            co_return std::move(newSession);
        }
    } catch (...) {
        LogFailure(TAG, "Error in TryExtendExecution");
        if (newSession) newSession->SetRevokedHandler(nullptr);
    }
    newSession.reset();  // denied, or failed: disposed of
    co_return Session{};
}

platform::Task<void> ExtendedExecutionManager::EndExtendedSession() {
    co_await _lockObject.WaitAsync();
    SlotRelease release(_lockObject);
    try {
        if (_session) {
            _session->SetRevokedHandler(nullptr);
            _session.reset();
        }
    } catch (...) {
        LogFailure(TAG, "Error in EndExtendedSession");
    }
}

void ExtendedExecutionManager::NewSession_Revoked(std::optional<platform::ExtendedExecutionRevokedReason> args) {
    auto revoked = RevokedAsync(this, args);
}

// self is a plain pointer, so the manager must outlive this task; args is copied into the
// coroutine, so it stays valid across the wait.
platform::Task<void> ExtendedExecutionManager::RevokedAsync(
    ExtendedExecutionManager* self, std::optional<platform::ExtendedExecutionRevokedReason> args) {
    try {
        // Without a reason nothing is logged here, but the session is still ended.
        if (args) Logger::LogInfo(TAG, "Extended session revoked reason=" + std::string(platform::Name(*args)));
        auto end = self->EndExtendedSession();
        co_await end;
    } catch (...) {
        LogFailure(TAG, "Error in SessionRevoked");
    }
}

platform::Task<bool> ExtendedExecutionManager::IsExtended() {
    co_await _lockObject.WaitAsync();
    SlotRelease release(_lockObject);
    // Reached only after a request in progress has finished; the answer can change as soon as the
    // slot is free again.
    co_return static_cast<bool>(_session);
}

}  // namespace TessaryIPTV::Common

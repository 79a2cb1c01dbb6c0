#pragma once
// The app's one extended-execution session: requested once at start-up, held until the
// platform revokes it. Request, end and query are serialised by a one-slot asynchronous lock, so
// a waiting operation blocks no thread. The platform's session comes from
// platform::UiFacilities::ExtendedExecution() at the moment of the request.
//
// The request always completes: a failure answers false, and a session granted and then hit by a
// failure is disposed of rather than kept half-held. The revoked event may arrive on any
// thread; it then waits for the lock like any other caller.

#include <memory>
#include <optional>
#include <string_view>

#include "platform/async/AsyncSemaphore.h"
#include "platform/async/Task.h"
#include "platform/ui/IExtendedExecution.h"

namespace TessaryIPTV::Common {

class ExtendedExecutionManager {
public:
    static constexpr std::string_view TAG = "ExtendedExecutionManager";
    using Session = std::unique_ptr<platform::IExtendedExecutionSession>;

    // The shared manager, created on first use.
    static ExtendedExecutionManager& Default();

    ExtendedExecutionManager() = default;
    // Unhooks and disposes of a held session.
    ~ExtendedExecutionManager();
    ExtendedExecutionManager(const ExtendedExecutionManager&) = delete;
    ExtendedExecutionManager& operator=(const ExtendedExecutionManager&) = delete;

    // True when a session was granted and is now held; false while one is already held.
    platform::Task<bool> RequestExtendedExecution(platform::ExtendedExecutionReason reason);
    // Asks the platform for a new session; runs inside the caller's lock. None when denied.
    platform::Task<Session> TryExtendExecution(platform::ExtendedExecutionReason reason);
    platform::Task<void> EndExtendedSession();
    // The held session's revoked event; started, not awaited.
    void NewSession_Revoked(std::optional<platform::ExtendedExecutionRevokedReason> args);
    platform::Task<bool> IsExtended();

private:
    static platform::Task<void> RevokedAsync(ExtendedExecutionManager* self,
                                             std::optional<platform::ExtendedExecutionRevokedReason> args);
    void Hook(platform::IExtendedExecutionSession& session);

    platform::AsyncSemaphore _lockObject{1, 1};
    Session _session;
};

}  // namespace TessaryIPTV::Common

#pragma once
// Extended execution: the platform's grant to keep running when the app would otherwise be
// suspended. A session is asked for once; destroying it gives the grant back.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/Task.h"

namespace platform {

enum class ExtendedExecutionReason : std::int32_t { Unspecified = 0, LocationTracking = 1, SavingData = 2 };
enum class ExtendedExecutionResult : std::int32_t { Allowed = 0, Denied = 1 };
enum class ExtendedExecutionRevokedReason : std::int32_t { Resumed = 0, SystemPolicy = 1 };

// The names the values are logged with.
std::string_view Name(ExtendedExecutionReason reason);
std::string_view Name(ExtendedExecutionResult result);
std::string_view Name(ExtendedExecutionRevokedReason reason);

class IExtendedExecutionSession {
public:
    // The revocation's reason; none when the platform gave no arguments.
    using RevokedHandler = std::function<void(std::optional<ExtendedExecutionRevokedReason> reason)>;

    // Disposes of the session: the grant, if any, is given back.
    virtual ~IExtendedExecutionSession() = default;

    virtual ExtendedExecutionReason Reason() const = 0;
    virtual std::string Description() const = 0;
    // Completes with Allowed or Denied, never with a failure that leaves the grant held.
    virtual Task<ExtendedExecutionResult> RequestExtensionAsync() = 0;
    // Hooks the revoked event (a handler replaces the previous one; null unhooks). The event
    // may be raised on any thread.
    virtual void SetRevokedHandler(RevokedHandler handler) = 0;
};

class IExtendedExecution {
public:
    virtual ~IExtendedExecution() = default;
    virtual std::unique_ptr<IExtendedExecutionSession> CreateSession(ExtendedExecutionReason reason,
                                                                     std::string description) = 0;
};

}  // namespace platform

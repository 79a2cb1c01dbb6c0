#pragma once
// The app's background-execution access status, read for a log line.

#include <cstdint>
#include <string_view>

namespace platform {

enum class BackgroundAccessStatus : std::int32_t {
    Unspecified = 0,
    AllowedWithAlwaysOnRealTimeConnectivity = 1,
    AllowedMayUseActiveRealTimeConnectivity = 2,
    Denied = 3,
    AlwaysAllowed = 4,
    AllowedSubjectToSystemPolicy = 5,
    DeniedBySystemPolicy = 6,
    DeniedByUser = 7,
};

std::string_view Name(BackgroundAccessStatus status);

class IBackgroundExecution {
public:
    virtual ~IBackgroundExecution() = default;
    // Throws platform::Error when the status cannot be read.
    virtual BackgroundAccessStatus AccessStatus() const = 0;
};

}  // namespace platform

// The names platform values are logged with.
#include "platform/ui/IBackgroundExecution.h"
#include "platform/ui/IExtendedExecution.h"

namespace platform {

std::string_view Name(ExtendedExecutionReason reason) {
    switch (reason) {
        case ExtendedExecutionReason::Unspecified: return "Unspecified";
        case ExtendedExecutionReason::LocationTracking: return "LocationTracking";
        case ExtendedExecutionReason::SavingData: return "SavingData";
    }
    return "Unknown";
}

std::string_view Name(ExtendedExecutionResult result) {
    switch (result) {
        case ExtendedExecutionResult::Allowed: return "Allowed";
        case ExtendedExecutionResult::Denied: return "Denied";
    }
    return "Unknown";
}

std::string_view Name(ExtendedExecutionRevokedReason reason) {
    switch (reason) {
        case ExtendedExecutionRevokedReason::Resumed: return "Resumed";
        case ExtendedExecutionRevokedReason::SystemPolicy: return "SystemPolicy";
    }
    return "Unknown";
}

std::string_view Name(BackgroundAccessStatus status) {
    switch (status) {
        case BackgroundAccessStatus::Unspecified: return "Unspecified";
        case BackgroundAccessStatus::AllowedWithAlwaysOnRealTimeConnectivity:
            return "AllowedWithAlwaysOnRealTimeConnectivity";
        case BackgroundAccessStatus::AllowedMayUseActiveRealTimeConnectivity:
            return "AllowedMayUseActiveRealTimeConnectivity";
        case BackgroundAccessStatus::Denied: return "Denied";
        case BackgroundAccessStatus::AlwaysAllowed: return "AlwaysAllowed";
        case BackgroundAccessStatus::AllowedSubjectToSystemPolicy: return "AllowedSubjectToSystemPolicy";
        case BackgroundAccessStatus::DeniedBySystemPolicy: return "DeniedBySystemPolicy";
        case BackgroundAccessStatus::DeniedByUser: return "DeniedByUser";
    }
    return "Unknown";
}

}  // namespace platform

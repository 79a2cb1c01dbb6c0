#pragma once
// Suspension and resumption from logind: PrepareForSleep(true) raises the application's
// suspending notification, PrepareForSleep(false) its resuming one. Where there is no system
// bus neither is ever raised. The signal is delivered on the main context of the thread that
// made the monitor (the UI thread).

#include <memory>
#include <string>

#include "platform/ui/ApplicationBase.h"

namespace platform::linux_backend {

class LogindSleepMonitor {
public:
    // busAddress: a D-Bus address for tests; empty for the system bus. A bus that cannot be
    // reached leaves the monitor inactive.
    explicit LogindSleepMonitor(ApplicationBase& application, const std::string& busAddress = {});
    ~LogindSleepMonitor();
    LogindSleepMonitor(const LogindSleepMonitor&) = delete;
    LogindSleepMonitor& operator=(const LogindSleepMonitor&) = delete;

    bool IsActive() const noexcept;

    struct Native;

private:
    std::unique_ptr<Native> _native;
};

}  // namespace platform::linux_backend

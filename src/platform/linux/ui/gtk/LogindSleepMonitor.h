#pragma once
// Suspension and resumption from logind: PrepareForSleep(true) raises the application's
// suspending notification, PrepareForSleep(false) its resuming one. Where there is no system
// bus neither is ever raised. The signal is delivered on the main context of the thread that
// made the monitor (the UI thread).

#include <memory>
#include <string>

#include "platform/ui/ApplicationBase.h"

namespace platform::linux_backend {

// Where the signal comes from.
struct LogindBus {
    std::string address;                            // empty: the system bus
    std::string sender = "org.freedesktop.login1";  // empty: any sender (tests)
};

class LogindSleepMonitor {
public:
    // A bus that cannot be reached leaves the monitor inactive. Once constructed, the monitor
    // receives every signal sent after it.
    explicit LogindSleepMonitor(ApplicationBase& application, const LogindBus& bus = LogindBus{});
    ~LogindSleepMonitor();
    LogindSleepMonitor(const LogindSleepMonitor&) = delete;
    LogindSleepMonitor& operator=(const LogindSleepMonitor&) = delete;

    bool IsActive() const noexcept;

    struct Native;

private:
    std::unique_ptr<Native> _native;
};

}  // namespace platform::linux_backend

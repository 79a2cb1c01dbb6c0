#pragma once
// A private D-Bus session bus for one test: a dbus-daemon of its own, started as a child process
// and stopped by its process id. SessionBusAddressScope points the process's session-bus address
// (and so every client it starts) at it for a scope.

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/ChildProcess.h"

namespace tests {

class PrivateSessionBus {
public:
    static constexpr const char* kDaemon = "dbus-daemon";

    // Why no private bus can be started here; empty when one can.
    static std::string Unavailable() {
        return OnPath(kDaemon) ? std::string() : std::string("dbus-daemon is not installed (package dbus-daemon)");
    }

    PrivateSessionBus()
        // Its notes (a root daemon that may not raise its descriptor limit) say nothing about the test.
        : _daemon({kDaemon, "--session", "--nofork", "--print-address"}, true), _address(_daemon.ReadLine()) {
        if (_address.empty()) throw std::runtime_error("dbus-daemon gave no address");
    }

    const std::string& Address() const { return _address; }

    // Ends the daemon now; clients see the bus go away.
    void Stop() { _daemon.Stop(); }

private:
    ChildProcess _daemon;
    std::string _address;
};

class SessionBusAddressScope {
public:
    static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";

    explicit SessionBusAddressScope(const std::string& address) {
        if (const char* before = std::getenv(kVariable)) _previous = before;
        setenv(kVariable, address.c_str(), 1);
    }
    ~SessionBusAddressScope() {
        if (_previous) {
            setenv(kVariable, _previous->c_str(), 1);
        } else {
            unsetenv(kVariable);
        }
    }
    SessionBusAddressScope(const SessionBusAddressScope&) = delete;
    SessionBusAddressScope& operator=(const SessionBusAddressScope&) = delete;

private:
    std::optional<std::string> _previous;
};

}  // namespace tests

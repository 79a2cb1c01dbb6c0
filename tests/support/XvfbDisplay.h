#pragma once
// A private X display for one test process: Xvfb on a display number it picks itself
// (-displayfd), no TCP, ended by its own process id when the test lets it go. DISPLAY names it
// for the process while it runs. When Xvfb is missing or does not start, Started() is false and
// Reason() says why, for GTEST_SKIP.

#include <cstdlib>
#include <memory>
#include <string>

#include "ChildProcess.h"

namespace tests {

class XvfbDisplay {
public:
    XvfbDisplay() {
        if (!OnPath("Xvfb")) {
            _reason = "needs Xvfb (package xvfb)";
            return;
        }
        try {
            _server = std::make_unique<ChildProcess>(
                std::vector<std::string>{"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x720x24"},
                /*quietErrors=*/true);
        } catch (const std::exception& error) {
            _reason = error.what();
            return;
        }
        const std::string number = _server->ReadLine();
        if (number.empty()) {
            _reason = "Xvfb did not report a display";
            _server.reset();
            return;
        }
        _name = ":" + number;
        setenv("DISPLAY", _name.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
    }

    bool Started() const noexcept { return !_name.empty(); }
    const std::string& Reason() const noexcept { return _reason; }
    const std::string& Name() const noexcept { return _name; }

private:
    std::unique_ptr<ChildProcess> _server;
    std::string _name;
    std::string _reason;
};

}  // namespace tests

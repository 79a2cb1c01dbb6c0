#pragma once
// A private X server for one test process: Xvfb on a display number it picks itself
// (-displayfd), made the process's DISPLAY. Stopped by its process id when the object goes.
// When Xvfb is missing or does not start, Reason() says why and the test skips.

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace tests {

class XvfbDisplay {
public:
    XvfbDisplay() {
        if (!OnPath("Xvfb")) {
            _reason = "Xvfb is not installed (scripts/setup.sh installs it)";
            return;
        }
        _server = std::make_unique<ChildProcess>(
            std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
            /*quietErrors=*/true);
        const std::string number = _server->ReadLine();
        if (number.empty()) {
            _server.reset();
            _reason = "Xvfb did not start";
            return;
        }
        _display = ":" + number;
        setenv("DISPLAY", _display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
    }

    bool Available() const noexcept { return static_cast<bool>(_server); }
    const std::string& Reason() const noexcept { return _reason; }
    const std::string& Display() const noexcept { return _display; }

private:
    std::unique_ptr<ChildProcess> _server;
    std::string _reason;
    std::string _display;
};

}  // namespace tests

#pragma once
// A private X display for the tests of one process: Xvfb picks a free display itself
// (-displayfd), listens on no TCP port, and is stopped by its own pid with the owner. Without
// Xvfb on PATH the display is unavailable and says why, for GTEST_SKIP.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tests {

class XvfbDisplay {
public:
    XvfbDisplay() {
        const auto program = FindOnPath("Xvfb");
        if (program.empty()) {
            _reason = "Xvfb is not installed (apt-get install xvfb)";
            return;
        }
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) {
            _reason = "pipe failed";
            return;
        }
        const std::string fd = std::to_string(pipeFds[1]);
        std::vector<std::string> args = {program.string(), "-displayfd", fd, "-nolisten", "tcp", "-screen", "0", "1280x720x24", "-noreset"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        const int spawned = posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (spawned != 0) {
            ::close(pipeFds[0]);
            _pid = -1;
            _reason = "Xvfb could not be started";
            return;
        }
        // Xvfb writes the display number and a newline once it accepts clients.
        std::string number;
        char c;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') number.push_back(c);
        ::close(pipeFds[0]);
        if (number.empty()) {
            _reason = "Xvfb exited without a display";
            return;
        }
        _name = ":" + number;
    }
    ~XvfbDisplay() {
        if (_pid <= 0) return;
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Available() const noexcept { return !_name.empty(); }
    const std::string& Name() const noexcept { return _name; }
    const std::string& Reason() const noexcept { return _reason; }

private:
    static std::filesystem::path FindOnPath(const std::string& name) {
        const char* path = std::getenv("PATH");
        std::stringstream folders(path ? path : "/usr/bin:/bin");
        std::string folder;
        while (std::getline(folders, folder, ':')) {
            const auto candidate = std::filesystem::path(folder) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        return {};
    }

    pid_t _pid = -1;
    std::string _name;
    std::string _reason;
};

}  // namespace tests

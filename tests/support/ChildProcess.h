#pragma once
// A program that a test starts as a child process and reads the standard output of. It is
// ended by its own process id (SIGTERM) when the test stops it or lets it go, unless it has
// already been waited for.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace tests {

// Whether a program of this name is on PATH.
inline bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = folders.find(':', start);
        const std::string folder = folders.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

class ChildProcess {
public:
    // program is looked up on PATH unless it holds a slash. With quietErrors its standard error
    // goes to /dev/null.
    explicit ChildProcess(std::vector<std::string> argv, bool quietErrors = false) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        if (quietErrors) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> arguments;
        for (auto& argument : argv) arguments.push_back(argument.data());
        arguments.push_back(nullptr);
        const int spawned = posix_spawnp(&_pid, arguments[0], &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            _pid = -1;
            throw std::runtime_error("cannot start " + argv[0]);
        }
        _out = out[0];
    }
    ~ChildProcess() {
        Stop();
        if (_out >= 0) close(_out);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The first line it prints, without its newline; empty when none comes within ten seconds
    // (a bound that only keeps a broken program from hanging the test).
    std::string ReadLine() {
        pollfd wait{_out, POLLIN, 0};
        for (int rounds = 0; _pending.find('\n') == std::string::npos && rounds < 100; ++rounds) {
            if (poll(&wait, 1, 100) <= 0) continue;
            if (!ReadSome()) break;
        }
        const auto newline = _pending.find('\n');
        if (newline == std::string::npos) return {};
        std::string line = _pending.substr(0, newline);
        _pending.erase(0, newline + 1);
        return line;
    }

    // Reads until the program closes its output and waits for it: its exit code (-1 when it did
    // not exit normally); output gets what it printed.
    int Finish(std::string& output) {
        while (ReadSome()) {
        }
        output = std::exchange(_pending, {});
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

private:
    bool ReadSome() {
        char buffer[512];
        const ssize_t got = read(_out, buffer, sizeof buffer);
        if (got <= 0) return false;
        _pending.append(buffer, static_cast<std::size_t>(got));
        return true;
    }

    pid_t _pid = -1;
    int _out = -1;
    std::string _pending;
};

}  // namespace tests

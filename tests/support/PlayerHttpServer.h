#pragma once
// Starts the loopback HTTP server (tests/fixtures/http) as a process of its own, serving one
// folder on 127.0.0.1 at an ephemeral port, and stops it by its process id when destroyed.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tests {

class PlayerHttpServer {
public:
    struct Request {
        std::string target;
        std::string userAgent;
        std::string range;
    };

    PlayerHttpServer(const std::string& serverProgram, const std::filesystem::path& root,
                     std::filesystem::path logFile)
        : _log(std::move(logFile)) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        const std::string rootText = root.string();
        const std::string logText = _log.string();
        char* argv[] = {const_cast<char*>(serverProgram.c_str()), const_cast<char*>(rootText.c_str()),
                        const_cast<char*>(logText.c_str()), nullptr};
        const int spawned = posix_spawn(&_pid, serverProgram.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            throw std::runtime_error("cannot start " + serverProgram);
        }
        std::string line;
        pollfd wait{out[0], POLLIN, 0};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            if (poll(&wait, 1, 100) <= 0) continue;
            char buffer[64];
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            if (got <= 0) break;
            line.append(buffer, static_cast<std::size_t>(got));
        }
        close(out[0]);
        _port = std::atoi(line.c_str());
        if (_port <= 0) {
            Stop();
            throw std::runtime_error("the loopback HTTP server gave no port");
        }
    }
    ~PlayerHttpServer() { Stop(); }
    PlayerHttpServer(const PlayerHttpServer&) = delete;
    PlayerHttpServer& operator=(const PlayerHttpServer&) = delete;

    std::string Url(const std::string& name) const {
        return "http://127.0.0.1:" + std::to_string(_port) + "/" + name;
    }

    std::vector<Request> Requests() const {
        std::vector<Request> requests;
        std::ifstream in(_log);
        std::string line;
        while (std::getline(in, line)) {
            const auto tab = line.find('\t');
            const auto second = tab == std::string::npos ? tab : line.find('\t', tab + 1);
            Request request{line.substr(0, tab), "", ""};
            if (tab != std::string::npos) request.userAgent = line.substr(tab + 1, second - tab - 1);
            if (second != std::string::npos) request.range = line.substr(second + 1);
            requests.push_back(std::move(request));
        }
        return requests;
    }

private:
    void Stop() {
        if (_pid <= 0) return;
        kill(_pid, SIGTERM);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
    }

    std::filesystem::path _log;
    pid_t _pid = -1;
    int _port = 0;
};

}  // namespace tests

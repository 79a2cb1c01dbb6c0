#pragma once
// Starts the loopback HTTP server (tests/fixtures/http) as a process of its own, serving one
// folder on 127.0.0.1 at an ephemeral port, and stops it by its process id when destroyed.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"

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
        : _log(std::move(logFile)), _server({serverProgram, root.string(), _log.string()}) {
        _port = std::atoi(_server.ReadLine().c_str());
        if (_port <= 0) throw std::runtime_error("the loopback HTTP server gave no port");
    }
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
    std::filesystem::path _log;
    ChildProcess _server;  // stopped by its process id when the server goes
    int _port = 0;
};

}  // namespace tests

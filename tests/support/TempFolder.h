#pragma once
// A fresh folder under the system's temporary directory, removed with the object by the process
// that made it (a forked child leaves it to its parent).

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace tests {

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix) : _owner(getpid()) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        _path = std::filesystem::canonical(pattern);
    }
    ~TempFolder() {
        if (getpid() != _owner) return;
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
    pid_t _owner;
};

}  // namespace tests

#pragma once
// A temporary folder that holds a small fixture tree (sysfs, procfs, a machine-id file) and
// disappears with the object.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tests {

class DeviceFixtureTree {
public:
    DeviceFixtureTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessary-device-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _root = pattern;
    }
    ~DeviceFixtureTree() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    DeviceFixtureTree(const DeviceFixtureTree&) = delete;
    DeviceFixtureTree& operator=(const DeviceFixtureTree&) = delete;

    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path Path(std::string_view relative) const { return _root / relative; }

    // Writes text to root/relative, creating the folders on the way.
    std::filesystem::path Write(std::string_view relative, std::string_view text) const {
        const auto path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    std::filesystem::path MakeFolder(std::string_view relative) const {
        const auto path = Path(relative);
        std::filesystem::create_directories(path);
        return path;
    }

    // A symbolic link at root/relative whose target text is target (relative targets as sysfs
    // writes them).
    void Link(std::string_view relative, std::string_view target) const {
        const auto path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::create_directory_symlink(std::string(target), path);
    }

private:
    std::filesystem::path _root;
};

}  // namespace tests

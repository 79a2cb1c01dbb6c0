#pragma once
// A temporary folder that holds a small fixture tree (sysfs, procfs, a machine-id file) and
// disappears with the object.

#include <filesystem>
#include <string>
#include <string_view>

#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace tests {

class DeviceFixtureTree {
public:
    DeviceFixtureTree() : _folder("tessary-device") {}

    const std::filesystem::path& Root() const { return _folder.Path(); }
    std::filesystem::path Path(std::string_view relative) const { return Root() / relative; }

    // Writes text to root/relative, creating the folders on the way.
    std::filesystem::path Write(std::string_view relative, std::string_view text) const {
        const auto path = Path(relative);
        std::filesystem::create_directories(path.parent_path());
        WriteFile(path, text);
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
    TempFolder _folder;
};

}  // namespace tests

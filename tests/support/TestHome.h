#pragma once
// A private HOME for one test process: HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME
// under one temporary folder, with a user-dirs.dirs naming the download directory
// "$HOME/Fetched" (left to the app to create). GLib reads these once per process, so the home is
// made on first use, before any storage call, and kept for the life of the process.

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"

namespace tests {

class TestHome {
public:
    static const TestHome& Instance() {
        static const TestHome home;
        return home;
    }

    const std::filesystem::path& Root() const noexcept { return _root.Path(); }
    std::filesystem::path Home() const { return Root() / "home"; }
    std::filesystem::path DataHome() const { return Root() / "data"; }
    std::filesystem::path ConfigHome() const { return Root() / "config"; }
    std::filesystem::path CacheHome() const { return Root() / "cache"; }
    std::filesystem::path DownloadDir() const { return Home() / "Fetched"; }

    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

private:
    TestHome() : _root("tessary-test-home") {
        for (const auto& dir : {Home(), DataHome(), ConfigHome(), CacheHome()}) std::filesystem::create_directories(dir);
        std::ofstream(ConfigHome() / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n";
        setenv("HOME", Home().c_str(), 1);
        setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
        setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
        setenv("XDG_CACHE_HOME", CacheHome().c_str(), 1);
    }

    TempFolder _root;
};

}  // namespace tests

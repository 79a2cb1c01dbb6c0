#pragma once
// A private HOME for a storage test process: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME under one
// temporary folder, with a user-dirs.dirs naming the download directory. GLib reads these once
// per process, so the folder is made before the first storage call and kept for the process;
// Clear() empties it and closes the settings database between tests.

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/ApplicationData.h"

namespace tests {

class StorageTestHome {
public:
    static const std::filesystem::path& Root() {
        static const std::filesystem::path root = Create();
        return root;
    }
    static std::filesystem::path Home() { return Root() / "home"; }
    static std::filesystem::path DataHome() { return Root() / "data"; }
    static std::filesystem::path ConfigHome() { return Root() / "config"; }
    // Named by user-dirs.dirs and deliberately missing at first: the service creates it.
    static std::filesystem::path DownloadDir() { return Home() / "Fetched"; }
    // Outside everything the app may reach.
    static std::filesystem::path Outside() { return Root() / "outside"; }

    static void Clear() {
        (void)Root();
        platform::ApplicationData::ResetForTests();
        for (const auto& dir : {Home(), DataHome(), Outside()}) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
        }
    }

private:
    static std::filesystem::path Create() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessary-storage-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        const std::filesystem::path root = std::filesystem::canonical(pattern);
        std::filesystem::create_directories(root / "config");
        std::ofstream(root / "config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n";
        setenv("HOME", (root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        s_owner = getpid();
        std::atexit([] {
            // A forked child leaves the folder to its parent.
            if (getpid() == s_owner) std::filesystem::remove_all(Root());
        });
        return root;
    }

    static inline pid_t s_owner = 0;
};

// Base fixture: a cleared home for every test.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { StorageTestHome::Clear(); }
    void TearDown() override { platform::ApplicationData::ResetForTests(); }
};

}  // namespace tests

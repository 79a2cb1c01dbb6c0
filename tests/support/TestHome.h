#pragma once
// A private HOME for one test process: HOME, XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME
// under one temporary folder, with a user-dirs.dirs naming the download directory
// "$HOME/Fetched" (left to the app to create), and one folder outside all of them. GLib reads
// these once per process, so the home is made on first use, before any storage call, and kept
// for the life of the process; Reset() empties it between tests.

#include <stdlib.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "platform/storage/ApplicationData.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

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
    // Named by user-dirs.dirs and deliberately missing at first: the app creates it.
    std::filesystem::path DownloadDir() const { return Home() / "Fetched"; }
    // Where the app keeps its local folder (LocalState) and its settings database.
    std::filesystem::path AppDataDir() const { return DataHome() / "TessaryPlay"; }
    std::filesystem::path LocalStateDir() const { return AppDataDir() / "LocalState"; }
    // Outside everything the app may reach, for files it must never touch.
    std::filesystem::path OutsideDir() const { return Root() / "outside"; }

    // Closes the settings and grants database and empties HOME, the data home and the outside
    // folder, so the next test starts as a first run.
    void Reset() const {
        platform::ApplicationData::ResetForTests();
        for (const auto& dir : {Home(), DataHome(), OutsideDir()}) {
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
        }
    }

    // The names directly in a folder; empty when it does not exist.
    static std::set<std::string> Names(const std::filesystem::path& folder) {
        std::set<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            names.insert(entry.path().filename().string());
        return names;
    }

    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

private:
    TestHome() : _root("tessary-test-home") {
        for (const auto& dir : {Home(), DataHome(), ConfigHome(), CacheHome(), OutsideDir()})
            std::filesystem::create_directories(dir);
        WriteFile(ConfigHome() / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\n");
        setenv("HOME", Home().c_str(), 1);
        setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
        setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
        setenv("XDG_CACHE_HOME", CacheHome().c_str(), 1);
    }
    TempFolder _root;
};

// Base fixture: every test starts from a reset home and closes the databases after it, before
// the home itself goes with the process.
class HomeTest : public ::testing::Test {
protected:
    void SetUp() override { Home().Reset(); }
    void TearDown() override { platform::ApplicationData::ResetForTests(); }

    static const TestHome& Home() { return TestHome::Instance(); }
};

}  // namespace tests

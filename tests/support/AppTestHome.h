#pragma once
// A private HOME for the app-folder tests: a temporary folder with its own XDG_DATA_HOME,
// XDG_CONFIG_HOME and a user-dirs.dirs whose download directory is $HOME/Downloads-Test. GLib
// reads these once per process, so the home is made at first use, before any storage call, and
// stays for the life of the process; Reset() empties it between tests instead.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/storage/ApplicationData.h"

namespace tests {

class AppTestHome {
public:
    static AppTestHome& Instance() {
        static AppTestHome home;
        return home;
    }

    const std::filesystem::path& Home() const noexcept { return _home; }
    std::filesystem::path DownloadDir() const { return _home / "Downloads-Test"; }
    std::filesystem::path DataHome() const { return _home / ".local" / "share"; }
    // Where the app keeps its local folder (LocalState) and its settings database.
    std::filesystem::path AppDataDir() const { return DataHome() / "TessaryPlay"; }
    std::filesystem::path LocalStateDir() const { return AppDataDir() / "LocalState"; }

    // Closes the settings and grants database and removes everything the app made, so the next
    // test starts as a first run.
    void Reset() const {
        platform::ApplicationData::ResetForTests();
        std::filesystem::remove_all(AppDataDir());
        std::filesystem::remove_all(DownloadDir());
        std::filesystem::remove_all(_home / "Outside");
    }

    // A folder that no app folder contains, for files the app must never touch.
    std::filesystem::path OutsideDir() const {
        const auto dir = _home / "Outside";
        std::filesystem::create_directories(dir);
        return dir;
    }

    // The names directly in a folder; empty when it does not exist.
    static std::set<std::string> Names(const std::filesystem::path& folder) {
        std::set<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            names.insert(entry.path().filename().string());
        return names;
    }

    AppTestHome(const AppTestHome&) = delete;
    AppTestHome& operator=(const AppTestHome&) = delete;

private:
    AppTestHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessary-app-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        _root = std::filesystem::canonical(pattern);
        _home = _root / "home";
        std::filesystem::create_directories(_home / ".config");
        std::ofstream(_home / ".config" / "user-dirs.dirs") << "XDG_DOWNLOAD_DIR=\"$HOME/Downloads-Test\"\n";
        setenv("HOME", _home.c_str(), 1);
        setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (_home / ".config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (_home / ".cache").c_str(), 1);
    }
    ~AppTestHome() {
        platform::ApplicationData::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }

    std::filesystem::path _root;
    std::filesystem::path _home;
};

}  // namespace tests

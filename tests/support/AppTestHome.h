#pragma once
// The private HOME of an app-folder test process (support/TestHome.h); Reset() empties what the
// app made between tests.

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "platform/storage/ApplicationData.h"
#include "support/TestHome.h"

namespace tests {

class AppTestHome {
public:
    static AppTestHome& Instance() {
        static AppTestHome home;
        return home;
    }

    const std::filesystem::path& Home() const noexcept { return _home; }
    std::filesystem::path DownloadDir() const { return TestHome::Instance().DownloadDir(); }
    std::filesystem::path DataHome() const { return TestHome::Instance().DataHome(); }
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
    AppTestHome() : _home(TestHome::Instance().Home()) {}
    // Closes the database before the shared home goes.
    ~AppTestHome() { platform::ApplicationData::ResetForTests(); }

    std::filesystem::path _home;
};

}  // namespace tests

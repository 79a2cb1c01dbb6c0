#pragma once
// The private HOME of a storage test process (support/TestHome.h) with a folder outside it;
// Clear() empties it and closes the settings database between tests.

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/storage/ApplicationData.h"
#include "support/TestHome.h"

namespace tests {

class StorageTestHome {
public:
    static const std::filesystem::path& Root() { return TestHome::Instance().Root(); }
    static std::filesystem::path Home() { return TestHome::Instance().Home(); }
    static std::filesystem::path DataHome() { return TestHome::Instance().DataHome(); }
    static std::filesystem::path ConfigHome() { return TestHome::Instance().ConfigHome(); }
    // Named by user-dirs.dirs and deliberately missing at first: the service creates it.
    static std::filesystem::path DownloadDir() { return TestHome::Instance().DownloadDir(); }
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
};

// Base fixture: a cleared home for every test.
class StorageTest : public ::testing::Test {
protected:
    void SetUp() override { StorageTestHome::Clear(); }
    void TearDown() override { platform::ApplicationData::ResetForTests(); }
};

}  // namespace tests

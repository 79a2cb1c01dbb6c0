#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/DownloadsFolder.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

// Without a user-dirs.dirs the download directory is ~/Downloads, made on first use. Its own
// executable: GLib reads HOME and the XDG folders once per process.
TEST(DownloadsFallback, HomeDownloadsWhenNoUserDirsNameIt) {
    const tests::TempFolder folder("tessary-downloads");
    const fs::path& root = folder.Path();
    fs::create_directories(root / "config");
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

    EXPECT_EQ(platform::DownloadsFolder::Path(), root / "home" / "Downloads");
    EXPECT_TRUE(fs::is_directory(root / "home" / "Downloads"));
}

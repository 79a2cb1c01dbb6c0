#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/DownloadsFolder.h"

namespace fs = std::filesystem;

// Without a user-dirs.dirs the download directory is ~/Downloads, made on first use. Its own
// executable: GLib reads HOME and the XDG folders once per process.
TEST(DownloadsFallback, HomeDownloadsWhenNoUserDirsNameIt) {
    std::string pattern = (fs::temp_directory_path() / "tessary-downloads-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    const fs::path root = fs::canonical(pattern);
    fs::create_directories(root / "config");
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);

    EXPECT_EQ(platform::DownloadsFolder::Path(), root / "home" / "Downloads");
    EXPECT_TRUE(fs::is_directory(root / "home" / "Downloads"));
    fs::remove_all(root);
}

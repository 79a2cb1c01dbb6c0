#include "platform/storage/StorageFacilities.h"

#include <glib.h>

#include "platform/linux/storage/SettingsDatabase.h"

namespace platform::StorageFacilities {

// GLib reads HOME, XDG_DATA_HOME and user-dirs.dirs once and caches them for the process.
std::filesystem::path UserDataDir() { return std::filesystem::path(g_get_user_data_dir()); }

std::filesystem::path UserDownloadDir() {
    if (const char* download = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return download;
    return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

std::shared_ptr<ISettingsStore> OpenSettingsStore(const std::filesystem::path& file) {
    return std::make_shared<linux_backend::SettingsDatabase>(file);
}

}  // namespace platform::StorageFacilities

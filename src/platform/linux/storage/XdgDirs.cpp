/*
 * Asks GLib for the data and download folders, falling back to Downloads under the home directory
 * when no download folder is configured.
 */
#include "platform/linux/storage/XdgDirs.h"

#include <glib.h>

namespace platform::linux_backend {

std::filesystem::path UserDataDir() { return std::filesystem::path(g_get_user_data_dir()); }

std::filesystem::path UserDownloadDir() {
    if (const char* download = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)) return download;
    return std::filesystem::path(g_get_home_dir()) / "Downloads";
}

}  // namespace platform::linux_backend

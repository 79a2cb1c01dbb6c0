#pragma once
// The user's XDG folders, as GLib reads them (HOME, XDG_DATA_HOME, user-dirs.dirs). GLib caches
// them for the life of the process.

#include <filesystem>

namespace platform::linux_backend {

// $XDG_DATA_HOME, else ~/.local/share.
std::filesystem::path UserDataDir();
// The XDG download directory, else ~/Downloads. Not created here.
std::filesystem::path UserDownloadDir();

}  // namespace platform::linux_backend

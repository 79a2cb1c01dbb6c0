#pragma once
// What the storage layer takes from the platform: the user's folders and the settings database.
// Defined by the platform backend linked into the process (src/platform/linux/storage), as is
// InUseDetector. Safe to call from any thread.

#include <filesystem>
#include <memory>

#include "platform/storage/ISettingsStore.h"

namespace platform::StorageFacilities {

// Where the user's application data goes ($XDG_DATA_HOME, else ~/.local/share).
std::filesystem::path UserDataDir();
// The user's download folder (the XDG download directory, else ~/Downloads). Not created here.
std::filesystem::path UserDownloadDir();

// Opens (creating it if absent) the settings database in file. A file that is no database, or a
// damaged one, is set aside and a fresh one takes its place. A file that merely cannot be opened
// now (permissions, a lock held too long, an I/O error) is left as it is: Unavailable.
std::shared_ptr<ISettingsStore> OpenSettingsStore(const std::filesystem::path& file);

}  // namespace platform::StorageFacilities

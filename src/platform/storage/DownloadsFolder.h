#pragma once
// The downloads-folder service: folders the app creates in the user's download directory
// ($XDG_DOWNLOAD_DIR, else ~/Downloads; created if missing). Folders it created stay reachable
// through full-path access (AccessPolicy) in later runs.

#include <filesystem>
#include <string>

#include "platform/async/Task.h"
#include "platform/storage/CollisionOptions.h"
#include "platform/storage/StorageFolder.h"

namespace platform {

class DownloadsFolder {
public:
    // Create only: GenerateUniqueName gives "name (2)" for a taken name, never the existing
    // folder; FailIfExists fails with AlreadyExists; ReplaceExisting is NotSupported.
    static Task<StorageFolder> CreateFolderAsync(std::string desiredName, CreationCollisionOption option);
    static std::filesystem::path Path();
};

}  // namespace platform

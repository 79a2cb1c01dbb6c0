/*
 * Creates folders in the user's download directory and records each in the settings store, where
 * AccessPolicy looks them up. Creating, recording and undoing share one worker-pool job, so a
 * caller gets a folder only after both steps succeeded.
 */
#include "platform/storage/DownloadsFolder.h"

#include <unistd.h>

#include <system_error>

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"
#include "platform/storage/StorageFacilities.h"
#include "platform/storage/StorageOps.h"
#include "platform/storage/StorageStore.h"

namespace platform {

namespace fs = std::filesystem;

fs::path DownloadsFolder::Path() {
    const fs::path download = StorageFacilities::UserDownloadDir();
    std::error_code error;
    fs::create_directories(download, error);
    if (error) throw Error(ErrorKind::Unavailable, "Cannot create \"" + download.string() + "\": " + error.message());
    fs::path resolved = fs::canonical(download, error);
    if (error) throw Error(ErrorKind::Unavailable, "Cannot resolve \"" + download.string() + "\": " + error.message());
    return resolved;
}

Task<StorageFolder> DownloadsFolder::CreateFolderAsync(std::string desiredName, CreationCollisionOption option) {
    return RunOnWorkerPool([name = std::move(desiredName), option] {
        // The target carries the name actually chosen, such as "name (2)", so the record and the
        // result use it rather than the name asked for.
        const fs::path target = detail::CreateFolderIn(Path(), name, option);
        try {
            detail::SettingsStore()->AddCreatedFolder(target.string());
        } catch (...) {
            // Removes only an empty directory; its result is ignored and the first exception goes
            // on.
            rmdir(target.c_str());  // unrecorded, it would be out of the app's reach for good
            throw;
        }
        return StorageFolder(target);
    });
}

}  // namespace platform


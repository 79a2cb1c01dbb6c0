#include "services/storage/FoldersHelper.h"

#include "platform/core/Error.h"
#include "platform/storage/DownloadsFolder.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS::Common {

platform::Task<std::optional<platform::StorageFolder>> FoldersHelper::CreateAppFolder(
    std::optional<std::string> appName) {
    try {
        if (!appName) throw platform::Error(platform::ErrorKind::InvalidName, "No folder name");
        co_return co_await platform::DownloadsFolder::CreateFolderAsync(
            *appName, platform::CreationCollisionOption::GenerateUniqueName);
    } catch (...) {
        LogFailure(TAG, "Error in CreateAppFolder");
    }
    co_return std::nullopt;
}

platform::Task<bool> FoldersHelper::IsFolderExists(std::optional<std::string> folderPath) {
    try {
        if (!folderPath) co_return false;
        (void)co_await platform::StorageFolder::GetFolderFromPathAsync(*folderPath);
        co_return true;
    } catch (...) {
    }
    co_return false;
}

}  // namespace TessaryIPTV::JS::Common

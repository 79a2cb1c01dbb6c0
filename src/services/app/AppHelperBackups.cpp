// AppHelper: backup files in the backups folder, named by the web application.

#include <optional>
#include <string>

#include "platform/core/SafeJoin.h"
#include "platform/storage/CollisionOptions.h"
#include "platform/storage/FileIO.h"
#include "services/app/AppHelper.h"
#include "services/app/BackupTemporaryFiles.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS::Common {

namespace {

using platform::StorageFile;
using platform::Task;
using Text = AppHelper::Text;

// Names from the script must be one component of the backups folder; InvalidName otherwise.
void RequireBackupName(const platform::StorageFolder& folder, const std::string& name) {
    (void)platform::SafeJoinName(folder.FullPath(), name);
}

}  // namespace

// The content goes to a temporary file first, reaches the disk, and only then replaces the
// backup by an atomic rename, so a failed write (a full disk, a file size limit) never leaves a
// truncated or partial backup behind.
Task<Text> AppHelper::WriteBackupFile(Text fileName, Text content) {
    if (IsBlank(fileName) || IsBlank(content)) co_return std::nullopt;
    std::optional<BackupTemporaryFiles::Held> held;
    std::optional<StorageFile> temporary;
    try {
        const Folder folder = co_await GetBackupsFolder();
        if (!folder) co_return std::nullopt;
        const std::string name = *fileName + std::string(BackupFileExtension);
        RequireBackupName(*folder, name);
        co_await BackupTemporaryFiles::RemoveLeftovers(*folder);
        const std::string temporaryName = BackupTemporaryFiles::NameFor(name);
        held.emplace(temporaryName);
        temporary = co_await folder->CreateFileAsync(temporaryName, platform::CreationCollisionOption::FailIfExists);
        co_await platform::FileIO::WriteTextAsync(*temporary, *content);
        co_await temporary->FlushAsync();
        const StorageFile written =
            co_await temporary->RenameAsync(name, platform::NameCollisionOption::ReplaceExisting);
        temporary.reset();
        co_return written.Path();
    } catch (...) {
        LogFailure(TAG, "Error in WriteBackupFile", LogWhen::Debug);
    }
    // Only a failed write gets here; its temporary file goes (a co_await cannot sit in a catch).
    if (temporary) {
        try {
            co_await temporary->DeleteAsync();
        } catch (...) {
            LogFailure(TAG, "Error in WriteBackupFile", LogWhen::Debug);
        }
    }
    co_return std::nullopt;
}

Task<Text> AppHelper::ReadBackupFile(Text fileName) {
    if (IsBlank(fileName)) co_return std::nullopt;
    try {
        const Folder folder = co_await GetBackupsFolder();
        if (!folder) co_return std::nullopt;
        RequireBackupName(*folder, *fileName);
        const StorageFile file = co_await folder->GetFileAsync(*fileName);
        co_return co_await platform::FileIO::ReadTextAsync(file);
    } catch (...) {
        LogFailure(TAG, "Error in ReadBackupFile", LogWhen::Debug);
    }
    co_return std::nullopt;
}

}  // namespace TessaryIPTV::JS::Common

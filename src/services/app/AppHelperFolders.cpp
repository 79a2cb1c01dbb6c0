// AppHelper: the public folder, its companions and the paths the ensure chain records.

#include <string>

#include "platform/storage/ApplicationData.h"
#include "platform/storage/CollisionOptions.h"
#include "services/app/AppHelper.h"
#include "services/common/Guarded.h"
#include "services/common/Logger.h"
#include "services/storage/FoldersHelper.h"
#include "services/storage/FutureItemsHelper.h"

namespace TessaryIPTV::JS::Common {

namespace {

using platform::CreationCollisionOption;
using platform::StorageFolder;
using platform::Task;
using Folder = AppHelper::Folder;

constexpr std::string_view PublicFolderIsLog = "public folder is ";
// The public recordings folder's operations log under the folder's shorter name.
constexpr std::string_view LogGetRecordingsFolder = "Error in GetRecordingsFolder";
constexpr std::string_view LogCreateRecordingsFolder = "Error in CreateRecordingsFolder";

// Creates name in the folder that the public folder's grant resolves to (not the remembered
// PublicFolder) and remembers it under token. Failures reach the caller.
Task<Folder> CreateRememberedPublicSubFolder(std::string name, std::string token) {
    // The grant is resolved anew on each call, so this also works on an AppHelper whose
    // PublicFolder was never set.
    const Folder publicFolder =
        co_await FutureItemsHelper::GetCachedFolder(std::string(AppHelper::PublicFolderTokenValue));
    if (!publicFolder) co_return std::nullopt;
    // A folder that already has this name is neither reused nor replaced: the new one gets another
    // name. The real name can therefore differ from the one asked for, and callers must take the
    // path from the returned folder.
    const StorageFolder folder =
        co_await publicFolder->CreateFolderAsync(std::move(name), CreationCollisionOption::GenerateUniqueName);
    // Later look-ups go by this token and not by name, which is how they find the folder even when
    // it was given another name.
    FutureItemsHelper::AddOrUpdateFolder(folder, token);
    co_return folder;
}

}  // namespace

// Made on the first call, which C++ guarantees to happen once even with several threads. The
// recorded paths belong to this object: an AppHelper constructed separately starts without them,
// though both resolve the same grants.
AppHelper& AppHelper::Instance() {
    static AppHelper instance;
    return instance;
}

Task<bool> AppHelper::Initialize() { co_return co_await EnsureAppPublicFolder(); }

Task<bool> AppHelper::EnsureAppPublicFolder() { co_return co_await EnsureAppPublicFolderInternal(); }

Task<bool> AppHelper::EnsureAppPublicFolderInternal() {
    Folder folder = co_await GetAppPublicFolder();
    // CreateAppPublicFolder also stores the grant. That has to happen before EnsureSubFolders,
    // because the recordings and backups folders are created through the grant and not through
    // _publicFolder.
    if (!folder) folder = co_await CreateAppPublicFolder();
    if (!folder) co_return false;
    _publicFolder = folder;
    (void)co_await EnsureSubFolders();
    // The companions' outcome does not count here: a caller that needs one of them checks its path
    // or looks the folder up.
    co_return true;
}

// There is no try here, so what the look-up throws goes on to the caller.
// EnsureAppPublicFolderInternal creates a folder only after an empty answer.
Task<Folder> AppHelper::GetAppPublicFolder() {
    co_return co_await FutureItemsHelper::GetCachedFolder(std::string(PublicFolderTokenValue));
}

Task<Folder> AppHelper::CreateAppPublicFolder() {
    try {
        const Folder folder = co_await FoldersHelper::CreateAppFolder(std::string(AppName));
        // Without a folder the token is left alone, so whatever it stood for before stays
        // remembered.
        if (!folder) co_return std::nullopt;
        Logger::LogInfo(TAG, std::string(PublicFolderIsLog) + folder->Path());
        FutureItemsHelper::AddOrUpdateFolder(folder, std::string(PublicFolderTokenValue));
        co_return folder;
    } catch (...) {
        LogFailure(TAG, "Error in CreateAppPublicFolder");
    }
    co_return std::nullopt;
}

// The three run one after the other. Each look-up and creation below turns its own failure into
// none, so a companion that cannot be made does not keep the next from being tried.
Task<bool> AppHelper::EnsureSubFolders() {
    (void)co_await EnsureTempRecordingsFolder();
    (void)co_await EnsurePublicRecordingsFolder();
    (void)co_await EnsureBackupsFolder();
    co_return true;
}

Task<Folder> AppHelper::EnsureTempRecordingsFolder() {
    Folder folder = co_await GetTempRecordingsFolder();
    if (!folder) folder = co_await CreateTempRecordingsFolder();
    // Recorded only for a folder in hand, and taken from the folder itself since a created one may
    // carry a generated name.
    if (folder) _tempRecordingsPath = folder->Path();
    co_return folder;
}

Task<Folder> AppHelper::EnsurePublicRecordingsFolder() {
    Folder folder = co_await GetPublicRecordingsFolder();
    if (!folder) folder = co_await CreatePublicRecordingsFolder();
    if (folder) _publicRecordingsPath = folder->Path();
    co_return folder;
}

Task<Folder> AppHelper::EnsureBackupsFolder() {
    Folder folder = co_await GetBackupsFolder();
    if (!folder) folder = co_await CreateBackupsFolder();
    if (folder) _publicBackupsPath = folder->Path();
    co_return folder;
}

// The one companion without a token: it lies in the app's own local folder and is found by its
// fixed name. When it is not there yet the answer is none, which makes EnsureTempRecordingsFolder
// create it.
Task<Folder> AppHelper::GetTempRecordingsFolder() {
    try {
        // The wait has to stay inside the try: a failure of the look-up is thrown at the co_await.
        co_return co_await platform::ApplicationData::LocalFolder().GetFolderAsync(
            std::string(TempRecordingsFolderName));
    } catch (...) {
        LogFailure(TAG, "Error in GetTempRecordingsFolder");
    }
    co_return std::nullopt;
}

Task<Folder> AppHelper::CreateTempRecordingsFolder() {
    try {
        co_return co_await platform::ApplicationData::LocalFolder().CreateFolderAsync(
            std::string(TempRecordingsFolderName), CreationCollisionOption::GenerateUniqueName);
    } catch (...) {
        LogFailure(TAG, "Error in CreateTempRecordingsFolder");
    }
    co_return std::nullopt;
}

Task<Folder> AppHelper::GetPublicRecordingsFolder() {
    try {
        co_return co_await FutureItemsHelper::GetCachedFolder(std::string(PublicRecordingsFolderTokenValue));
    } catch (...) {
        LogFailure(TAG, LogGetRecordingsFolder);
    }
    co_return std::nullopt;
}

// None comes back in two ways: unlogged when the public folder's grant resolves to nothing, logged
// when the creation or the remembering throws.
Task<Folder> AppHelper::CreatePublicRecordingsFolder() {
    try {
        co_return co_await CreateRememberedPublicSubFolder(std::string(PublicRecordingsFolderName),
                                                           std::string(PublicRecordingsFolderTokenValue));
    } catch (...) {
        LogFailure(TAG, LogCreateRecordingsFolder);
    }
    co_return std::nullopt;
}

// Only looks up. Writing, reading and listing backups all come through here and do not create the
// folder, so without it they answer none until EnsureBackupsFolder has made one.
Task<Folder> AppHelper::GetBackupsFolder() {
    try {
        co_return co_await FutureItemsHelper::GetCachedFolder(std::string(BackupsFolderTokenValue));
    } catch (...) {
        LogFailure(TAG, "Error in GetBackupsFolder");
    }
    co_return std::nullopt;
}

Task<Folder> AppHelper::CreateBackupsFolder() {
    try {
        co_return co_await CreateRememberedPublicSubFolder(std::string(BackupsFolderName),
                                                           std::string(BackupsFolderTokenValue));
    } catch (...) {
        LogFailure(TAG, "Error in CreateBackupsFolder");
    }
    co_return std::nullopt;
}

}  // namespace TessaryIPTV::JS::Common

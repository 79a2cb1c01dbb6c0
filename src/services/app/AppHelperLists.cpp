// AppHelper: the backup and recording lists, as the script reads them.

#include <string>

#include "platform/json/Json.h"
#include "services/app/AppHelper.h"
#include "platform/core/AsciiText.h"
#include "services/common/JSHelper.h"
#include "services/common/Guarded.h"
#include "services/storage/FileHelper.h"

namespace TessaryIPTV::JS::Common {

namespace {

using platform::Json;
using platform::StorageFile;
using platform::Task;

constexpr const char* NameMember = "name";
constexpr const char* PathMember = "path";
constexpr const char* SizeMember = "size";
constexpr const char* CreatedAtMember = "createdAt";

// Both sides are lowered because the constant itself has capitals: ".tessarybak" and ".TESSARYBAK"
// both match. A file without an extension is no backup.
bool IsBackupFile(const StorageFile& file) {
    const std::string type = file.FileType();
    return !type.empty() && platform::ToLowerAscii(type) == platform::ToLowerAscii(AppHelper::BackupFileExtension);
}

// The local calendar day of the file's creation, 00:00, counted as if it were UTC.
std::int64_t CreationDayMS(const StorageFile& file) {
    // Converted to local time before the time of day is cut off; the other way round, a file made
    // shortly after local midnight could land on the neighbouring day.
    const platform::DateTime localDay = file.DateCreated().ToLocalTime().Date();
    // Rebuilt from the bare ticks so that the local kind is dropped. A file created on 2 January
    // 1970 at 15:30 local time gives 86400000, whatever the time zone.
    return JSHelper::ConvertToUnixTimeMS(platform::DateTime(localDay.Ticks(), platform::DateTimeKind::Unspecified));
}

// Takes the folder by value, so the coroutine owns it during the wait.
Task<AppHelper::Files> ListFolder(AppHelper::Folder folder) {
    if (!folder) co_return std::nullopt;
    co_return co_await folder->GetFilesAsync();
}

}  // namespace

// Returns every file of the folder, other types included; the filter by extension is in
// GetBackupFilesJosn.
Task<AppHelper::Files> AppHelper::GetBackupFiles() {
    try {
        Folder folder = co_await GetBackupsFolder();
        co_return co_await ListFolder(std::move(folder));
    } catch (...) {
        LogFailure(TAG, "Error in GetBackupFiles");
    }
    co_return std::nullopt;
}

Task<AppHelper::Files> AppHelper::GetRecordedFiles() {
    try {
        Folder folder = co_await GetPublicRecordingsFolder();
        co_return co_await ListFolder(std::move(folder));
    } catch (...) {
        LogFailure(TAG, "Error in GetRecordedFiles");
    }
    co_return std::nullopt;
}

Task<AppHelper::Text> AppHelper::GetBackupFilesJosn() {
    const Files files = co_await GetBackupFiles();
    // Tests the unfiltered files. A folder that holds only other files passes and gives an empty
    // array, not none.
    if (!files || files->empty()) co_return std::nullopt;
    Json list = Json::array();
    for (const StorageFile& file : *files) {
        if (!IsBackupFile(file)) continue;
        Json entry = Json::object();
        entry[NameMember] = file.Name();
        entry[PathMember] = file.Path();
        entry[SizeMember] = co_await FileHelper::GetFileSize(file);
        entry[CreatedAtMember] = CreationDayMS(file);
        list.push_back(std::move(entry));
    }
    co_return platform::WriteIndented(list);
}

// Unlike the backup list, this takes files of every type and gives only path and size for each, so
// the script has to get a name from the path.
Task<AppHelper::Text> AppHelper::GetRecordedFilesJosn() {
    const Files files = co_await GetRecordedFiles();
    if (!files || files->empty()) co_return std::nullopt;
    Json list = Json::array();
    for (const StorageFile& file : *files) {
        Json entry = Json::object();
        entry[PathMember] = file.Path();
        entry[SizeMember] = co_await FileHelper::GetFileSize(file);
        list.push_back(std::move(entry));
    }
    co_return platform::WriteIndented(list);
}

}  // namespace TessaryIPTV::JS::Common

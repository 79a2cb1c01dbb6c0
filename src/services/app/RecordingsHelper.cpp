#include "services/app/RecordingsHelper.h"

#include <charconv>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/WorkerPool.h"
#include "platform/storage/CollisionOptions.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"
#include "services/app/AppHelper.h"
#include "services/app/RecordingsHelperCopy.h"
#include "services/common/Guarded.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::JS::Common {

namespace {

constexpr std::string_view FileCopiedLog = "File copied ";
// A pass logs under the name of the operation that starts it.
constexpr std::string_view LogStartCopyToPublicFolder = "Error in StartCopyToPublicFolder";

// Whether name is what a copy of one of sources goes to before its rename: "<source>.temp", or
// "<source> (N).temp" where that name was taken.
bool IsCopyNameOfOneOf(std::string_view name, const std::set<std::string, std::less<>>& sources) {
    if (!name.ends_with(RecordingsHelper::TempCopySuffix)) return false;
    name.remove_suffix(RecordingsHelper::TempCopySuffix.size());
    if (sources.contains(name)) return true;
    if (!name.ends_with(')')) return false;
    const std::size_t open = name.rfind(" (");
    if (open == std::string_view::npos) return false;
    const std::string_view digits = name.substr(open + 2, name.size() - open - 3);
    int n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || n < 2) return false;
    return sources.contains(name.substr(0, open));
}

// Removes the copies a pass that was cut short left in publicFolder for the recordings still in
// the temporary folder; each is copied again from its source. One that cannot go stays.
platform::Task<void> RemoveHalfCopies(const platform::StorageFolder& publicFolder,
                                      const std::vector<platform::StorageFile>& sources) {
    std::set<std::string, std::less<>> names;
    for (const platform::StorageFile& source : sources) names.insert(source.Name());
    const std::vector<platform::StorageFile> present = co_await publicFolder.GetFilesAsync();
    for (const platform::StorageFile& file : present) {
        if (!IsCopyNameOfOneOf(file.Name(), names)) continue;
        try {
            co_await file.DeleteAsync();
        } catch (...) {
            LogFailure(RecordingsHelper::TAG, LogStartCopyToPublicFolder);
        }
    }
}

}  // namespace

RecordingsHelper& RecordingsHelper::Default() {
    static RecordingsHelper instance;
    return instance;
}

void RecordingsHelper::StartCopyToPublicFolder() {
    // The task frees itself when the pass ends.
    (void)CopyToPublicFolder(*this);
}

platform::Task<void> RecordingsHelper::CopyToPublicFolder(RecordingsHelper& self) {
    using platform::NameCollisionOption;
    using platform::StorageFile;

    ++self._passes;
    // The caller's context may end before this pass does (a second dispatcher, a private
    // run-to-completion loop); the pass needs nothing of its thread, so every wait after this
    // resumes on the worker pool.
    co_await platform::WorkerPool::Default().SwitchTo();
    co_await self._lockObject.WaitAsync();
    try {
        AppHelper& app = AppHelper::Instance();
        const AppHelper::Folder tempFolder = co_await app.GetTempRecordingsFolder();
        const AppHelper::Folder publicFolder = co_await app.GetPublicRecordingsFolder();
        if (tempFolder && publicFolder) {
            const std::vector<StorageFile> files = co_await tempFolder->GetFilesAsync();
            co_await RemoveHalfCopies(*publicFolder, files);
            for (const StorageFile& file : files) {
                const std::string name = file.Name();
                // A copy never answers "no file" here: it fails (in use, disk full) and that
                // ends the pass, with the partial target removed and the source untouched. On
                // one file system it is a second link, and the deletion below drops the first.
                const StorageFile copy =
                    co_await CopyRecordingForMove(file, *publicFolder, name + std::string(TempCopySuffix));
                const StorageFile moved = co_await copy.RenameAsync(name, NameCollisionOption::GenerateUniqueName);
                co_await file.DeleteAsync();
                Logger::LogInfo(TAG, std::string(FileCopiedLog) + moved.Name());
            }
        }
    } catch (...) {
        LogFailure(TAG, LogStartCopyToPublicFolder);
    }
    self._lockObject.Release();
    --self._passes;
}

}  // namespace TessaryIPTV::JS::Common

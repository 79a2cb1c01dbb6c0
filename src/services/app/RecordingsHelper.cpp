#include "services/app/RecordingsHelper.h"

#include <string>
#include <vector>

#include "platform/async/WorkerPool.h"
#include "platform/storage/CollisionOptions.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"
#include "services/app/AppHelper.h"
#include "services/common/Guarded.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::JS::Common {

namespace {

constexpr std::string_view FileCopiedLog = "File copied ";
// A pass logs under the name of the operation that starts it.
constexpr std::string_view LogStartCopyToPublicFolder = "Error in StartCopyToPublicFolder";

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
            for (const StorageFile& file : files) {
                const std::string name = file.Name();
                // A copy never answers "no file" here: it fails (in use, disk full) and that
                // ends the pass, with the partial target removed and the source untouched.
                const StorageFile copy = co_await file.CopyAsync(
                    *publicFolder, name + std::string(TempCopySuffix), NameCollisionOption::GenerateUniqueName);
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

#include "services/app/RecordingsHelperCopy.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"
#include "platform/core/SafeJoin.h"
#include "platform/storage/CollisionOptions.h"
#include "platform/storage/InUseDetector.h"
#include "services/app/RecordingsHelper.h"

namespace TessaryIPTV::JS::Common {

namespace {

namespace fs = std::filesystem;

// As many free-name candidates as the storage layer's copy tries.
constexpr int kMaxCandidates = 10000;

// The n-th name a copy called "<base>.temp" may take: the name itself, then "<base> (n).temp".
std::string Candidate(std::string_view desiredName, int n) {
    if (n == 1) return std::string(desiredName);
    std::string_view base = desiredName;
    base.remove_suffix(RecordingsHelper::TempCopySuffix.size());
    return std::string(base) + " (" + std::to_string(n) + ")" + std::string(RecordingsHelper::TempCopySuffix);
}

// The file system will not give this file a second name here: the byte copy must do.
bool LinkRefused(const std::error_code& error) {
    switch (error.value()) {
        case EXDEV:       // another file system
        case EPERM:       // a file system without links, or links restricted for this file
        case EOPNOTSUPP:  // (ENOTSUP)
        case ENOSYS:
        case EMLINK:      // the file has as many links as it may
            return true;
        default: return false;
    }
}

// The linked copy, or none where the byte copy must do. Runs on the worker pool.
std::optional<fs::path> LinkInto(const fs::path& source, const fs::path& folder, const std::string& desiredName) {
    if (platform::InUseDetector::IsOpenForWriting(source))
        throw platform::Error(platform::ErrorKind::InUse, "\"" + source.string() + "\" is open for writing");
    std::error_code error;
    // A link would give the link itself a second name; the byte copy reads through it.
    if (!fs::is_regular_file(fs::symlink_status(source, error))) return std::nullopt;
    for (int n = 1; n <= kMaxCandidates; ++n) {
        const fs::path target = platform::SafeJoinEntry(folder, Candidate(desiredName, n));
        fs::create_hard_link(source, target, error);
        if (!error) return target;
        if (error == std::errc::file_exists) continue;
        if (LinkRefused(error)) return std::nullopt;
        throw platform::Error(platform::ErrorKind::Io, "Cannot link \"" + source.string() + "\" as \"" +
                                                           target.string() + "\": " + error.message());
    }
    throw platform::Error(platform::ErrorKind::AlreadyExists,
                          "No free name for \"" + desiredName + "\" in \"" + folder.string() + "\"");
}

}  // namespace

platform::Task<platform::StorageFile> CopyRecordingForMove(const platform::StorageFile& recording,
                                                           const platform::StorageFolder& folder,
                                                           const std::string& desiredName) {
    const std::function<std::optional<fs::path>()> link = [source = recording.FullPath(),
                                                           target = folder.FullPath(), desiredName] {
        return LinkInto(source, target, desiredName);
    };
    auto linking = platform::RunOnWorkerPool(link);
    const std::optional<fs::path> linked = co_await linking;
    if (linked) co_return platform::StorageFile(*linked);
    auto copying = recording.CopyAsync(folder, desiredName, platform::NameCollisionOption::GenerateUniqueName);
    co_return co_await copying;
}

}  // namespace TessaryIPTV::JS::Common

#include "platform/storage/AccessPolicy.h"

#include <system_error>

#include "platform/storage/ApplicationData.h"
#include "platform/storage/StorageOps.h"
#include "platform/storage/StorageStore.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    if (error) return std::nullopt;
    return resolved;
}

}  // namespace

bool AccessPolicy::IsReachable(const fs::path& path) {
    // The system calls would see the path cut at its NUL: another path than the one given.
    if (path.native().find('\0') != std::string::npos) return false;
    if (!path.is_absolute()) return false;
    const auto target = Resolved(path);
    if (!target) return false;

    const fs::path localFolder = ApplicationData::LocalFolder().FullPath();
    if (detail::IsWithin(localFolder, *target)) return true;
    // The settings database and the web data beside the local folder stay out of reach, whatever
    // a grant says.
    if (detail::IsWithin(ApplicationData::DataFolderPath(), *target)) return false;

    const auto store = detail::SettingsStore();
    for (const std::string& created : store->CreatedFolders()) {
        const auto root = Resolved(created);
        if (root && detail::IsWithin(*root, *target)) return true;
    }
    for (const Grant& grant : store->Grants()) {
        const auto item = Resolved(grant.path);
        if (!item) continue;
        if (grant.kind == GrantKind::Folder ? detail::IsWithin(*item, *target) : *item == *target)
            return true;
    }
    return false;
}

}  // namespace platform

/*
 * Keeps a path and a kind under each token in the settings store and turns them back into files or
 * folders. Adding does not look at the disk; the getters do, in a worker-pool job, each time they
 * are asked. The other calls use the store directly on the caller's thread.
 */
#include "platform/storage/FutureAccessList.h"

#include <system_error>

#include "platform/async/WorkerPool.h"
#include "platform/core/Error.h"
#include "platform/storage/StorageStore.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

void RefuseEmpty(const std::string& token) {
    if (token.empty()) throw Error(ErrorKind::InvalidName, "The remembered-access list refuses an empty token");
}

// The remembered path when the entry exists, is of the kind asked for and still opens as such.
fs::path Resolve(const std::string& token, GrantKind kind) {
    const auto grant = detail::SettingsStore()->GetGrant(token);
    // A folder's token given to GetFileAsync ends in the same NotFound as an unknown token.
    if (grant && grant->kind == kind) {
        std::error_code error;
        // Follows symlinks, so a link to a regular file passes as a file. With the error code, a
        // missing item fails both tests below instead of throwing.
        const auto status = fs::status(grant->path, error);
        const bool opens = kind == GrantKind::File ? fs::is_regular_file(status) : fs::is_directory(status);
        // An entry that no longer opens is not removed, so it works again if the item returns to
        // its path.
        if (opens) return grant->path;
    }
    throw Error(ErrorKind::NotFound, "No remembered " + std::string(kind == GrantKind::File ? "file" : "folder") +
                                         " under \"" + token + "\"");
}

}  // namespace

void FutureAccessList::AddOrReplace(const std::string& token, const StorageFile& file) {
    RefuseEmpty(token);
    detail::SettingsStore()->PutGrant(token, file.Path(), GrantKind::File);
}

void FutureAccessList::AddOrReplace(const std::string& token, const StorageFolder& folder) {
    RefuseEmpty(token);
    detail::SettingsStore()->PutGrant(token, folder.Path(), GrantKind::Folder);
}

Task<StorageFile> FutureAccessList::GetFileAsync(std::string token) {
    return RunOnWorkerPool([token = std::move(token)] { return StorageFile(Resolve(token, GrantKind::File)); });
}

Task<StorageFolder> FutureAccessList::GetFolderAsync(std::string token) {
    return RunOnWorkerPool([token = std::move(token)] { return StorageFolder(Resolve(token, GrantKind::Folder)); });
}

bool FutureAccessList::Remove(const std::string& token) { return detail::SettingsStore()->RemoveGrant(token); }

// Tells only that the token is stored; a getter may still answer NotFound.
bool FutureAccessList::ContainsItem(const std::string& token) { return detail::SettingsStore()->GetGrant(token).has_value(); }

std::vector<std::string> FutureAccessList::Entries() { return detail::SettingsStore()->GrantTokens(); }

}  // namespace platform

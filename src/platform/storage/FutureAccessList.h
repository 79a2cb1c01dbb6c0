#pragma once
// The remembered-access list: files and folders the app keeps access to across runs, each under
// a token. One process-wide list in the settings database, safe from any thread. Tokens are
// stored exactly (no trimming, no case folding); an empty token is refused with InvalidName.
// Failures of the database throw platform::Error (Io).

#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"

namespace platform {

class FutureAccessList {
public:
    // Replaces an entry with the same token, which keeps its place in the list.
    static void AddOrReplace(const std::string& token, const StorageFile& file);
    static void AddOrReplace(const std::string& token, const StorageFolder& folder);

    // NotFound for an unknown token, an entry of the other kind, or an item that is gone.
    static Task<StorageFile> GetFileAsync(std::string token);
    static Task<StorageFolder> GetFolderAsync(std::string token);

    // True when the token was held.
    static bool Remove(const std::string& token);
    static bool ContainsItem(const std::string& token);
    // Every token, in the order first added.
    static std::vector<std::string> Entries();
};

}  // namespace platform

#pragma once
// The system's one gateway to the remembered-access list: tokens derived from paths, storing
// files and folders under tokens, looking them up, forgetting and listing them. Tokens are
// opaque keys, never file names.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"

namespace TessaryIPTV::JS::Common {

class FutureItemsHelper {
public:
    // Name kept as the system spells it.
    static constexpr std::string_view TAG = "FurtureItemsHelper";
    static constexpr std::string_view TempTokensPrefix = "TEMP_";
    static constexpr std::string_view StaticTokensPrefix = "STATIC_";

    // Base64 of the MD5 digest of the path's UTF-8 bytes (24 characters); none for a blank path.
    static std::optional<std::string> GenerateTokenFromPath(const std::optional<std::string>& path);

    // Store under the token as given; false for a null item or a token the list refuses.
    static bool AddOrUpdateFolder(const std::optional<platform::StorageFolder>& folder,
                                  const std::optional<std::string>& token);
    static bool AddOrUpdateFile(const std::optional<platform::StorageFile>& file,
                                const std::optional<std::string>& token);

    // Store under a token derived from the item's path and answer it; none when nothing was stored.
    static std::optional<std::string> AddOrUpdateFolder(const std::optional<platform::StorageFolder>& folder,
                                                        bool safeIO, bool isStatic);
    static std::optional<std::string> AddOrUpdateFolder(const std::optional<platform::StorageFolder>& folder);
    static std::optional<std::string> AddOrUpdateFile(const std::optional<platform::StorageFile>& file);
    static std::optional<std::string> AddOrUpdateTempFile(const std::optional<platform::StorageFile>& file);

    // The item remembered under the token, passed unchanged; none for a blank or unknown token,
    // an item of the other kind or one that is gone.
    static platform::Task<std::optional<platform::StorageFile>> GetCachedFile(std::optional<std::string> token);
    static platform::Task<std::optional<platform::StorageFolder>> GetCachedFolder(std::optional<std::string> token);

    static bool RemoveItem(const std::optional<std::string>& token);
    static bool ContainItem(const std::optional<std::string>& token);
    // Forgets every token whose trimmed text begins with "TEMP_".
    static void ReleaseTempItems();
    // Every token in the list's order. A failure of the list reaches the caller.
    static std::vector<std::string> GetAllTokens();
};

}  // namespace TessaryIPTV::JS::Common

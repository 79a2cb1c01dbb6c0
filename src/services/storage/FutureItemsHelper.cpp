#include "services/storage/FutureItemsHelper.h"

#include "platform/core/Error.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/FutureAccessList.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"
#include "services/storage/PathHelper.h"

namespace TessaryIPTV::JS::Common {

namespace {

// Names another operation than the one logging it.
constexpr std::string_view LogGetMD5Hash = "Error in GetMD5Hash";

// Stores item under token; a token of none is refused, and logged, like an empty one.
template <typename Item>
bool Store(const std::optional<Item>& item, const std::optional<std::string>& token, std::string_view logText) {
    if (!item) return false;
    return Guarded(FutureItemsHelper::TAG, logText, [&] {
        if (!token) throw platform::Error(platform::ErrorKind::InvalidName, "No token");
        platform::FutureAccessList::AddOrReplace(*token, *item);
        return true;
    });
}

// The derived-token store: the path token, cleaned and prefixed as asked, then stored.
template <typename Item>
std::optional<std::string> StoreUnderPathToken(const std::optional<Item>& item, bool safeIO,
                                               std::optional<std::string_view> prefix, std::string_view logText) {
    return Guarded(FutureItemsHelper::TAG, logText, [&]() -> std::optional<std::string> {
        if (!item || IsBlank(item->Path())) return std::nullopt;
        std::optional<std::string> token = FutureItemsHelper::GenerateTokenFromPath(item->Path());
        if (safeIO) token = PathHelper::EnsureSafeIOName(token);
        if (prefix) token = std::string(*prefix) + token.value_or(std::string());
        if (Store(item, token, logText)) return token;
        return std::nullopt;
    });
}

}  // namespace

std::optional<std::string> FutureItemsHelper::GenerateTokenFromPath(const std::optional<std::string>& path) {
    if (IsBlank(path)) return std::nullopt;
    return Guarded(TAG, LogGetMD5Hash, [&]() -> std::optional<std::string> {
        const auto digest = platform::Md5(*path);
        if (digest.size() != platform::Md5HashLength) return std::nullopt;
        return platform::Base64Encode(std::span<const std::uint8_t>(digest));
    });
}

bool FutureItemsHelper::AddOrUpdateFolder(const std::optional<platform::StorageFolder>& folder,
                                          const std::optional<std::string>& token) {
    return Store(folder, token, "Error in AddOrUpdateFolder");
}

bool FutureItemsHelper::AddOrUpdateFile(const std::optional<platform::StorageFile>& file,
                                        const std::optional<std::string>& token) {
    return Store(file, token, "Error in AddOrUpdateFile");
}

std::optional<std::string> FutureItemsHelper::AddOrUpdateFolder(const std::optional<platform::StorageFolder>& folder,
                                                                bool safeIO, bool isStatic) {
    const auto prefix = isStatic ? std::optional<std::string_view>(StaticTokensPrefix) : std::nullopt;
    return StoreUnderPathToken(folder, safeIO, prefix, "Error in AddOrUpdateFolder");
}

std::optional<std::string> FutureItemsHelper::AddOrUpdateFolder(const std::optional<platform::StorageFolder>& folder) {
    return AddOrUpdateFolder(folder, false, false);
}

std::optional<std::string> FutureItemsHelper::AddOrUpdateFile(const std::optional<platform::StorageFile>& file) {
    return StoreUnderPathToken(file, false, std::nullopt, "Error in AddOrUpdateFile");
}

std::optional<std::string> FutureItemsHelper::AddOrUpdateTempFile(const std::optional<platform::StorageFile>& file) {
    return StoreUnderPathToken(file, false, TempTokensPrefix, "Error in AddOrUpdateFile");
}

platform::Task<std::optional<platform::StorageFile>> FutureItemsHelper::GetCachedFile(std::optional<std::string> token) {
    try {
        if (!token) throw platform::Error(platform::ErrorKind::InvalidName, "No token");
        co_return co_await platform::FutureAccessList::GetFileAsync(*token);
    } catch (...) {
        LogFailure(TAG, "Error in GetCachedFile");
    }
    co_return std::nullopt;
}

platform::Task<std::optional<platform::StorageFolder>> FutureItemsHelper::GetCachedFolder(
    std::optional<std::string> token) {
    try {
        if (!token) throw platform::Error(platform::ErrorKind::InvalidName, "No token");
        co_return co_await platform::FutureAccessList::GetFolderAsync(*token);
    } catch (...) {
        LogFailure(TAG, "Error in GetCachedFolder");
    }
    co_return std::nullopt;
}

bool FutureItemsHelper::RemoveItem(const std::optional<std::string>& token) {
    if (IsBlank(token)) return false;
    return Guarded(TAG, "Error in RemoveItem", [&] {
        platform::FutureAccessList::Remove(*token);
        return true;
    });
}

bool FutureItemsHelper::ContainItem(const std::optional<std::string>& token) {
    if (IsBlank(token)) return false;
    return Guarded(TAG, "Error in ContainItem", [&] { return platform::FutureAccessList::ContainsItem(*token); });
}

void FutureItemsHelper::ReleaseTempItems() {
    Guarded(TAG, "Error in ReleaseTempItems", [] {
        std::vector<std::string> collected;
        for (const std::string& token : platform::FutureAccessList::Entries()) {
            if (TrimWhiteSpace(token).starts_with(TempTokensPrefix)) collected.push_back(token);
        }
        for (const std::string& token : collected) (void)RemoveItem(token);
    });
}

std::vector<std::string> FutureItemsHelper::GetAllTokens() { return platform::FutureAccessList::Entries(); }

}  // namespace TessaryIPTV::JS::Common

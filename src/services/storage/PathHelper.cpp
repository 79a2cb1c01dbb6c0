#include "services/storage/PathHelper.h"

#include <algorithm>
#include <vector>

#include "platform/storage/PathRules.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS::Common {

namespace {

constexpr std::string_view UnsafeIOCharacters = "/\\.&~<>\"*?|:";

// Texts that name another operation than the one logging them.
constexpr std::string_view LogGetDrivePath = "Error in GetDrivePath";
constexpr std::string_view LogGetExtenstion = "Error in GetExtenstion";
constexpr std::string_view LogGetExtension = "Error in GetExtension";

}  // namespace

std::optional<std::string> PathHelper::EnsureSafeIOName(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    std::string clean = *name;
    for (const char unsafe : UnsafeIOCharacters) std::erase(clean, unsafe);
    return clean;
}

std::optional<std::string> PathHelper::GetDrivePathSafe(const std::optional<std::string>& filePath) {
    if (!filePath) return std::nullopt;
    return Guarded(TAG, LogGetDrivePath, [&] { return platform::PathRules::GetPathRoot(*filePath); });
}

std::string PathHelper::GetDrivePathSafe(const std::optional<platform::StorageFile>& file) {
    if (!file) return {};
    const std::optional<std::string> path = file->Path();
    if (IsBlank(path)) return {};
    return GetDrivePathSafe(path).value_or(std::string());
}

std::string PathHelper::GetNameSafe(const std::optional<std::string>& folderPath) {
    if (IsBlank(folderPath)) return {};
    return Guarded(TAG, "Error in GetNameSafe", [&] { return platform::PathRules::GetFileName(*folderPath); });
}

std::string PathHelper::GetDirectoryNameSafe(const std::optional<std::string>& folderPath) {
    if (IsBlank(folderPath)) return {};
    return Guarded(TAG, "Error in GetDirectoryNameSafe",
                   [&] { return platform::PathRules::GetDirectoryName(*folderPath); });
}

std::string PathHelper::GetFileNameWithoutExtenstionSafe(const std::optional<platform::StorageFile>& file) {
    return Guarded(TAG, "Error in GetFileNameWithoutExtenstionSafe", [&] {
        if (!file || IsBlank(file->Name())) return std::string();
        return platform::PathRules::GetFileNameWithoutExtension(file->Name());
    });
}

std::string PathHelper::GetExtenstionSafe(const std::optional<platform::StorageFile>& file) {
    return Guarded(TAG, LogGetExtenstion, [&] {
        if (!file || IsBlank(file->Path())) return std::string();
        return platform::PathRules::GetExtension(file->Path());
    });
}

std::string PathHelper::GetExtenstionSafe(const std::optional<std::string>& filePath) {
    return Guarded(TAG, LogGetExtension, [&] {
        if (IsBlank(filePath) || filePath->find('.') == std::string::npos) return std::string();
        std::string extension = platform::PathRules::GetExtension(*filePath);
        if (IsBlank(extension) || extension.find('?') == std::string::npos) return extension;
        std::vector<std::string_view> pieces;
        std::string_view rest = extension;
        while (!rest.empty()) {
            const auto mark = rest.find('?');
            const std::string_view piece = rest.substr(0, mark);
            if (!piece.empty()) pieces.push_back(piece);
            if (mark == std::string_view::npos) break;
            rest.remove_prefix(mark + 1);
        }
        // Nothing but "?" after the first "?": the extension stays whole.
        return pieces.size() >= 2 ? std::string(pieces.front()) : extension;
    });
}

}  // namespace TessaryIPTV::JS::Common

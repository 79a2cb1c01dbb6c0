#pragma once
// Name rules that go with the remembered grants: the safe-IO clean-up of a name or token, and
// path pieces that never raise a failure.

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/StorageFile.h"

namespace TessaryIPTV::JS::Common {

class PathHelper {
public:
    static constexpr std::string_view TAG = "PathHelper";

    // Removes every "/", "\", ".", "&", "~", "<", ">", '"', "*", "?", "|" and ":"; none stays none.
    static std::optional<std::string> EnsureSafeIOName(const std::optional<std::string>& name);

    // The root of the path ("/" or ""); none stays none.
    static std::optional<std::string> GetDrivePathSafe(const std::optional<std::string>& filePath);
    static std::string GetDrivePathSafe(const std::optional<platform::StorageFile>& file);
    static std::string GetNameSafe(const std::optional<std::string>& folderPath);
    static std::string GetDirectoryNameSafe(const std::optional<std::string>& folderPath);
    // Name kept as the system spells it.
    static std::string GetFileNameWithoutExtenstionSafe(const std::optional<platform::StorageFile>& file);
    // Name kept as the system spells it.
    static std::string GetExtenstionSafe(const std::optional<platform::StorageFile>& file);
    // The extension with a query ("?…") cut off. Name kept as the system spells it.
    static std::string GetExtenstionSafe(const std::optional<std::string>& filePath);
};

}  // namespace TessaryIPTV::JS::Common

#pragma once
// Folder helpers that never let a failure out.

#include <optional>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/storage/StorageFolder.h"

namespace TessaryIPTV::JS::Common {

class FoldersHelper {
public:
    static constexpr std::string_view TAG = "FoldersHelper";

    // A new folder in the downloads-folder service (a taken name gets a unique variant); none on
    // failure.
    static platform::Task<std::optional<platform::StorageFolder>> CreateAppFolder(std::optional<std::string> appName);
    static platform::Task<bool> IsFolderExists(std::optional<std::string> folderPath);
};

}  // namespace TessaryIPTV::JS::Common

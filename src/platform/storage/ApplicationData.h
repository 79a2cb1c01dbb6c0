#pragma once
// The app's own storage: $XDG_DATA_HOME/TessaryPlay/ holds the local folder (LocalState/) and,
// beside it and out of every script's reach, the settings database.

#include <filesystem>

#include "platform/storage/StorageFolder.h"

namespace platform {

class ApplicationData {
public:
    // Created on first use. Unavailable when it cannot be created.
    static StorageFolder LocalFolder();
    // $XDG_DATA_HOME/TessaryPlay (HOME/.local/share without XDG_DATA_HOME), created on first use.
    static std::filesystem::path DataFolderPath();

    // Test seam: closes the process-wide settings and grants database; the next use opens it
    // again. HOME and the XDG variables must not change within a process.
    static void ResetForTests();
};

}  // namespace platform

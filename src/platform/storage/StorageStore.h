#pragma once
// The process-wide settings database behind LocalSettings, FutureAccessList and the downloads
// folder's record of what it created. Opened on first use, and tried again at the next use while
// it cannot be opened; internal to the storage layer.

#include <memory>

#include "platform/storage/ISettingsStore.h"

namespace platform::detail {

// Held by the caller for the length of one use, so a reset meanwhile cannot pull it away.
// Unavailable while the database cannot be opened.
std::shared_ptr<ISettingsStore> SettingsStore();
void ResetSettingsStore();

}  // namespace platform::detail

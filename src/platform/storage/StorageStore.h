#pragma once
// The process-wide settings database behind LocalSettings, FutureAccessList and the downloads
// folder's record of what it created. Opened on first use; internal to the storage layer.

#include <memory>

#include "platform/linux/storage/SettingsDatabase.h"

namespace platform::detail {

// Held by the caller for the length of one use, so a reset meanwhile cannot pull it away.
std::shared_ptr<linux_backend::SettingsDatabase> SettingsStore();
void ResetSettingsStore();

}  // namespace platform::detail

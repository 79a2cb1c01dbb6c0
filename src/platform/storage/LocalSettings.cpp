/*
 * Passes each call straight to the shared settings store and caches nothing here.
 */
#include "platform/storage/LocalSettings.h"

#include "platform/storage/StorageStore.h"

namespace platform {

void LocalSettings::Insert(std::string_view key, std::optional<SettingValue> value) {
    if (value)
        detail::SettingsStore()->PutSetting(key, *value);
    else
        detail::SettingsStore()->RemoveSetting(key);
}

std::optional<SettingValue> LocalSettings::Lookup(std::string_view key) { return detail::SettingsStore()->GetSetting(key); }

// Tests for presence, not for the value: a stored false, 0 or empty text counts as a key that is
// there.
bool LocalSettings::HasKey(std::string_view key) { return Lookup(key).has_value(); }

bool LocalSettings::Remove(std::string_view key) { return detail::SettingsStore()->RemoveSetting(key); }

}  // namespace platform

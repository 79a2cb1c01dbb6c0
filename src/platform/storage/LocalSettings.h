#pragma once
// The app's local settings container: typed values under text keys, persisted in the app's
// settings database. Synchronous and safe from any thread; a write is durable once it returns.
// Failures throw platform::Error (Io).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// The stored type comes back exactly: int32 and int64 are kept apart.
using SettingValue = std::variant<std::int32_t, std::int64_t, double, bool, std::string>;

class LocalSettings {
public:
    // Adds or replaces the value; none removes the key.
    static void Insert(std::string_view key, std::optional<SettingValue> value);
    // None when absent.
    static std::optional<SettingValue> Lookup(std::string_view key);
    static bool HasKey(std::string_view key);
    // True when the key was there.
    static bool Remove(std::string_view key);
};

}  // namespace platform

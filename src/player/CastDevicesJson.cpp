/*
 * Builds one JSON object per usable renderer, collects them in an array and writes it out. A
 * failure in one entry costs only that entry, while a failure outside the inner block makes the
 * whole answer none.
 */
#include "player/CastDevicesJson.h"

#include "platform/json/Json.h"

namespace TessaryIPTV::JS {

namespace {

constexpr const char* kName = "name";
constexpr const char* kDisplayName = "displayName";
constexpr const char* kType = "type";
constexpr const char* kIconUrl = "iconUrl";
constexpr const char* kFlags = "flags";
constexpr const char* kIsActive = "isActive";

}  // namespace

std::optional<std::string> CastDevicesJson::Create(const std::vector<CastDeviceTexts>& list,
                                                   const std::optional<std::string>& selectedName) {
    try {
        platform::Json devices = platform::Json::array();
        for (const auto& entry : list) {
            if (!entry.name || !entry.type) continue;  // no object can be built for it
            try {
                platform::Json device = platform::Json::object();
                device[kName] = *entry.name;
                device[kDisplayName] = *entry.name;
                device[kType] = *entry.type;
                // The key is written even without an icon, with JSON null as its value.
                device[kIconUrl] = entry.iconUri ? platform::Json(*entry.iconUri) : platform::Json(nullptr);
                device[kFlags] = 0;
                // The flag is the number 1 or 0, not a boolean. Entries that share the selected
                // name are all marked 1.
                device[kIsActive] = selectedName && *selectedName == *entry.name ? 1 : 0;
                devices.push_back(std::move(device));
            } catch (...) {
                // An entry that cannot be built is left out.
            }
        }
        return platform::WriteIndented(devices);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace TessaryIPTV::JS

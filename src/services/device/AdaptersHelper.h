#pragma once
// The machine's network adapters and the MAC addresses of its first Ethernet and Wi-Fi
// adapters. Nothing is cached: every question lists the adapters anew, blocking the caller for
// the duration of the system query.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/device/AdapterInfo.h"

namespace TessaryIPTV::JS::Common {

class AdaptersHelper {
public:
    static constexpr std::string_view TAG = "AdaptersHelper";

    // One entry per adapter record, in the platform's order. Throws std::runtime_error
    // "GetAdaptersInfo failed: <code>" when the platform answers a failure code.
    static std::vector<AdapterInfo> GetAdapters();

    // The MAC of the first adapter of that type whose name does not contain "virtual" in any
    // letter case; none when there is no such adapter or the list cannot be had.
    static std::optional<std::string> GetFirstEthernetMacAddress();
    static std::optional<std::string> GetFirstWifiMacAddress();

    // The name of an adapter type code ("Other/Unknown" outside the known ones).
    static std::string TypeName(std::uint32_t type);

private:
    static std::optional<std::string> GetFirstMacAddress(std::string_view type);
};

}  // namespace TessaryIPTV::JS::Common

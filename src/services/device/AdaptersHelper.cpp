#include "services/device/AdaptersHelper.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/crypto/Crypto.h"
#include "platform/system/INetworkAdapters.h"
#include "platform/system/SystemFacilities.h"
#include "platform/core/AsciiText.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS::Common {

namespace {

constexpr const char* EthernetType = "Ethernet";
constexpr const char* WifiType = "Wifi";
constexpr const char* FailureText = "GetAdaptersInfo failed: ";
constexpr const char* NoAddress = "0.0.0.0";
constexpr std::string_view VirtualMarker = "virtual";

template <std::size_t N>
std::string BoundedText(const char (&field)[N]) {
    return std::string(field, strnlen(field, N));
}

std::string FormatMac(const platform::IpAdapterInfo& record) {
    const auto length = std::min<std::size_t>(record.AddressLength, platform::MaxAdapterAddressLength);
    std::string mac;
    for (std::size_t i = 0; i < length; ++i) {
        if (i > 0) mac.push_back('-');
        mac += platform::HexUpper(std::span<const std::uint8_t>(&record.Address[i], 1));
    }
    return mac;
}

bool NameMarksVirtual(const std::string& name) {
    return platform::ToLowerAscii(name).find(VirtualMarker) != std::string::npos;
}

}  // namespace

std::string AdaptersHelper::TypeName(std::uint32_t type) {
    switch (type) {
        case platform::IfTypeEthernet: return EthernetType;
        case platform::IfTypeTokenRing: return "Token Ring";
        case platform::IfTypeFddi: return "FDDI";
        case platform::IfTypePpp: return "PPP";
        case platform::IfTypeLoopback: return "Loopback";
        case platform::IfTypeSlip: return "Slip";
        case platform::IfTypeWifi: return WifiType;
        default: return "Other/Unknown";
    }
}

std::vector<AdapterInfo> AdaptersHelper::GetAdapters() {
    const auto adapters = platform::SystemFacilities::NetworkAdapters();
    std::vector<AdapterInfo> result;
    // The size travels in bytes; the records stay aligned by living in a vector of records.
    std::uint32_t size = sizeof(platform::IpAdapterInfo);
    std::vector<platform::IpAdapterInfo> buffer(1);
    std::uint32_t code = adapters->GetAdaptersInfo(buffer.data(), size);
    if (code == platform::ErrorBufferOverflow) {
        buffer.assign((size + sizeof(platform::IpAdapterInfo) - 1) / sizeof(platform::IpAdapterInfo), {});
        code = adapters->GetAdaptersInfo(buffer.data(), size);
    }
    if (code != platform::ErrorSuccess) throw std::runtime_error(FailureText + std::to_string(code));

    for (const platform::IpAdapterInfo* record = buffer.data(); record; record = record->Next) {
        AdapterInfo info;
        info.Type = TypeName(record->Type);
        info.Name = BoundedText(record->AdapterName);
        info.Description = BoundedText(record->AdapterDescription);
        info.MAC = FormatMac(*record);
        const auto address = BoundedText(record->IpAddressList.IpAddress.String);
        info.HasIP = address != NoAddress;
        result.push_back(std::move(info));
    }
    return result;
}

std::optional<std::string> AdaptersHelper::GetFirstEthernetMacAddress() {
    return Guarded(TAG, "Error in GetFirstEthernetMacAddress", [] { return GetFirstMacAddress(EthernetType); });
}

std::optional<std::string> AdaptersHelper::GetFirstWifiMacAddress() {
    return Guarded(TAG, "Error in GetFirstWifiMacAddress", [] { return GetFirstMacAddress(WifiType); });
}

std::optional<std::string> AdaptersHelper::GetFirstMacAddress(std::string_view type) {
    for (const auto& adapter : GetAdapters()) {
        if (NameMarksVirtual(adapter.Name)) continue;
        if (adapter.Type == type) return adapter.MAC;
    }
    return std::nullopt;
}

}  // namespace TessaryIPTV::JS::Common

#pragma once
// The adapter list from getifaddrs: one record per link layer (AF_PACKET) entry, in interface
// index order, with its first IPv4 address. Types come from sysfs:
//   ARPHRD_LOOPBACK -> loopback; ARPHRD_PPP -> PPP;
//   ARPHRD_ETHER with a wireless or phy80211 node -> Wi-Fi;
//   ARPHRD_ETHER backed by a device (its node not under devices/virtual) -> Ethernet;
//   every other link, virtual Ethernet-like ones included (veth, bridge, dummy, tap) -> other.
// Only real hardware may answer the MAC queries: a virtual link's random address must never
// become the device's identity.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/INetworkAdapters.h"

namespace platform::linux_backend {

class IfAddrsNetworkAdapters final : public INetworkAdapters {
public:
    explicit IfAddrsNetworkAdapters(std::filesystem::path sysfsRoot);

    // getifaddrs failing answers ErrorGenFailure; no link at all answers ErrorNoData.
    std::uint32_t GetAdaptersInfo(IpAdapterInfo* buffer, std::uint32_t& size) override;

    // The adapter type of a link of ARP hardware type hardwareType named name.
    std::uint32_t AdapterType(std::string_view name, unsigned hardwareType) const;
    // The link's alias, else its driver's name, else name.
    std::string AdapterDescription(std::string_view name) const;

private:
    // sysfsRoot/class/net/name; none for a name the kernel would never give a link.
    std::optional<std::filesystem::path> LinkNode(std::string_view name) const;

    std::filesystem::path _sysfsRoot;
};

}  // namespace platform::linux_backend

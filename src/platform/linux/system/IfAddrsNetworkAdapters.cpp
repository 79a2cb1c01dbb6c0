/*
 * Builds the adapter list in two passes over one getifaddrs snapshot and writes it into a buffer
 * the caller owns. The first pass collects link-layer entries into a map keyed by interface index,
 * and the second attaches IPv4 addresses to those links by name, so it has to come after. Only
 * then is the buffer size checked and each record filled, with AdapterType and AdapterDescription
 * looking up sysfs through LinkNode. No state is kept between calls except the sysfs root, so a
 * size learned in one call can be outdated by the next.
 */
#include "platform/linux/system/IfAddrsNetworkAdapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/linux/system/SysfsText.h"

namespace platform::linux_backend {

namespace {

using IfAddrs = std::unique_ptr<ifaddrs, decltype(&freeifaddrs)>;

constexpr const char* NoAddress = "0.0.0.0";

// What the two passes learn about one interface before it is written out; ipv4 stays empty until
// the second pass finds an address.
struct Link {
    std::string name;
    unsigned hardwareType = 0;
    std::vector<std::uint8_t> address;
    std::optional<std::string> ipv4;
};

// Copies text into a NUL-terminated field of N bytes, cutting at a character boundary.
template <std::size_t N>
void CopyBounded(char (&field)[N], std::string_view text) {
    // One byte of the field is reserved for the terminator.
    std::size_t length = std::min(text.size(), N - 1);
    // text[length] is the first byte dropped. If it is a UTF-8 continuation byte (10xxxxxx), the
    // cut falls inside a character, so it moves back to that character's lead byte. With N = 4 and
    // the four bytes of "abé", length goes from 3 to 2 and the field holds "ab".
    if (length < text.size()) {
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
    }
    std::copy_n(text.data(), length, field);
    field[length] = '\0';
}

// The entry itself, not its target: phy80211 is a link.
bool HasEntry(const std::filesystem::path& path) {
    // The error_code overload keeps a missing or unreadable path from throwing; both then count as
    // no entry.
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

IfAddrsNetworkAdapters::IfAddrsNetworkAdapters(std::filesystem::path sysfsRoot) : _sysfsRoot(std::move(sysfsRoot)) {}

// Works as a two-call protocol: a null or too small buffer gets the needed byte count in size and
// ErrorBufferOverflow, and the caller tries again. On success size is left as it was passed in.
std::uint32_t IfAddrsNetworkAdapters::GetAdaptersInfo(IpAdapterInfo* buffer, std::uint32_t& size) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return ErrorGenFailure;
    const IfAddrs listOwner(list, &freeifaddrs);

    std::map<int, Link> links;  // by interface index
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs may give an entry without an address, so the pointer is tested before the
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        auto& record = links[link->sll_ifindex];
        record.name = entry->ifa_name;
        record.hardwareType = link->sll_hatype;
        // sll_halen may exceed the record's 8 bytes (InfiniBand's address has 20): keep what fits.
        record.address.assign(link->sll_addr, link->sll_addr + std::min<std::size_t>(link->sll_halen, MaxAdapterAddressLength));
    }
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        // An address with a label ("eth0:1") belongs to the link named before the colon.
        const std::string_view owner(entry->ifa_name, std::strcspn(entry->ifa_name, ":"));
        const auto found = std::find_if(links.begin(), links.end(),
                                        [&](const auto& link) { return link.second.name == owner; });
        // The first IPv4 address listed for a link wins; later ones, and addresses whose link was
        // not seen in the first pass, are skipped.
        if (found == links.end() || found->second.ipv4) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) found->second.ipv4 = text;
    }
    if (links.empty()) return ErrorNoData;

    const auto needed = static_cast<std::uint32_t>(links.size() * sizeof(IpAdapterInfo));
    if (!buffer || size < needed) {
        size = needed;
        return ErrorBufferOverflow;
    }
    IpAdapterInfo* record = buffer;
    // Map order makes the output ascend by interface index.
    for (auto it = links.begin(); it != links.end(); ++it, ++record) {
        const Link& link = it->second;
        *record = IpAdapterInfo{};
        CopyBounded(record->AdapterName, link.name);
        CopyBounded(record->AdapterDescription, AdapterDescription(link.name));
        record->AddressLength = static_cast<std::uint32_t>(link.address.size());
        std::copy(link.address.begin(), link.address.end(), record->Address);
        record->Type = AdapterType(link.name, link.hardwareType);
        CopyBounded(record->IpAddressList.IpAddress.String, link.ipv4.value_or(NoAddress));
        // Next points into the caller's own buffer, so the chain is valid only while that buffer
        // stays in place; copying the bytes elsewhere leaves the links pointing at the old one.
        record->Next = std::next(it) == links.end() ? nullptr : record + 1;
    }
    return ErrorSuccess;
}

std::uint32_t IfAddrsNetworkAdapters::AdapterType(std::string_view name, unsigned hardwareType) const {
    switch (hardwareType) {
        case ARPHRD_LOOPBACK: return IfTypeLoopback;
        case ARPHRD_PPP: return IfTypePpp;
        case ARPHRD_ETHER: break;
        default: return IfTypeOther;
    }
    // Wi-Fi and virtual links also report ARPHRD_ETHER, so from here on sysfs decides.
    const auto node = LinkNode(name);
    if (!node) return IfTypeOther;
    if (HasEntry(*node / "wireless") || HasEntry(*node / "phy80211")) return IfTypeWifi;
    std::error_code error;
    // The class/net node is a symbolic link into the devices tree. Both sides are resolved before
    // comparing, so a sysfs root that itself contains links still matches.
    const auto device = std::filesystem::canonical(*node, error);
    if (error) return IfTypeOther;
    auto virtualDevices = std::filesystem::weakly_canonical(_sysfsRoot / "devices" / "virtual", error);
    if (error) return IfTypeOther;
    // Compares whole path components: the link is virtual when every component of devices/virtual
    // is matched at the start of its path. /sys/devices/virtual/net/veth0 matches to the end,
    // while /sys/devices/pci0000:00/... differs at the third name.
    const bool underVirtual =
        std::mismatch(virtualDevices.begin(), virtualDevices.end(), device.begin(), device.end()).first == virtualDevices.end();
    return underVirtual ? IfTypeOther : IfTypeEthernet;
}

std::string IfAddrsNetworkAdapters::AdapterDescription(std::string_view name) const {
    const auto node = LinkNode(name);
    if (!node) return std::string(name);
    if (auto alias = ReadSysfsValue(*node / "ifalias"); alias && !alias->empty()) return *alias;
    std::error_code error;
    // The driver entry is a link whose last component is the driver's name; links without a
    // backing device lack it and fall through to the plain name.
    const auto driver = std::filesystem::read_symlink(*node / "device" / "driver", error);
    if (!error && !driver.filename().empty()) return driver.filename().string();
    return std::string(name);
}

std::optional<std::filesystem::path> IfAddrsNetworkAdapters::LinkNode(std::string_view name) const {
    // The kernel's own rule for link names: it never gives a link a name that is empty, too long,
    // "." or "..", or that holds '/', ':' or white space, so such a name stays out of any path.
    if (name.empty() || name.size() >= IFNAMSIZ || name == "." || name == ".." ||
        name.find_first_of("/: \t\n\r\v\f") != std::string_view::npos) {
        return std::nullopt;
    }
    return _sysfsRoot / "class" / "net" / std::string(name);
}

}  // namespace platform::linux_backend

#pragma once
// The machine's network adapters as a chain of fixed-size records, filled by a two-call
// contract:
//   - size too small (or buffer null): the needed size in bytes is written back and the answer
//     is ErrorBufferOverflow;
//   - otherwise the buffer is filled with one record per adapter, chained through Next (null
//     after the last), and the answer is 0;
//   - any other answer is a failure code (ErrorNoData when there is no adapter at all).
// The buffer must be aligned for IpAdapterInfo; size counts bytes.

#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr std::uint32_t ErrorSuccess = 0;
inline constexpr std::uint32_t ErrorGenFailure = 31;
inline constexpr std::uint32_t ErrorBufferOverflow = 111;
inline constexpr std::uint32_t ErrorNoData = 232;

inline constexpr std::size_t MaxAdapterNameLength = 256;
inline constexpr std::size_t MaxAdapterDescriptionLength = 128;
inline constexpr std::size_t MaxAdapterAddressLength = 8;

// Adapter type codes.
inline constexpr std::uint32_t IfTypeOther = 1;
inline constexpr std::uint32_t IfTypeEthernet = 6;
inline constexpr std::uint32_t IfTypeTokenRing = 9;
inline constexpr std::uint32_t IfTypeFddi = 15;
inline constexpr std::uint32_t IfTypePpp = 23;
inline constexpr std::uint32_t IfTypeLoopback = 24;
inline constexpr std::uint32_t IfTypeSlip = 28;
inline constexpr std::uint32_t IfTypeWifi = 71;

// Dotted IPv4 text, NUL-terminated.
struct IpAddressText {
    char String[16] = {};
};

struct IpAddressEntry {
    IpAddressEntry* Next = nullptr;
    IpAddressText IpAddress;
};

// Text fields are NUL-terminated within their bounds.
struct IpAdapterInfo {
    IpAdapterInfo* Next = nullptr;
    char AdapterName[MaxAdapterNameLength + 4] = {};
    char AdapterDescription[MaxAdapterDescriptionLength + 4] = {};
    std::uint32_t AddressLength = 0;
    std::uint8_t Address[MaxAdapterAddressLength] = {};
    std::uint32_t Type = 0;
    // The first IPv4 address; "0.0.0.0" when the adapter has none.
    IpAddressEntry IpAddressList;
};

class INetworkAdapters {
public:
    virtual ~INetworkAdapters() = default;

    // See the contract above. Blocks for the duration of the system query.
    virtual std::uint32_t GetAdaptersInfo(IpAdapterInfo* buffer, std::uint32_t& size) = 0;
};

}  // namespace platform

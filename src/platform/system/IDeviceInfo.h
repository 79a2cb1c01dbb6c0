#pragma once
// Facts about this device and its system, and the identifiers derived for this app.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// 16 bytes in the order they are written as text (8-4-4-4-12 hexadecimal digits).
using Guid = std::array<std::uint8_t, 16>;

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;

    // The device family text ("Windows.Xbox" on the console; something else everywhere here).
    virtual std::string DeviceFamily() const = 0;
    // Decimal text of a 64-bit number made of four 16-bit fields, most significant first.
    virtual std::string DeviceFamilyVersion() const = 0;

    // The client device information, one property per call. The texts are "" where the
    // system does not know them; DeviceId throws platform::Error when it cannot be had.
    virtual Guid DeviceId() const = 0;
    virtual std::string SystemSku() const = 0;
    virtual std::string SystemManufacturer() const = 0;
    virtual std::string SystemProductName() const = 0;
    virtual std::string FriendlyName() const = 0;

    // Stable across runs, different for each app, never the raw machine identity. Throws
    // platform::Error (Unavailable) when it cannot be had.
    virtual std::vector<std::uint8_t> PackageSpecificToken() const = 0;
};

}  // namespace platform

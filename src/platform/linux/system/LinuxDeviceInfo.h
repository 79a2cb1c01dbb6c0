#pragma once
// Device facts from the kernel, DMI and the machine ID. The app-specific identifiers are
// derived the way systemd derives app-specific machine IDs: HMAC-SHA256 keyed by the 128-bit
// machine ID over an app label, so they are stable across runs, differ between apps and never
// reveal the machine ID itself.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/system/IDeviceInfo.h"

namespace platform::linux_backend {

class LinuxDeviceInfo final : public IDeviceInfo {
public:
    // "Linux.Desktop": truthful, and none of the console, phone or desktop family texts.
    static constexpr std::string_view Family = "Linux.Desktop";

    // applicationId labels the derived identifiers (the build's application ID in the app).
    LinuxDeviceInfo(std::filesystem::path sysfsRoot, std::filesystem::path machineIdPath, std::string applicationId);

    // major·2^48 + minor·2^32 + patch·2^16 of a kernel release such as "6.1.0-18-amd64"; missing
    // fields count 0, a field above 65535 counts 65535. Throws Unavailable when the text does
    // not start with a number.
    static std::uint64_t PackKernelRelease(std::string_view release);

    std::string DeviceFamily() const override;
    std::string DeviceFamilyVersion() const override;

    Guid DeviceId() const override;
    std::string SystemSku() const override;
    std::string SystemManufacturer() const override;
    std::string SystemProductName() const override;
    std::string FriendlyName() const override;

    std::vector<std::uint8_t> PackageSpecificToken() const override;

private:
    // The 16 bytes of the machine ID; throws Unavailable when it is missing, empty or malformed.
    std::string MachineIdKey() const;
    std::string DmiValue(const char* attribute) const;

    std::filesystem::path _sysfsRoot;
    std::filesystem::path _machineIdPath;
    std::string _applicationId;
};

}  // namespace platform::linux_backend

#pragma once
// Questions about the device, the operating system and the app package: the device family, the
// device's identity, an app-specific hardware identifier, formatted versions and memory figures.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace TessaryIPTV::JS::Common {

class DeviceHelper {
public:
    static constexpr std::string_view TAG = "DeviceHelper";

    static std::string GetDeviceFamily();
    static std::optional<std::string> GetDeviceFriendlyName();
    // The device GUID: 32 lower-case hexadecimal digits as 8-4-4-4-12, no braces.
    static std::optional<std::string> GetDeviceID();
    static std::optional<std::string> GetDeviceManufacturer();
    static std::optional<std::string> GetDeviceProductName();
    static std::optional<std::string> GetDeviceSku();
    // "Major.Minor.Build.Revision" of the app package.
    static std::string GetFormattedAppVersion();
    static std::string GetFormattedArchitecture();
    // The four 16-bit fields of the device family version; "0.0.0.0" when it cannot be read.
    static std::string GetFormattedBuildVersion();
    // Base64 of the package-specific hardware token (or the device ID where the platform has no
    // such token), computed once and then answered from the cache.
    static std::optional<std::string> GetHardwareId();
    static std::uint64_t GetMemoryUsage();
    static std::uint64_t GetMemoryUsageLimit();
    static bool IsAppBackButtonVisible();
    static bool IsDesktop();
    // A memory limit of 1 byte up to 400 MiB.
    static bool IsLowMemoryDevice();
    static bool IsMobile();
    static bool IsXbox();
    // Ten information lines about the device and the app; fills the hardware-identifier cache.
    static void LogAppInfo();

private:
    using LineWriter = std::function<void(const std::string& line)>;
    static void WriteAppInfo(const LineWriter& write);
    // Reads the device family again and empties the hardware-identifier cache (tests).
    static void ResetStaticState();

    friend struct DeviceHelperTestAccess;
};

}  // namespace TessaryIPTV::JS::Common

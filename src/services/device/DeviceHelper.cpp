#include "services/device/DeviceHelper.h"

#include <charconv>
#include <exception>
#include <mutex>

#include "platform/crypto/Crypto.h"
#include "platform/system/PackageInfo.h"
#include "platform/system/SystemFacilities.h"
#include "platform/system/SystemNavigation.h"
#include "platform/ui/IApiInformation.h"
#include "services/common/BlankText.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::JS::Common {

namespace {

constexpr std::string_view XboxFamily = "Windows.Xbox";
constexpr std::string_view MobileFamily = "Windows.Mobile";
constexpr std::string_view DesktopFamily = "Windows.Desktop";
constexpr const char* BuildVersionFallback = "0.0.0.0";
constexpr std::uint64_t LowMemoryLimit = 419430400;  // 400 MiB
constexpr std::string_view HardwareIdentificationType = "Windows.System.Profile.HardwareIdentification";

struct State {
    std::string _deviceFamily;
    std::optional<std::string> _deviceID;
    // Guards _deviceID. Two first callers may still both compute the identifier; both store
    // the same text.
    std::mutex _deviceIDMutex;
};

std::string EnsureDeviceFamily() { return platform::SystemFacilities::DeviceInfo()->DeviceFamily(); }

// The class's static state, set up once on first use.
State& Static() {
    static State state{EnsureDeviceFamily(), std::nullopt, {}};
    return state;
}

std::string FormatGuid(const platform::Guid& id) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < id.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(Digits[id[i] >> 4]);
        text.push_back(Digits[id[i] & 0x0F]);
    }
    return text;
}

// One device-information property, or none (logged) when the platform fails.
template <typename Read>
std::optional<std::string> ReadDeviceProperty(const char* failureText, Read read) {
    try {
        return read(*platform::SystemFacilities::DeviceInfo());
    } catch (...) {
        Logger::LogError(DeviceHelper::TAG, failureText, std::current_exception());
        return std::nullopt;
    }
}

std::string Labelled(std::string_view label, const std::optional<std::string>& value) {
    return std::string(label) + value.value_or("");
}

}  // namespace

std::string DeviceHelper::GetDeviceFamily() { return Static()._deviceFamily; }

std::optional<std::string> DeviceHelper::GetDeviceFriendlyName() {
    return ReadDeviceProperty("Error in GetDeviceFriendlyName", [](auto& info) { return info.FriendlyName(); });
}

std::optional<std::string> DeviceHelper::GetDeviceID() {
    return ReadDeviceProperty("Error in GetDeviceID", [](auto& info) { return FormatGuid(info.DeviceId()); });
}

std::optional<std::string> DeviceHelper::GetDeviceManufacturer() {
    return ReadDeviceProperty("Error in GetDeviceManufacturer", [](auto& info) { return info.SystemManufacturer(); });
}

std::optional<std::string> DeviceHelper::GetDeviceProductName() {
    return ReadDeviceProperty("Error in GetDeviceProductName", [](auto& info) { return info.SystemProductName(); });
}

std::optional<std::string> DeviceHelper::GetDeviceSku() {
    return ReadDeviceProperty("Error in GetDeviceSku", [](auto& info) { return info.SystemSku(); });
}

std::string DeviceHelper::GetFormattedAppVersion() {
    const auto version = platform::PackageInfo::Version();
    return std::to_string(version.Major) + "." + std::to_string(version.Minor) + "." + std::to_string(version.Build) +
           "." + std::to_string(version.Revision);
}

std::string DeviceHelper::GetFormattedArchitecture() {
    return platform::ArchitectureName(platform::PackageInfo::Architecture());
}

std::string DeviceHelper::GetFormattedBuildVersion() {
    try {
        const auto text = platform::SystemFacilities::DeviceInfo()->DeviceFamilyVersion();
        std::uint64_t v = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
            throw std::invalid_argument("device family version is not a number: " + text);
        }
        return std::to_string(v >> 48) + "." + std::to_string((v >> 32) & 0xFFFF) + "." +
               std::to_string((v >> 16) & 0xFFFF) + "." + std::to_string(v & 0xFFFF);
    } catch (...) {
        Logger::LogError(TAG, "Error in GetFormattedBuildVersion", std::current_exception());
        return BuildVersionFallback;
    }
}

std::optional<std::string> DeviceHelper::GetHardwareId() {
    auto& state = Static();
    try {
        {
            std::lock_guard lock(state._deviceIDMutex);
            if (!IsBlank(state._deviceID)) return state._deviceID;
        }
        std::optional<std::string> result;
        const auto deviceInfo = platform::SystemFacilities::DeviceInfo();
        if (platform::ApiInformation::Current()->IsTypePresent(HardwareIdentificationType)) {
            const auto token = deviceInfo->PackageSpecificToken();
            result = platform::Base64Encode(std::span<const std::uint8_t>(token));
        } else {
            result = GetDeviceID();
        }
        std::lock_guard lock(state._deviceIDMutex);
        state._deviceID = result;
        return result;
    } catch (...) {
        Logger::LogError(TAG, "Error in GetHardwareId", std::current_exception());
        return std::nullopt;
    }
}

std::uint64_t DeviceHelper::GetMemoryUsage() { return platform::SystemFacilities::MemoryInfo()->Usage(); }

std::uint64_t DeviceHelper::GetMemoryUsageLimit() { return platform::SystemFacilities::MemoryInfo()->Limit(); }

bool DeviceHelper::IsAppBackButtonVisible() {
    try {
        return platform::SystemNavigation::BackButtonVisibility() == platform::AppViewBackButtonVisibility::Visible;
    } catch (...) {
        return false;
    }
}

bool DeviceHelper::IsDesktop() { return Static()._deviceFamily == DesktopFamily; }

bool DeviceHelper::IsLowMemoryDevice() {
    const auto limit = GetMemoryUsageLimit();
    return limit >= 1 && limit <= LowMemoryLimit;
}

bool DeviceHelper::IsMobile() { return Static()._deviceFamily == MobileFamily; }

bool DeviceHelper::IsXbox() { return Static()._deviceFamily == XboxFamily; }

void DeviceHelper::LogAppInfo() {
    try {
        WriteAppInfo([](const std::string& line) { Logger::LogInfo(TAG, line); });
    } catch (...) {
        Logger::LogError(TAG, "Error in LogAppInfo", std::current_exception());
    }
}

void DeviceHelper::WriteAppInfo(const LineWriter& write) {
    write(Labelled("Platforrm=", platform::SystemFacilities::DeviceInfo()->DeviceFamily()));
    write(Labelled("Platforrm Build=", GetFormattedBuildVersion()));
    write(Labelled("SystemArchitecture=", GetFormattedArchitecture()));
    write(Labelled("ApplicationName=", platform::PackageInfo::DisplayName()));
    write(Labelled("ApplicationVersion=", GetFormattedAppVersion()));
    write(Labelled("DeviceManufacturer=", GetDeviceManufacturer()));
    write(Labelled("DeviceModel=", GetDeviceProductName()));
    write(Labelled("FriendlyName=", GetDeviceFriendlyName()));
    write(Labelled("DeviceID=", GetDeviceID()));
    write(Labelled("HardwareId=", GetHardwareId()));
}

void DeviceHelper::ResetStaticState() {
    auto& state = Static();
    state._deviceFamily = EnsureDeviceFamily();
    std::lock_guard lock(state._deviceIDMutex);
    state._deviceID.reset();
}

}  // namespace TessaryIPTV::JS::Common

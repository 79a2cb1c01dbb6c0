#include "services/device/DeviceHelper.h"

#include <charconv>
#include <mutex>

#include "platform/crypto/Crypto.h"
#include "platform/system/PackageInfo.h"
#include "platform/system/SystemFacilities.h"
#include "platform/system/SystemNavigation.h"
#include "platform/ui/IApiInformation.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::JS::Common {

namespace {

namespace Facilities = platform::SystemFacilities;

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

std::string EnsureDeviceFamily() { return Facilities::DeviceInfo()->DeviceFamily(); }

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

using Text = std::optional<std::string>;

std::string Labelled(std::string_view label, const std::optional<std::string>& value) {
    return std::string(label) + value.value_or("");
}

}  // namespace

std::string DeviceHelper::GetDeviceFamily() { return Static()._deviceFamily; }

std::optional<std::string> DeviceHelper::GetDeviceFriendlyName() {
    return Guarded(TAG, "Error in GetDeviceFriendlyName",
                   []() -> Text { return Facilities::DeviceInfo()->FriendlyName(); });
}

std::optional<std::string> DeviceHelper::GetDeviceID() {
    return Guarded(TAG, "Error in GetDeviceID",
                   []() -> Text { return FormatGuid(Facilities::DeviceInfo()->DeviceId()); });
}

std::optional<std::string> DeviceHelper::GetDeviceManufacturer() {
    return Guarded(TAG, "Error in GetDeviceManufacturer",
                   []() -> Text { return Facilities::DeviceInfo()->SystemManufacturer(); });
}

std::optional<std::string> DeviceHelper::GetDeviceProductName() {
    return Guarded(TAG, "Error in GetDeviceProductName",
                   []() -> Text { return Facilities::DeviceInfo()->SystemProductName(); });
}

std::optional<std::string> DeviceHelper::GetDeviceSku() {
    return Guarded(TAG, "Error in GetDeviceSku",
                   []() -> Text { return Facilities::DeviceInfo()->SystemSku(); });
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
    return Guarded(
        TAG, "Error in GetFormattedBuildVersion",
        [] {
            const auto text = Facilities::DeviceInfo()->DeviceFamilyVersion();
            std::uint64_t v = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
                throw std::invalid_argument("device family version is not a number: " + text);
            }
            return std::to_string(v >> 48) + "." + std::to_string((v >> 32) & 0xFFFF) + "." +
                   std::to_string((v >> 16) & 0xFFFF) + "." + std::to_string(v & 0xFFFF);
        },
        std::string(BuildVersionFallback));
}

std::optional<std::string> DeviceHelper::GetHardwareId() {
    return Guarded(TAG, "Error in GetHardwareId", []() -> Text {
        auto& state = Static();
        {
            std::lock_guard lock(state._deviceIDMutex);
            if (!IsBlank(state._deviceID)) return state._deviceID;
        }
        std::optional<std::string> result;
        const auto deviceInfo = Facilities::DeviceInfo();
        if (platform::ApiInformation::Current()->IsTypePresent(HardwareIdentificationType)) {
            const auto token = deviceInfo->PackageSpecificToken();
            result = platform::Base64Encode(std::span<const std::uint8_t>(token));
        } else {
            result = GetDeviceID();
        }
        std::lock_guard lock(state._deviceIDMutex);
        state._deviceID = result;
        return result;
    });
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
    Guarded(TAG, "Error in LogAppInfo",
            [] { WriteAppInfo([](const std::string& line) { Logger::LogInfo(TAG, line); }); });
}

void DeviceHelper::WriteAppInfo(const LineWriter& write) {
    write(Labelled("Platforrm=", Facilities::DeviceInfo()->DeviceFamily()));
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

#pragma once
// The interfaces the module's runtime classes offer through their factories: the static
// interfaces of the static classes and the factory interface of the player. Abstract only, so a
// caller that loaded the module reaches them without linking the classes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/IJSMediaPlayer.h"
#include "services/device/AdapterInfo.h"

// Declared only: callers that pass them include their headers themselves.
namespace platform {
class IElement;
class IPage;
class IVideoView;
class IWebView;
}  // namespace platform

namespace TessaryIPTV::JS::Common {
class AppHelper;
}

namespace TessaryIPTV::Activation {

using Text = std::optional<std::string>;

class IAppConfigStatics {
public:
    static constexpr std::string_view InterfaceName = "TessaryIPTV.JS.IAppConfigStatics";
    virtual ~IAppConfigStatics() = default;
    virtual bool DEBUG() const = 0;
    virtual void DEBUG(bool value) = 0;
    virtual bool IsOfficial() const = 0;
    virtual void IsOfficial(bool value) = 0;
};

class ILoggerStatics {
public:
    static constexpr std::string_view InterfaceName = "TessaryIPTV.JS.Common.ILoggerStatics";
    virtual ~ILoggerStatics() = default;
    virtual void LogInfo(std::string_view TAG, Text message) = 0;
    virtual void LogWarning(std::string_view TAG, Text message) = 0;
    virtual void LogError(std::string_view TAG, Text message) = 0;
};

// The script-boundary helper has no operations for callers by class name.
class IJSHelperStatics {
public:
    static constexpr std::string_view InterfaceName = "TessaryIPTV.JS.Common.IJSHelperStatics";
    virtual ~IJSHelperStatics() = default;
};

class IDeviceHelperStatics {
public:
    static constexpr std::string_view InterfaceName = "TessaryIPTV.JS.Common.IDeviceHelperStatics";
    virtual ~IDeviceHelperStatics() = default;
    virtual std::string GetDeviceFamily() = 0;
    virtual Text GetDeviceFriendlyName() = 0;
    virtual Text GetDeviceID() = 0;
    virtual Text GetDeviceManufacturer() = 0;
    virtual Text GetDeviceProductName() = 0;
    virtual Text GetDeviceSku() = 0;
    virtual std::string GetFormattedAppVersion() = 0;
    virtual std::string GetFormattedArchitecture() = 0;
    virtual std::string GetFormattedBuildVersion() = 0;
    virtual Text GetHardwareId() = 0;
    virtual std::uint64_t GetMemoryUsage() = 0;
    virtual std::uint64_t GetMemoryUsageLimit() = 0;
    virtual bool IsAppBackButtonVisible() = 0;
    virtual bool IsDesktop() = 0;
    virtual bool IsLowMemoryDevice() = 0;
    virtual bool IsMobile() = 0;
    virtual bool IsXbox() = 0;
    virtual void LogAppInfo() = 0;
};

class IAdaptersHelperStatics {
public:
    static constexpr std::string_view InterfaceName = "TessaryIPTV.JS.Common.IAdaptersHelperStatics";
    virtual ~IAdaptersHelperStatics() = default;
    virtual std::vector<JS::Common::AdapterInfo> GetAdapters() = 0;
    virtual Text GetFirstEthernetMacAddress() = 0;
    virtual Text GetFirstWifiMacAddress() = 0;
    virtual std::string TypeName(std::uint32_t type) = 0;
};

class IAppHelperStatics {
public:
    static constexpr std::string_view InterfaceName = "TessaryIPTV.JS.Common.IAppHelperStatics";
    virtual ~IAppHelperStatics() = default;
    virtual JS::Common::AppHelper& Instance() = 0;
};

class IJSVLCMediaPlayerFactory {
public:
    static constexpr std::string_view InterfaceName = "TessaryIPTV.JS.IJSVLCMediaPlayerFactory";
    virtual ~IJSVLCMediaPlayerFactory() = default;
    // A new player owned by a shared pointer, as the player requires. The page outlives it.
    virtual std::shared_ptr<JS::IJSMediaPlayer> CreateInstance(platform::IPage* page,
                                                               std::shared_ptr<platform::IWebView> webView,
                                                               std::shared_ptr<platform::IVideoView> playerView,
                                                               std::shared_ptr<platform::IElement> playerOverlay,
                                                               std::int32_t playerIndex) = 0;
};

}  // namespace TessaryIPTV::Activation

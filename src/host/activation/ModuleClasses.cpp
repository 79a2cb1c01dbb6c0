/*
 * Adapts the abstract statics and factory interfaces to the service classes and the player, and
 * enters one factory for each class name in a registry. A lookup by name leads to a ClassFactory,
 * from there to an adapter, and the adapter passes the call straight on. The adapters have no
 * fields of their own, so all state stays in the classes behind them. Classes that can be
 * default-constructed also get a callable that makes instances; the others are entered with an
 * empty one.
 */
#include "host/activation/ModuleClasses.h"

#include "host/activation/ClassFactory.h"
#include "host/activation/ClassInterfaces.h"
#include "player/JSVLCMediaPlayer.h"
#include "services/app/AppHelper.h"
#include "services/common/AppConfig.h"
#include "services/common/Logger.h"
#include "services/device/AdaptersHelper.h"
#include "services/device/DeviceHelper.h"

namespace TessaryIPTV::Activation {

namespace {

using JS::AppConfig;
using JS::Common::AdaptersHelper;
using JS::Common::AppHelper;
using JS::Common::DeviceHelper;
using JS::Common::Logger;

// Each pair of overloads is one property: the form without an argument reads it, the form with a
// bool writes it. The value stays in AppConfig, so a write here is what AppConfig's own getter is
// asked for next.
class AppConfigStatics final : public IAppConfigStatics {
public:
    bool DEBUG() const override { return AppConfig::get_DEBUG(); }
    void DEBUG(bool value) override { AppConfig::put_DEBUG(value); }
    bool IsOfficial() const override { return AppConfig::get_IsOfficial(); }
    void IsOfficial(bool value) override { AppConfig::put_IsOfficial(value); }
};

class LoggerStatics final : public ILoggerStatics {
public:
    void LogInfo(std::string_view TAG, Text message) override { Logger::LogInfo(TAG, message); }
    void LogWarning(std::string_view TAG, Text message) override { Logger::LogWarning(TAG, message); }
    void LogError(std::string_view TAG, Text message) override { Logger::LogError(TAG, message); }
};

// Adds no member to its interface; the object exists so that the class name has an interface to
// offer like the others.
class JSHelperStatics final : public IJSHelperStatics {};

class DeviceHelperStatics final : public IDeviceHelperStatics {
public:
    std::string GetDeviceFamily() override { return DeviceHelper::GetDeviceFamily(); }
    Text GetDeviceFriendlyName() override { return DeviceHelper::GetDeviceFriendlyName(); }
    Text GetDeviceID() override { return DeviceHelper::GetDeviceID(); }
    Text GetDeviceManufacturer() override { return DeviceHelper::GetDeviceManufacturer(); }
    Text GetDeviceProductName() override { return DeviceHelper::GetDeviceProductName(); }
    Text GetDeviceSku() override { return DeviceHelper::GetDeviceSku(); }
    std::string GetFormattedAppVersion() override { return DeviceHelper::GetFormattedAppVersion(); }
    std::string GetFormattedArchitecture() override { return DeviceHelper::GetFormattedArchitecture(); }
    std::string GetFormattedBuildVersion() override { return DeviceHelper::GetFormattedBuildVersion(); }
    Text GetHardwareId() override { return DeviceHelper::GetHardwareId(); }
    std::uint64_t GetMemoryUsage() override { return DeviceHelper::GetMemoryUsage(); }
    std::uint64_t GetMemoryUsageLimit() override { return DeviceHelper::GetMemoryUsageLimit(); }
    bool IsAppBackButtonVisible() override { return DeviceHelper::IsAppBackButtonVisible(); }
    bool IsDesktop() override { return DeviceHelper::IsDesktop(); }
    bool IsLowMemoryDevice() override { return DeviceHelper::IsLowMemoryDevice(); }
    bool IsMobile() override { return DeviceHelper::IsMobile(); }
    bool IsXbox() override { return DeviceHelper::IsXbox(); }
    void LogAppInfo() override { DeviceHelper::LogAppInfo(); }
};

class AdaptersHelperStatics final : public IAdaptersHelperStatics {
public:
    std::vector<JS::Common::AdapterInfo> GetAdapters() override { return AdaptersHelper::GetAdapters(); }
    Text GetFirstEthernetMacAddress() override { return AdaptersHelper::GetFirstEthernetMacAddress(); }
    Text GetFirstWifiMacAddress() override { return AdaptersHelper::GetFirstWifiMacAddress(); }
    std::string TypeName(std::uint32_t type) override { return AdaptersHelper::TypeName(type); }
};

class AppHelperStatics final : public IAppHelperStatics {
public:
    // Hands out a reference to the one process-wide object. Activating the same class by name
    // makes a separate AppHelper instead.
    AppHelper& Instance() override { return AppHelper::Instance(); }
};

class JSVLCMediaPlayerFactory final : public IJSVLCMediaPlayerFactory {
public:
    // The page is passed as a plain pointer, so no ownership of it is taken here, while the shared
    // pointers are moved into the player. No libvlc platform is passed, unlike the players that
    // MainPage makes for itself.
    std::shared_ptr<JS::IJSMediaPlayer> CreateInstance(platform::IPage* page,
                                                       std::shared_ptr<platform::IWebView> webView,
                                                       std::shared_ptr<platform::IVideoView> playerView,
                                                       std::shared_ptr<platform::IElement> playerOverlay,
                                                       std::int32_t playerIndex) override {
        return std::make_shared<JS::JSVLCMediaPlayer>(page, std::move(webView), std::move(playerView),
                                                      std::move(playerOverlay), playerIndex);
    }
};

// The interfaces live as long as the process, like the factories that hand them out.
struct Interfaces {
    AppConfigStatics appConfig;
    LoggerStatics logger;
    JSHelperStatics jsHelper;
    DeviceHelperStatics deviceHelper;
    AdaptersHelperStatics adaptersHelper;
    AppHelperStatics appHelper;
    JSVLCMediaPlayerFactory player;
};

// The static is made on the first call, and the language makes that safe across threads. Later
// calls give the same objects, so references offered to a factory stay valid, and a second
// registration run offers the same adapters again.
Interfaces& TheInterfaces() {
    static Interfaces interfaces;
    return interfaces;
}

template <typename T>
ClassFactory::Activate DefaultConstruction(std::string name) {
    // The name is captured by value because the callable outlives this call. Each run makes a new
    // T and wraps it with the class name, so two activations never share an object.
    return [name] { return std::make_shared<ActivatedObject<T>>(name, std::make_shared<T>()); };
}

}  // namespace

void RegisterServiceAndPlayerClasses(ClassRegistry& registry) {
    auto& interfaces = TheInterfaces();
    // The offered adapters arrive as interface references, because each call below casts them
    // first. As() turns a void pointer back into an Interface pointer, which is valid only if it
    // was made from that same interface type. A new entry needs the same cast.
    auto add = [&registry](std::string name, ClassFactory::Activate activate, auto&... offered) {
        // Filled completely while still owned here; the last step moves the factory into the
        // registry, after which the local pointer is null.
        auto factory = std::make_unique<ClassFactory>(std::move(name), std::move(activate));
        (factory->Offer(offered), ...);
        registry.Add(std::move(factory));
    };
    // The class name is given twice: once for the factory and once for the objects it makes. The
    // two strings must stay equal, or an instance would carry another name than the one it was
    // activated by.
    add("TessaryIPTV.JS.AppConfig", DefaultConstruction<AppConfig>("TessaryIPTV.JS.AppConfig"),
        static_cast<IAppConfigStatics&>(interfaces.appConfig));
    // The empty braces stand for no activation callable: this class is reached through its static
    // interface alone.
    add("TessaryIPTV.JS.Common.Logger", {}, static_cast<ILoggerStatics&>(interfaces.logger));
    add("TessaryIPTV.JS.Common.JSHelper", {}, static_cast<IJSHelperStatics&>(interfaces.jsHelper));
    add("TessaryIPTV.JS.Common.DeviceHelper", {}, static_cast<IDeviceHelperStatics&>(interfaces.deviceHelper));
    add("TessaryIPTV.JS.Common.AdaptersHelper", {}, static_cast<IAdaptersHelperStatics&>(interfaces.adaptersHelper));
    // A new instance, not the process-wide one (which the static interface gives).
    add("TessaryIPTV.JS.Common.AppHelper", DefaultConstruction<AppHelper>("TessaryIPTV.JS.Common.AppHelper"),
        static_cast<IAppHelperStatics&>(interfaces.appHelper));
    // No default construction here, since a player needs its page, views and index; callers make
    // one through CreateInstance.
    add("TessaryIPTV.JS.JSVLCMediaPlayer", {}, static_cast<IJSVLCMediaPlayerFactory&>(interfaces.player));
}

}  // namespace TessaryIPTV::Activation

/*
 * Connects the platform's application, dispatcher and memory events to this object's handlers, and
 * shows the main page on launch. Background changes and memory readings are passed on to
 * BackgroundHelper, with failures swallowed at that boundary. The subscriptions capture this
 * object, so the destructor takes them back.
 */
#include "host/App.h"

#include <stdexcept>

#include "host/BackgroundHelper.h"
#include "platform/ui/IApiInformation.h"
#include "services/common/Logger.h"
#include "services/device/DeviceHelper.h"

namespace TessaryIPTV {

using Common::BackgroundHelper;
using JS::Common::DeviceHelper;
using JS::Common::Logger;

namespace {

constexpr std::string_view ApplicationType = "Windows.UI.Xaml.Application";
constexpr std::string_view MemoryUsageLevelType = "Windows.System.AppMemoryUsageLevel";

}  // namespace

App::App(platform::IApplication& application, platform::IUiDispatcher& dispatcher,
         platform::IMemoryManager& memoryManager)
    : _application(application), _dispatcher(dispatcher), _memoryManager(memoryManager) {
    if (!_contentLoaded) InitializeComponent();
    try {
        HookEvents();
    } catch (...) {
        // The hooks after the failing one stay unhooked; construction goes on.
    }
    // A separate try block, so a failed hook above does not also cost the console its pointer
    // mode.
    try {
        if (DeviceHelper::IsXbox()) _application.SetRequiresPointerWhenRequested();
    } catch (...) {
        // A console-only setting: without it the app still runs.
    }
    // Not caught: a failure here goes to the application start.
    _application.SetPreferredLaunchFullScreen();
    _application.OnLaunched([this](const platform::LaunchArgs& e) { OnLaunched(e); });
}

// The exception handler goes in first, so it is already in place if a later hook fails.
void App::HookEvents() {
    _dispatcher.SetUnhandledExceptionHandler(
        [this](const std::exception_ptr& exception, bool& handled) { App_UnhandledException(exception, handled); });
    _application.OnSuspending([this](platform::SuspendingOperation& e) { OnSuspending(e); });
    _application.OnResuming([this] { OnResuming(); });
    // The two background events are hooked only where the platform reports them as present; the
    // destructor clears both regardless.
    const auto api = platform::ApiInformation::Current();
    if (api->IsEventPresent(ApplicationType, "EnteredBackground"))
        _application.OnEnteredBackground([this] { App_EnteredBackground(); });
    if (api->IsEventPresent(ApplicationType, "LeavingBackground"))
        _application.OnLeavingBackground([this] { App_LeavingBackground(); });
    // The ids are kept for the destructor. If a hook before this one throws, both stay 0 and
    // nothing is unsubscribed.
    _limitChanging = _memoryManager.OnLimitChanging([this](std::uint64_t oldLimit, std::uint64_t newLimit) {
        MemoryManager_AppMemoryUsageLimitChanging(oldLimit, newLimit);
    });
    _usageIncreased = _memoryManager.OnUsageIncreased([this] { MemoryManager_AppMemoryUsageIncreased(); });
}

// The callbacks hold a bare pointer to this object, and the application, dispatcher and memory
// manager live longer, so each callback is removed here before the object goes away.
App::~App() {
    if (_usageIncreased) _memoryManager.Unsubscribe(_usageIncreased);
    if (_limitChanging) _memoryManager.Unsubscribe(_limitChanging);
    _application.OnLaunched(nullptr);
    _application.OnSuspending(nullptr);
    _application.OnResuming(nullptr);
    _application.OnEnteredBackground(nullptr);
    _application.OnLeavingBackground(nullptr);
    _dispatcher.SetUnhandledExceptionHandler(nullptr);
}

// Can run more than once. The frame is made on the first call and reused, so a later launch with a
// page already shown only activates the window.
void App::OnLaunched(const platform::LaunchArgs& e) {
    auto rootFrame = _rootFrame;
    if (!rootFrame) {
        rootFrame = std::make_shared<Frame>();
        rootFrame->OnNavigationFailed([this](const std::string& pageTypeName) { OnNavigationFailed(pageTypeName); });
        _rootFrame = rootFrame;
    }
    // A prelaunch stops with an empty frame: no page is loaded and no window activated. The real
    // launch then finds that frame without content and navigates.
    if (e.prelaunchActivated) return;
    if (!rootFrame->HasContent()) rootFrame->Navigate(MainPageTypeName, e.arguments);
    _application.CurrentWindow().Activate();
}

void App::OnNavigationFailed(const std::string& pageTypeName) {
    throw std::runtime_error("Failed to load Page " + pageTypeName);
}

// The deferral is completed at once because nothing is saved here. Work added for suspension must
// finish before Complete.
void App::OnSuspending(platform::SuspendingOperation& e) {
    auto deferral = e.GetDeferral();
    deferral.Complete();
}

// Nothing to do on resumption; nothing here can fail.
void App::OnResuming() {}

void App::App_UnhandledException(const std::exception_ptr& exception, bool& handled) {
    // The count is tested before it grows: at 20 the exception is handled and logged as [21]; at
    // 21 the handler returns with the flag untouched.
    if (_exceptionCount >= HandledExceptionBudget) return;
    ++_exceptionCount;
    handled = true;
    Logger::LogError(TAG, "Unhandled exception [" + std::to_string(_exceptionCount) + "]", exception);
}

// Swallows failures, so they neither reach the platform's callback nor use up the
// unhandled-exception budget.
void App::App_EnteredBackground() {
    try {
        BackgroundHelper::OnEnteredBackground();
    } catch (...) {
    }
}

void App::App_LeavingBackground() {
    try {
        BackgroundHelper::OnLeavingBackground();
    } catch (...) {
    }
}

// Sorts the current usage level into high or normal and passes the current limit along. Both
// outcomes are reported, so a drop back to a lower level is announced too if the event fires
// again.
void App::MemoryManager_AppMemoryUsageIncreased() {
    try {
        const auto level = _memoryManager.UsageLevel();
        // OverLimit is compared only where the platform names that value; elsewhere High alone
        // decides.
        const bool overLimitKnown =
            platform::ApiInformation::Current()->IsEnumNamedValuePresent(MemoryUsageLevelType, "OverLimit");
        const bool high = (overLimitKnown && level == platform::AppMemoryUsageLevel::OverLimit) ||
                          level == platform::AppMemoryUsageLevel::High;
        const auto limit = _memoryManager.Limit();
        if (high)
            BackgroundHelper::OnHighMemory(limit);
        else
            BackgroundHelper::OnNormalMemory(limit);
    } catch (...) {
    }
}

// Judges the usage against the coming limit, not the old one. With 300 in use, a new limit of 400
// is only logged, while 300 or 200 counts as high memory.
void App::MemoryManager_AppMemoryUsageLimitChanging(std::uint64_t /*oldLimit*/, std::uint64_t newLimit) {
    try {
        const auto usage = _memoryManager.Usage();
        if (usage < newLimit) {
            Logger::LogInfo(TAG, "AppMemoryUsageLimitChanging " + std::to_string(newLimit));
            return;
        }
        Logger::LogInfo(TAG, "AppMemoryUsageLimitChanging " + std::to_string(newLimit) +
                                 " Current=" + std::to_string(_memoryManager.Usage()));
        // Passes the new limit, since this event announces a change that is still under way.
        BackgroundHelper::OnHighMemory(newLimit);
    } catch (...) {
    }
}

}  // namespace TessaryIPTV

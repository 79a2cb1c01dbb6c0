#pragma once
// The application object: made once by the application start, on the UI thread. Its
// constructor hooks the life-cycle events, in order: unhandled exceptions, suspension,
// resumption, entering and leaving the background (where the platform offers them), the memory
// manager's limit-changing and usage-increased events; then, on the console, the pointer mode;
// last, the full-screen launch. Launch shows the host page in a frame and activates the window.
//
// Unhandled exceptions: 1 to 21 are marked handled and logged with their count; from the 22nd on
// they stay unhandled and the process ends.
//
// The memory handlers run on the memory manager's thread; everything else on the UI thread.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "host/Frame.h"
#include "platform/async/IUiDispatcher.h"
#include "platform/ui/IApplication.h"
#include "platform/ui/IMemoryManager.h"

namespace TessaryIPTV {

class App {
public:
    static constexpr std::string_view TAG = "App";
    // How many unhandled exceptions may come before one is left unhandled.
    static constexpr std::int32_t HandledExceptionBudget = 21;

    // All three outlive the application object.
    App(platform::IApplication& application, platform::IUiDispatcher& dispatcher,
        platform::IMemoryManager& memoryManager);
    // Unhooks what the constructor hooked.
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    void OnLaunched(const platform::LaunchArgs& e);
    // Raises "Failed to load Page " + the page type's full name.
    [[noreturn]] void OnNavigationFailed(const std::string& pageTypeName);
    void OnSuspending(platform::SuspendingOperation& e);
    void OnResuming();
    void App_UnhandledException(const std::exception_ptr& exception, bool& handled);

    void App_EnteredBackground();
    void App_LeavingBackground();
    void MemoryManager_AppMemoryUsageIncreased();
    void MemoryManager_AppMemoryUsageLimitChanging(std::uint64_t oldLimit, std::uint64_t newLimit);

    // The window's content once launched; none before.
    const std::shared_ptr<Frame>& RootFrame() const noexcept { return _rootFrame; }

private:
    void InitializeComponent() noexcept { _contentLoaded = true; }
    void HookEvents();

    platform::IApplication& _application;
    platform::IUiDispatcher& _dispatcher;
    platform::IMemoryManager& _memoryManager;
    std::int32_t _exceptionCount = 0;
    bool _contentLoaded = false;
    std::shared_ptr<Frame> _rootFrame;
    platform::IMemoryManager::SubscriptionId _limitChanging = 0;
    platform::IMemoryManager::SubscriptionId _usageIncreased = 0;
};

}  // namespace TessaryIPTV

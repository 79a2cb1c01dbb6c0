#include "host/module/Program.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/App.h"
#include "host/ExtendedExecutionManager.h"
#include "host/page/MainPage.h"
#include "platform/core/Error.h"
#include "platform/linux/async/GLibDispatcher.h"
#include "platform/linux/ui/PolledMemoryManager.h"
#include "platform/linux/ui/gtk/GtkApp.h"
#include "platform/linux/ui/gtk/GtkInhibit.h"
#include "platform/linux/ui/gtk/GtkPageStack.h"
#include "platform/linux/ui/gtk/LogindSleepMonitor.h"
#include "platform/linux/web/WebKitGtkWebView.h"
#include "platform/storage/ApplicationData.h"
#include "platform/system/AppIdentity.h"
#include "platform/ui/UiFacilities.h"
#include "platform/web/PackageContent.h"

namespace TessaryIPTV::Program {

namespace {

// Takes "--package DIR" out of the command line: the folder of the web package to run. Answers
// the options that give a restart the same package (none for the default).
std::vector<std::string> TakePackageOption(std::vector<std::string>& args) {
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        if (args[i] != "--package") continue;
        const auto root = std::filesystem::absolute(args[i + 1]);
        platform::PackageContent::SetPackageRoot(root);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return {"--package", root.string()};
    }
    return {};
}

// The folder of the web-process extension: the build tree's own while it holds the extension
// (a run from the build tree), else the "webext" folder beside the running executable (an
// installed copy keeps the two together).
std::filesystem::path ExtensionFolder() {
    std::error_code error;
    const std::filesystem::path built = TESSARY_WEBEXT_DIR;
    if (std::filesystem::exists(built / TESSARY_WEBEXT_FILE, error)) return built;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "webext";
}

// The page's web view: WebKit's data beside the app's other data, the package's files through
// the safe package join (a refused or missing file is not served).
platform::linux_backend::WebViewSlot MakeWebView() {
    platform::linux_backend::WebViewOptions options{
        platform::ApplicationData::DataFolderPath(), ExtensionFolder(),
        [](std::string_view encodedPath) -> std::optional<std::filesystem::path> {
            try {
                return platform::PackageContent::Locate(encodedPath);
            } catch (const platform::Error&) {
                return std::nullopt;
            }
        }};
    auto view = std::make_shared<platform::linux_backend::WebKitGtkWebView>(std::move(options));
    GtkWidget* widget = view->Widget();
    return {std::move(view), widget};
}

// Takes the facilities and the page factory back out when the application has ended, whatever
// way it ended: they hold the dispatcher and the application, which end with Main.
struct FacilitiesInstalled {
    ~FacilitiesInstalled() {
        RegisterPageFactory(MainPageTypeName, {});
        platform::UiFacilities::SetDisplayRequest(nullptr);
        platform::UiFacilities::SetExtendedExecution(nullptr);
        platform::UiFacilities::SetApplication(nullptr);
    }
};

}  // namespace

int Main(std::vector<std::string> args) {
    auto packageOptions = TakePackageOption(args);
    using namespace platform::linux_backend;
    // The default main context, which the GTK main loop runs; this thread is the UI thread.
    GLibDispatcher dispatcher;
    auto application = std::make_shared<GtkApp>(dispatcher, std::string(platform::AppIdentity::ApplicationId));
    application->SetRestartOptions(std::move(packageOptions));
    FacilitiesInstalled installed;
    platform::UiFacilities::SetApplication(application);
    platform::UiFacilities::SetExtendedExecution(std::make_shared<GtkExtendedExecution>(application));
    platform::UiFacilities::SetDisplayRequest(std::make_shared<GtkDisplayRequest>(application));
    // Each navigation to the main page puts a new page stack into the window.
    MainPage::Register(dispatcher, [application]() -> std::shared_ptr<platform::IPageElementFactory> {
        auto* window = static_cast<GtkWindow*>(application->NativeWindow());
        if (!window) throw platform::Error(platform::ErrorKind::Unavailable, "The application has no window yet");
        return std::make_shared<GtkPageStack>(window, *application, MakeWebView);
    });

    PolledMemoryManager memoryManager;
    LogindSleepMonitor sleepMonitor(*application);
    std::unique_ptr<App> app;
    const int status = application->Run(std::move(args), [&] {
        app = std::make_unique<App>(*application, dispatcher, memoryManager);
        memoryManager.Start();
    });
    // No memory event may reach the application object once it is gone.
    memoryManager.Stop();
    app.reset();
    // The session's inhibit belongs to this run of the application: give it back while the
    // application still exists (nothing holds the manager's lock now, so this ends at once).
    auto ended = Common::ExtendedExecutionManager::Default().EndExtendedSession();
    return status;
}

}  // namespace TessaryIPTV::Program

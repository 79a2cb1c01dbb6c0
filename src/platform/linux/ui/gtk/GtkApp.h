#pragma once
// The application on GTK: one GtkApplication run on the main thread, whose main loop runs the
// default main context (and with it the UI dispatcher). Its start calls the application
// object's constructor, each activation the launch handler; its one window is made at the
// first launch, full screen when that was asked for. Command-line arguments are not given to
// GApplication: they become the launch arguments ("refresh" after a restart).

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ApplicationBase.h"

namespace platform::linux_backend {

class GtkApp final : public ApplicationBase {
public:
    GtkApp(IUiDispatcher& dispatcher, const std::string& applicationId);
    ~GtkApp() override;
    GtkApp(const GtkApp&) = delete;
    GtkApp& operator=(const GtkApp&) = delete;

    int Run(std::vector<std::string> commandLine, CreateApp createApp) override;
    void SetPreferredLaunchFullScreen() override;
    // Console only; nothing to do here.
    void SetRequiresPointerWhenRequested() override {}
    IWindow& CurrentWindow() override;

    // gtk_application_inhibit: a cookie, or 0 when refused (no session manager, not yet
    // registered). Best effort; never throws. On the UI thread.
    unsigned Inhibit(bool suspend, bool idle, const std::string& reason) noexcept;
    void Uninhibit(unsigned cookie) noexcept;

    // Options a restart passes to the new run before its arguments ("--package DIR"); they are
    // not launch arguments.
    void SetRestartOptions(std::vector<std::string> options);

    // The GtkApplication* and, once launched, the GtkWindow* (null before), for the host page.
    void* NativeApplication() const noexcept;
    void* NativeWindow() const noexcept;

    struct Native;  // the GTK side; defined with the GTK code

protected:
    void QuitMainLoop() override;
    void ReExecute(const std::string& arguments) override;

private:
    std::unique_ptr<Native> _native;
};

}  // namespace platform::linux_backend

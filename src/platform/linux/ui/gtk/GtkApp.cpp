/*
 * Runs the application on a GtkApplication and ties GLib's C callbacks to the C++ object through
 * Native, which the signals get as their data pointer. Run() stores the command line and the
 * factory, then blocks in the main loop: startup calls the factory, and activation makes the
 * window if there is none and raises the launch. The window stays hidden until
 * GtkWindowHandle::Activate() shows it. QuitMainLoop() ends the loop, and ReExecute() replaces the
 * process with a new run.
 */
#include "platform/linux/ui/gtk/GtkApp.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include "platform/linux/GLibHandles.h"

namespace platform::linux_backend {

namespace {

class GtkWindowHandle final : public IWindow {
public:
    explicit GtkWindowHandle(GtkApp::Native& native) : _native(native) {}
    void Activate() override;

private:
    GtkApp::Native& _native;
};

}  // namespace

// Its address is the data of the signal handlers and is also held by windowHandle, so it must not
// move while GtkApp lives.
struct GtkApp::Native {
    GtkApp* owner = nullptr;
    GObjectPtr<GtkApplication> application;
    GtkWindow* window = nullptr;  // owned by the application while it lives
    // Read when the window is made, so setting it later does not change an existing window; the
    // factory called at startup is early enough.
    bool fullScreen = false;
    std::vector<std::string> commandLine;
    std::vector<std::string> restartOptions;
    CreateApp createApp;
    GtkWindowHandle windowHandle{*this};

    std::string LaunchArguments() const {
        std::string joined;
        // Starts at 1 to leave out the program name: "tessary-play", "a", "b" gives "a b", and the
        // name alone gives an empty string.
        for (std::size_t i = 1; i < commandLine.size(); ++i) {
            if (i > 1) joined += ' ';
            joined += commandLine[i];
        }
        return joined;
    }

    static void OnStartup(GApplication*, gpointer data) {
        auto* self = static_cast<Native*>(data);
        try {
            if (self->createApp) self->createApp();
        } catch (...) {
            // An exception must not unwind through GLib's C frames, so it is handed to the owner
            // instead.
            self->owner->HandOver(std::current_exception());
        }
    }

    static void OnActivate(GApplication*, gpointer data) {
        auto* self = static_cast<Native*>(data);
        if (!self->window) {
            self->window = GTK_WINDOW(gtk_application_window_new(self->application.get()));
            gtk_window_set_title(self->window, "Tessary IPTV");
            if (self->fullScreen) gtk_window_fullscreen(self->window);
            g_signal_connect(self->window, "destroy", G_CALLBACK(OnWindowDestroyed), self);
        }
        LaunchArgs args;
        args.arguments = self->LaunchArguments();
        self->owner->RaiseLaunched(args);
    }

    // With the pointer cleared, Activate() does nothing once the window is gone, and a later
    // activation makes a new one.
    static void OnWindowDestroyed(GtkWidget*, gpointer data) { static_cast<Native*>(data)->window = nullptr; }
};

void GtkWindowHandle::Activate() {
    if (!_native.window) return;
    gtk_widget_show_all(GTK_WIDGET(_native.window));
    gtk_window_present(_native.window);
}

GtkApp::GtkApp(IUiDispatcher& dispatcher, const std::string& applicationId)
    : ApplicationBase(dispatcher), _native(std::make_unique<Native>()) {
    _native->owner = this;
    // Not unique: a restart replaces this process while its bus name may still be held.
    _native->application.reset(gtk_application_new(applicationId.c_str(), G_APPLICATION_NON_UNIQUE));
    g_signal_connect(_native->application.get(), "startup", G_CALLBACK(Native::OnStartup), _native.get());
    g_signal_connect(_native->application.get(), "activate", G_CALLBACK(Native::OnActivate), _native.get());
}

GtkApp::~GtkApp() {
    // The window and the application are reference counted and may outlive Native; a signal
    // arriving after that would carry a dangling pointer.
    if (_native->window) g_signal_handlers_disconnect_by_data(_native->window, _native.get());
    g_signal_handlers_disconnect_by_data(_native->application.get(), _native.get());
}

int GtkApp::Run(std::vector<std::string> commandLine, CreateApp createApp) {
    _native->commandLine = std::move(commandLine);
    _native->createApp = std::move(createApp);
    // Only the program's name: the rest are launch arguments, not GApplication's.
    std::string program = _native->commandLine.empty() ? std::string("tessary-play") : _native->commandLine.front();
    // Points into program, which lives until the loop has ended. The closing null is not part of
    // the count of 1.
    char* argv[] = {program.data(), nullptr};
    return g_application_run(G_APPLICATION(_native->application.get()), 1, argv);
}

void GtkApp::SetRestartOptions(std::vector<std::string> options) { _native->restartOptions = std::move(options); }

void GtkApp::SetPreferredLaunchFullScreen() { _native->fullScreen = true; }

IWindow& GtkApp::CurrentWindow() { return _native->windowHandle; }

unsigned GtkApp::Inhibit(bool suspend, bool idle, const std::string& reason) noexcept {
    auto* application = _native->application.get();
    // Registration happens within Run(), so a request made earlier is refused here. GTK also
    // answers 0 on failure, which leaves callers one value to test.
    if (!g_application_get_is_registered(G_APPLICATION(application))) return 0;
    int flags = 0;
    if (suspend) flags |= GTK_APPLICATION_INHIBIT_SUSPEND;
    if (idle) flags |= GTK_APPLICATION_INHIBIT_IDLE;
    return gtk_application_inhibit(application, _native->window, static_cast<GtkApplicationInhibitFlags>(flags),
                                   reason.c_str());
}

void GtkApp::Uninhibit(unsigned cookie) noexcept {
    if (cookie != 0) gtk_application_uninhibit(_native->application.get(), cookie);
}

void* GtkApp::NativeApplication() const noexcept { return _native->application.get(); }
void* GtkApp::NativeWindow() const noexcept { return _native->window; }

void GtkApp::QuitMainLoop() { g_application_quit(G_APPLICATION(_native->application.get())); }

void GtkApp::ReExecute(const std::string& arguments) {
    std::string program = _native->commandLine.empty() ? std::string("tessary-play") : _native->commandLine.front();
    std::string argument = arguments;
    std::vector<std::string> options = _native->restartOptions;
    // The entries point into the local strings, which must not change from here on. Options
    // "--package", "DIR" with arguments "refresh" give tessary-play, --package, DIR, refresh,
    // null; empty arguments add no entry.
    std::vector<char*> argv{program.data()};
    for (auto& option : options) argv.push_back(option.data());
    if (!argument.empty()) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The same executable as now, whatever argv[0] says. Returns only on failure.
    execv("/proc/self/exe", argv.data());
}

}  // namespace platform::linux_backend

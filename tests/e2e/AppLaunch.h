#pragma once
// One end-to-end run of the app: a temporary root holding HOME, the XDG folders and a runtime
// folder, a copy of the test package, a private session bus and a private X display, each
// ended by its own process id. The test process adopts the app's orphans (a child subreaper),
// so processes left behind by the app are found among its own children.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"

namespace tests::e2e {

namespace fs = std::filesystem;

// What the launch asks of the test page.
struct LaunchRequest {
    bool waitForGo = false;  // the page waits for the go file before it calls onAppLoaded
    bool exit = true;        // the page ends the app after its report
    std::vector<std::string> fetches;
    nlohmann::json playback;  // when set, the page plays this plan (playback.js) instead
    bool picking = false;     // the page picks files instead (picking.js)
};

inline void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ProcessEntry {
    int pid = 0;
    int parent = 0;
    char state = 0;
    std::string command;
};

// Every process of the machine as /proc shows it now.
inline std::vector<ProcessEntry> Processes() {
    std::vector<ProcessEntry> processes;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // "pid (command) state parent ...": the command may hold spaces and parentheses.
        const std::string stat = ReadText(entry.path() / "stat");
        const auto open = stat.find('(');
        const auto close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 2 > stat.size()) continue;
        ProcessEntry process{std::stoi(name), 0, 0, stat.substr(open + 1, close - open - 1)};
        std::istringstream rest(stat.substr(close + 2));
        rest >> process.state >> process.parent;
        processes.push_back(std::move(process));
    }
    return processes;
}

// The display and the bus the environment starts for the app.
inline bool IsTestService(const ProcessEntry& process) {
    return process.command == "Xvfb" || process.command == "dbus-daemon";
}

// Waits for what the app does in its own time; the bound only keeps a broken run from hanging.
template <typename Check>
bool Eventually(Check check) {
    for (int round = 0; round < 600; ++round) {
        if (check()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class AppEnvironment {
public:
    AppEnvironment() : _root("tessary-e2e") {
        prctl(PR_SET_CHILD_SUBREAPER, 1);
        for (const auto* name : {"home", "data", "config", "cache", "runtime"}) fs::create_directories(_root.Path() / name);
        chmod((_root.Path() / "runtime").c_str(), 0700);
        setenv("HOME", (_root.Path() / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (_root.Path() / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (_root.Path() / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (_root.Path() / "cache").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (_root.Path() / "runtime").c_str(), 1);
        setenv("NO_AT_BRIDGE", "1", 1);

        fs::copy(TESSARY_E2E_PACKAGE, Package(), fs::copy_options::recursive);
        WriteText(_root.Path() / "secret.txt", "outside");
        fs::create_symlink(_root.Path() / "secret.txt", Package() / "Web" / "link.txt");

        if (OnPath("dbus-daemon")) {
            // A session bus that starts no services, so nothing but the app's own processes
            // can be left behind.
            const fs::path config = _root.Path() / "bus.conf";
            WriteText(config, "<busconfig><type>session</type><listen>unix:dir=" + (_root.Path() / "runtime").string() +
                                  "</listen><policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                                  "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
            _bus = std::make_unique<ChildProcess>(
                std::vector<std::string>{"dbus-daemon", "--config-file=" + config.string(), "--nofork", "--print-address=1"},
                true);
            const std::string address = _bus->ReadLine();
            if (!address.empty()) setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        }
    }

    // Empty when the machine cannot run the app here.
    std::string Missing() const {
        if (!_display.Started()) return _display.Reason();
        if (!getenv("DBUS_SESSION_BUS_ADDRESS") || !_bus) return "needs dbus-daemon (package dbus-daemon)";
        return {};
    }

    fs::path Package() const { return _root.Path() / "package"; }
    const fs::path& Root() const { return _root.Path(); }

    // The page's backup file of that name, wherever the app keeps its backups.
    std::optional<fs::path> FindBackup(const std::string& name) const {
        std::error_code error;
        for (fs::recursive_directory_iterator entry(_root.Path() / "home", error), end; !error && entry != end;
             entry.increment(error)) {
            if (entry->path().filename() == name + ".tessaryBAK") return entry->path();
        }
        return std::nullopt;
    }

    // The report of that name once the app has written it whole.
    nlohmann::json AwaitReport(const std::string& name) const {
        nlohmann::json report;
        const bool written = Eventually([&] {
            const auto file = FindBackup(name);
            if (!file) return false;
            report = nlohmann::json::parse(ReadText(*file), nullptr, /*allow_exceptions=*/false);
            return !report.is_discarded();
        });
        if (!written) throw std::runtime_error("the page wrote no report \"" + name + "\"");
        if (report.contains("error")) throw std::runtime_error("the page failed: " + report["error"].dump());
        return report;
    }

    // The screen's colour at a point, as 0xRRGGBB.
    unsigned long PixelAt(int x, int y) const {
        Display* display = XOpenDisplay(nullptr);
        if (!display) throw std::runtime_error("cannot open the private display");
        XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xffffff : 0;
        if (image) XDestroyImage(image);
        XCloseDisplay(display);
        return pixel;
    }

    // Processes the test adopted from the app (every child but the display and the bus), the
    // ones that have ended reaped on the way.
    static std::set<std::string> LeftBehind() {
        std::set<std::string> left;
        for (const ProcessEntry& process : Processes()) {
            if (process.parent != getpid() || IsTestService(process)) continue;
            if (process.state == 'Z') {
                waitpid(process.pid, nullptr, WNOHANG);
                continue;
            }
            left.insert(process.command + " " + std::to_string(process.pid));
        }
        return left;
    }

private:
    TempFolder _root;
    XvfbDisplay _display;
    std::unique_ptr<ChildProcess> _bus;
};

// The app on the environment's package copy, for one launch.
class AppRun {
public:
    AppRun(AppEnvironment& environment, const std::string& tag, const LaunchRequest& request) {
        nlohmann::json launch{{"tag", tag}, {"waitForGo", request.waitForGo}, {"exit", request.exit},
                              {"fetches", request.fetches}, {"playback", request.playback},
                              {"picking", request.picking}};
        WriteText(environment.Package() / "Web" / "launch.js", "window.Launch = " + launch.dump() + ";\n");
        for (const auto* name : {"report", "waiting", "go", "playing", "move", "moved", "recorded", "picked", "again",
                                  "pickedAgain"}) {
            if (const auto file = environment.FindBackup(name)) fs::remove(*file);
        }
        _app = std::make_unique<ChildProcess>(
            std::vector<std::string>{TESSARY_APP, "--package", environment.Package().string()});
    }

    // The app's exit status once it ends by itself.
    int Finish() {
        std::string output;
        return _app->Finish(output);
    }

private:
    std::unique_ptr<ChildProcess> _app;
};

}  // namespace tests::e2e

// Suspension and resumption from logind's PrepareForSleep, on a private bus of its own
// (dbus-daemon), with the signal sent by dbus-send.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/async/GLibDispatcher.h"
#include "platform/linux/ui/gtk/LogindSleepMonitor.h"
#include "unit/host/HostFakes.h"

using platform::linux_backend::LogindSleepMonitor;

namespace {

// A dbus-daemon of its own for one test, ended (by its process id) with the test.
class PrivateBus {
public:
    // The daemon prints its address on the pipe that replaces its standard output, and the
    // blocking fgets waits for that one line. When pipe or fork fails, or the program cannot be
    // executed, address stays empty, which the test checks before it goes on.
    PrivateBus() {
        int out[2];
        if (pipe(out) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            // --nofork keeps the daemon in this very child, so _pid is the process the destructor
            // has to end.
            execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr);
            _exit(127);
        }
        // With the parent's copy of the write end still open, fgets would never see end of file
        // after a failed exec and would wait for ever.
        close(out[1]);
        char buffer[512];
        FILE* stream = fdopen(out[0], "r");
        if (stream && std::fgets(buffer, sizeof buffer, stream)) {
            address = buffer;
            while (!address.empty() && (address.back() == '\n' || address.back() == '\r')) address.pop_back();
        }
        if (stream) std::fclose(stream);
    }
    ~PrivateBus() {
        // _pid is still -1 when pipe or fork failed, and kill(-1, ...) would signal every process
        // the user may signal.
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Sends a signal from another connection; returns once it was sent.
    void Send(const std::string& path, const std::string& member, const std::string& argument) const {
        // The quotes keep the shell from acting on characters of the address, such as a semicolon
        // between alternatives.
        const std::string command = "dbus-send --bus='" + address + "' --type=signal " + path + " " + member + " " +
                                    argument;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::string address;

private:
    pid_t _pid = -1;
};

// Runs the default main context until the log holds count entries (or a generous bound passes).
void IterateUntil(platform::linux_backend::GLibDispatcher& dispatcher, const tests::CallLog& log, std::size_t count) {
    // Running out of time is not reported here; the caller notices it when it compares the
    // entries.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (log.Entries().size() < count && std::chrono::steady_clock::now() < giveUp) {
        if (!dispatcher.Iterate(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

TEST(LogindSleepMonitor, PrepareForSleepSuspendsAndResumes) {
    // Declared first and so destroyed last: the daemon outlives the monitor connected to it.
    PrivateBus bus;
    ASSERT_FALSE(bus.address.empty()) << "dbus-daemon did not start";
    platform::linux_backend::GLibDispatcher dispatcher;
    // The fake application gets a log of its own, so that nothing it records counts towards the
    // two entries awaited below.
    tests::CallLog hooks;
    tests::FakeApplication application(dispatcher, hooks);
    tests::CallLog log;
    bool deferralCompleted = false;
    application.OnSuspending([&](platform::SuspendingOperation& e) {
        log.Add("suspending");
        // Taken and completed within the handler, so IsComplete can be read right after.
        auto deferral = e.GetDeferral();
        deferral.Complete();
        deferralCompleted = e.IsComplete();
    });
    application.OnResuming([&] { log.Add("resuming"); });

    LogindSleepMonitor monitor(application, {bus.address, ""});
    ASSERT_TRUE(monitor.IsActive());
    // Neither another member nor another path counts.
    bus.Send("/org/freedesktop/login1", "org.freedesktop.login1.Manager.PrepareForShutdown", "boolean:true");
    bus.Send("/org/freedesktop/other", "org.freedesktop.login1.Manager.PrepareForSleep", "boolean:true");
    bus.Send("/org/freedesktop/login1", "org.freedesktop.login1.Manager.PrepareForSleep", "boolean:true");
    bus.Send("/org/freedesktop/login1", "org.freedesktop.login1.Manager.PrepareForSleep", "boolean:false");
    // The two signals that must not count were sent first. Had either been taken for a sleep, an
    // extra "suspending" would stand before "resuming" and the exact comparison would fail.
    IterateUntil(dispatcher, log, 2);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"suspending", "resuming"}));
    EXPECT_TRUE(deferralCompleted);
}

TEST(LogindSleepMonitor, WithoutABusNothingIsRaised) {
    platform::linux_backend::GLibDispatcher dispatcher;
    tests::CallLog log;
    tests::FakeApplication application(dispatcher, log);
    // No socket exists at this path, so the connection fails; construction must still succeed and
    // leave the monitor inactive.
    LogindSleepMonitor monitor(application, {"unix:path=/nonexistent/tessary-test-bus", ""});
    EXPECT_FALSE(monitor.IsActive());
}

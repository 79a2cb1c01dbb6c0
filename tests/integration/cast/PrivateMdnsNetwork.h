#pragma once
// A private mDNS network for one test: a system-bus dbus-daemon of its own, an avahi-daemon that
// owns org.freedesktop.Avahi on it inside a network namespace of its own (one multicast-capable
// veth link, nothing routed out), and avahi-publish announcing services through it. The process's
// system-bus address points at that bus while the network lives, so libvlc's avahi module finds
// the daemon. Only the daemon is inside the namespace. Each program is a child process stopped
// by its own process id.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace tests {

class PrivateMdnsNetwork {
public:
    static constexpr const char* kSystemBusVariable = "DBUS_SYSTEM_BUS_ADDRESS";
    static constexpr const char* kLink = "ct0";
    // TEST-NET-1, on a link that exists only inside the namespace.
    static constexpr const char* kAddress = "192.0.2.1";

    // Why no such network can be made here; empty when one can.
    static std::string Unavailable() {
        for (const char* program : {"dbus-daemon", "avahi-daemon", "avahi-publish", "unshare", "setpriv", "ip", "sh"}) {
            if (!OnPath(program)) {
                return std::string(program) +
                       " is not installed (packages dbus-daemon, avahi-daemon, avahi-utils, iproute2, util-linux)";
            }
        }
        if (geteuid() != 0) return "a network namespace and a private avahi-daemon need root";
        return {};
    }

    // Starts the bus and the daemon and waits until the daemon serves. Throws what failed.
    PrivateMdnsNetwork() : _folder(BusFolder()) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        const auto busConfig = _folder / "bus.conf";
        const auto avahiConfig = _folder / "avahi.conf";
        WriteBusConfig(busConfig);
        WriteAvahiConfig(avahiConfig);

        _bus.emplace(EndingWithTheTest({"dbus-daemon", "--config-file=" + busConfig.string(), "--nofork", "--print-address"}),
                     true);
        if (_bus->ReadLine().empty()) throw std::runtime_error("the private system bus gave no address");
        if (const char* before = std::getenv(kSystemBusVariable)) _previousAddress = before;
        setenv(kSystemBusVariable, ("unix:path=" + (_folder / "bus").string()).c_str(), 1);

        // The daemon gets a network namespace of its own with one veth link, and a mount namespace
        // whose private /run holds its pid file; the shell makes them and becomes the daemon.
        _daemon.emplace(EndingWithTheTest({"unshare", "-n", "-m", "sh", "-c",
                                           "ip link set lo up && ip link add ct0 type veth peer name ct1 && "
                                           "ip addr add 192.0.2.1/24 dev ct0 && ip link set ct0 up && "
                                           "ip link set ct1 up && mount -t tmpfs tmpfs /run && "
                                           "exec avahi-daemon -f '" +
                                               avahiConfig.string() +
                                               "' --no-drop-root --no-chroot --no-rlimits --no-proc-title 2>&1"}));
        for (std::string line = _daemon->ReadLine();; line = _daemon->ReadLine()) {
            if (line.empty()) throw std::runtime_error("avahi-daemon did not start in its namespace");
            if (line.find("Server startup complete") != std::string::npos) break;
        }
    }
    ~PrivateMdnsNetwork() {
        _services.clear();
        _daemon.reset();
        _bus.reset();
        if (_previousAddress) {
            setenv(kSystemBusVariable, _previousAddress->c_str(), 1);
        } else {
            unsetenv(kSystemBusVariable);
        }
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    PrivateMdnsNetwork(const PrivateMdnsNetwork&) = delete;
    PrivateMdnsNetwork& operator=(const PrivateMdnsNetwork&) = delete;

    // Announces a _googlecast._tcp service under serviceName with these TXT records (fn=..., ca=...,
    // ic=...) until Withdraw; answers once the daemon has established it.
    void Publish(const std::string& serviceName, const std::vector<std::string>& txt) {
        // It reports on its standard error; the shell hands that to the pipe and becomes it.
        std::vector<std::string> argv = {"sh", "-c", "exec \"$0\" \"$@\" 2>&1", "avahi-publish", "-s", serviceName,
                                         "_googlecast._tcp", "8009"};
        argv.insert(argv.end(), txt.begin(), txt.end());
        auto publisher = std::make_unique<ChildProcess>(EndingWithTheTest(std::move(argv)));
        const std::string line = publisher->ReadLine();
        if (line.find("Established") == std::string::npos)
            throw std::runtime_error("avahi-publish did not establish " + serviceName + ": " + line);
        _services[serviceName] = std::move(publisher);
    }
    void Withdraw(const std::string& serviceName) { _services.erase(serviceName); }

private:
    // The program, told to end when the thread that starts it ends (the test's, which is the test
    // process's main thread), so that a test that crashes leaves no daemon behind.
    static std::vector<std::string> EndingWithTheTest(std::vector<std::string> argv) {
        argv.insert(argv.begin(), {"setpriv", "--pdeathsig", "TERM"});
        return argv;
    }

    // One folder per process: libdbus reads the system-bus address once per process, so every
    // private bus of this process listens on the same path.
    static std::filesystem::path BusFolder() {
        return std::filesystem::temp_directory_path() / ("tessary-mdns-" + std::to_string(getpid()));
    }

    void WriteBusConfig(const std::filesystem::path& path) const {
        std::ofstream(path) << R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=)" << (_folder / "bus").string() << R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="org.freedesktop.Avahi"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_requested_reply="true" send_type="method_return"/>
    <allow send_requested_reply="true" send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
    <allow receive_type="signal"/>
  </policy>
</busconfig>
)";
    }
    static void WriteAvahiConfig(const std::filesystem::path& path) {
        std::ofstream(path) << "[server]\n"
                               "host-name=tessary-cast-test\n"
                               "use-ipv4=yes\n"
                               "use-ipv6=no\n"
                               "allow-interfaces=ct0\n"
                               "enable-dbus=yes\n"
                               "ratelimit-interval-usec=1000000\n"
                               "ratelimit-burst=1000\n"
                               "[wide-area]\n"
                               "enable-wide-area=no\n"
                               "[publish]\n"
                               "publish-hinfo=no\n"
                               "publish-workstation=no\n";
    }

    std::filesystem::path _folder;
    std::optional<std::string> _previousAddress;
    // Stopped in reverse: the publishers, the daemon, then the bus.
    std::optional<ChildProcess> _bus;
    std::optional<ChildProcess> _daemon;
    std::map<std::string, std::unique_ptr<ChildProcess>> _services;
};

}  // namespace tests

#pragma once
// A private session bus, the process's media controls on it, and a test client on a connection
// of its own. Skips the test, with the reason, where no dbus-daemon can be started.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "integration/media/MprisClient.h"
#include "integration/media/PrivateSessionBus.h"
#include "platform/linux/media/SessionMediaControls.h"

namespace tests {

class MprisFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (const auto why = PrivateSessionBus::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        _bus.emplace();
        _address.emplace(_bus->Address());
        _controls = platform::linux_backend::MakeSessionMediaControls();
        _client.emplace(_bus->Address(), platform::linux_backend::MprisBusName());
    }

    platform::linux_backend::MediaControlsState& Controls() { return *_controls; }
    MprisClient& Client() { return *_client; }

    // Destroyed in reverse: the client, the controls, the address, then the daemon.
    std::optional<PrivateSessionBus> _bus;
    std::optional<SessionBusAddressScope> _address;
    std::shared_ptr<platform::linux_backend::MediaControlsState> _controls;
    std::optional<MprisClient> _client;
};

}  // namespace tests

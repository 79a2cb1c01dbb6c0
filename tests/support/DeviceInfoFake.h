/*
 * A getter returns the public field as it stands at the call, so a test can change an answer
 * between two reads. The device ID, friendly name and token getters first check their own fail
 * flag and throw a platform::Error instead while it is set.
 */
#pragma once
// Device facts under a test's control, with failure injection and read counts.

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/system/IDeviceInfo.h"

namespace tests {

class FakeDeviceInfo : public platform::IDeviceInfo {
public:
    std::string family = "Windows.Desktop";
    std::string familyVersion = "0";
    platform::Guid deviceId{};
    std::string sku, manufacturer, productName, friendlyName;
    std::vector<std::uint8_t> token;
    bool failDeviceId = false;
    bool failToken = false;
    bool failFriendlyName = false;
    // Mutable because the getter that counts is const. Only this counter is atomic; the other
    // fields are plain, so set them before another thread starts reading.
    mutable std::atomic<int> tokenReads{0};

    std::string DeviceFamily() const override { return family; }
    std::string DeviceFamilyVersion() const override { return familyVersion; }
    platform::Guid DeviceId() const override {
        if (failDeviceId) throw platform::Error(platform::ErrorKind::Unavailable, "no device ID");
        return deviceId;
    }
    std::string SystemSku() const override { return sku; }
    std::string SystemManufacturer() const override { return manufacturer; }
    std::string SystemProductName() const override { return productName; }
    std::string FriendlyName() const override {
        if (failFriendlyName) throw platform::Error(platform::ErrorKind::Io, "no host name");
        return friendlyName;
    }
    std::vector<std::uint8_t> PackageSpecificToken() const override {
        // Counted before the failure check, so a read that throws counts too: two attempts with
        // failToken set leave tokenReads at 2.
        ++tokenReads;
        if (failToken) throw platform::Error(platform::ErrorKind::Unavailable, "no machine ID");
        return token;
    }
};

}  // namespace tests

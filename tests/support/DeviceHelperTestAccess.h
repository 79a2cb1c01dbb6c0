#pragma once
// Puts fake device facilities in place for one test and gives DeviceHelper a fresh start with
// them (its device family is read once, its hardware ID cached). Everything is restored when
// the object goes.

#include <memory>
#include <string>
#include <vector>

#include "platform/system/SystemFacilities.h"
#include "services/device/DeviceHelper.h"
#include "support/DeviceInfoFake.h"
#include "support/DeviceMemoryInfoFake.h"

namespace TessaryIPTV::JS::Common {

struct DeviceHelperTestAccess {
    static void Reset() { DeviceHelper::ResetStaticState(); }
    static std::vector<std::string> AppInfoLines() {
        std::vector<std::string> lines;
        DeviceHelper::WriteAppInfo([&](const std::string& line) { lines.push_back(line); });
        return lines;
    }
};

}  // namespace TessaryIPTV::JS::Common

namespace tests {

class DeviceFacilitiesOverride {
public:
    explicit DeviceFacilitiesOverride(const std::string& family = "Windows.Desktop")
        : device(std::make_shared<FakeDeviceInfo>()), memory(std::make_shared<FakeMemoryInfo>()) {
        device->family = family;
        platform::SystemFacilities::SetDeviceInfoForTests(device);
        platform::SystemFacilities::SetMemoryInfoForTests(memory);
        TessaryIPTV::JS::Common::DeviceHelperTestAccess::Reset();
    }
    ~DeviceFacilitiesOverride() {
        platform::SystemFacilities::SetDeviceInfoForTests(nullptr);
        platform::SystemFacilities::SetMemoryInfoForTests(nullptr);
        TessaryIPTV::JS::Common::DeviceHelperTestAccess::Reset();
    }
    DeviceFacilitiesOverride(const DeviceFacilitiesOverride&) = delete;
    DeviceFacilitiesOverride& operator=(const DeviceFacilitiesOverride&) = delete;

    // Re-reads the family after a test changed device->family.
    void Refresh() const { TessaryIPTV::JS::Common::DeviceHelperTestAccess::Reset(); }

    std::shared_ptr<FakeDeviceInfo> device;
    std::shared_ptr<FakeMemoryInfo> memory;
};

}  // namespace tests

#pragma once
// The process's device, memory and adapter facilities. Each is the platform backend linked into
// the process (src/platform/linux/system) unless a test replaced it. Safe to call from any
// thread; a caller keeps the returned object alive for as long as it uses it.

#include <memory>

#include "platform/system/IDeviceInfo.h"
#include "platform/system/IMemoryInfo.h"
#include "platform/system/INetworkAdapters.h"

namespace platform::SystemFacilities {

std::shared_ptr<IDeviceInfo> DeviceInfo();
std::shared_ptr<IMemoryInfo> MemoryInfo();
std::shared_ptr<INetworkAdapters> NetworkAdapters();

// Test seams: replace the facility for the whole process; null restores the backend.
void SetDeviceInfoForTests(std::shared_ptr<IDeviceInfo> deviceInfo);
void SetMemoryInfoForTests(std::shared_ptr<IMemoryInfo> memoryInfo);
void SetNetworkAdaptersForTests(std::shared_ptr<INetworkAdapters> adapters);

}  // namespace platform::SystemFacilities

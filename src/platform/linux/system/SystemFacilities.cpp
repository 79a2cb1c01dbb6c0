/*
 * Hands out one shared object for each of device info, memory info and network adapters, built on
 * first request with the real system paths. All getters and test setters go through GetOrMake and
 * Replace, which take the same registry mutex.
 */
#include "platform/system/SystemFacilities.h"

#include <mutex>

#include "platform/linux/system/IfAddrsNetworkAdapters.h"
#include "platform/linux/system/LinuxDeviceInfo.h"
#include "platform/linux/system/ProcMemoryInfo.h"
#include "platform/system/AppIdentity.h"

namespace platform::SystemFacilities {

namespace {

constexpr const char* SysfsRoot = "/sys";
constexpr const char* MachineIdPath = "/etc/machine-id";
constexpr const char* ProcRoot = "/proc";
constexpr const char* CgroupRoot = "/sys/fs/cgroup";

// The mutex guards the three pointers, not the objects they point to.
struct Registry {
    std::mutex mutex;
    std::shared_ptr<IDeviceInfo> deviceInfo;
    std::shared_ptr<IMemoryInfo> memoryInfo;
    std::shared_ptr<INetworkAdapters> adapters;
};

// A function-local static is constructed on first use, under the language's own thread-safe
// initialisation, so callers running during static initialisation also find it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// make runs with the mutex held, so it must not call back into these getters or setters: the mutex
// is not recursive. If make throws, the slot stays empty and the next call tries again.
template <typename T, typename Make>
std::shared_ptr<T> GetOrMake(std::shared_ptr<T> Registry::*slot, Make make) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    auto& value = registry.*slot;
    if (!value) value = make();
    return value;
}

// Callers that already hold the former object keep it alive; a null value empties the slot, so the
// next getter builds the real one again.
template <typename T>
void Replace(std::shared_ptr<T> Registry::*slot, std::shared_ptr<T> value) {
    auto& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.*slot = std::move(value);
}

}  // namespace

std::shared_ptr<IDeviceInfo> DeviceInfo() {
    return GetOrMake(&Registry::deviceInfo, [] {
        return std::make_shared<linux_backend::LinuxDeviceInfo>(SysfsRoot, MachineIdPath,
                                                                 std::string(AppIdentity::ApplicationId));
    });
}

std::shared_ptr<IMemoryInfo> MemoryInfo() {
    return GetOrMake(&Registry::memoryInfo,
                     [] { return std::make_shared<linux_backend::ProcMemoryInfo>(ProcRoot, CgroupRoot); });
}

std::shared_ptr<INetworkAdapters> NetworkAdapters() {
    return GetOrMake(&Registry::adapters, [] { return std::make_shared<linux_backend::IfAddrsNetworkAdapters>(SysfsRoot); });
}

void SetDeviceInfoForTests(std::shared_ptr<IDeviceInfo> deviceInfo) { Replace(&Registry::deviceInfo, std::move(deviceInfo)); }
void SetMemoryInfoForTests(std::shared_ptr<IMemoryInfo> memoryInfo) { Replace(&Registry::memoryInfo, std::move(memoryInfo)); }
void SetNetworkAdaptersForTests(std::shared_ptr<INetworkAdapters> adapters) { Replace(&Registry::adapters, std::move(adapters)); }

}  // namespace platform::SystemFacilities

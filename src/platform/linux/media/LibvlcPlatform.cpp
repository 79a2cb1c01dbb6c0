/*
 * Supplies an empty audio option list, the hardware decoding option for on or off, and one
 * platform object for the process.
 */
#include "platform/linux/media/LibvlcPlatform.h"

namespace platform {

namespace linux_backend {

std::vector<std::string> LibvlcPlatform::AudioOptions() const { return {}; }

std::string LibvlcPlatform::HwDecodingOption(bool enabled) const { return enabled ? kHwDecodingOn : kHwDecodingOff; }

}  // namespace linux_backend

std::shared_ptr<ILibvlcPlatform> ILibvlcPlatform::ForProcess() {
    // Built on the first call, and only once even when threads race here.
    static const auto platform = std::make_shared<linux_backend::LibvlcPlatform>();
    return platform;
}

}  // namespace platform

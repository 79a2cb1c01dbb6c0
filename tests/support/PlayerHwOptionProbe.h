#pragma once
// libvlc's headless values, except that the hardware-decoding media option is made observable:
// it becomes ":meta-title=" followed by the real option text, so the title libvlc reports for
// the media once it plays names the last option the player added before that play.

#include <string>

#include "platform/linux/media/HeadlessLibvlcPlatform.h"
#include "platform/linux/media/LibvlcPlatform.h"

namespace tests {

class PlayerHwOptionProbe final : public platform::ILibvlcPlatform {
public:
    static constexpr const char* kTitleOption = ":meta-title=";

    std::vector<std::string> AudioOptions() const override { return _headless.AudioOptions(); }
    std::string HwDecodingOption(bool enabled) const override {
        return kTitleOption + _headless.HwDecodingOption(enabled);
    }

private:
    platform::linux_backend::HeadlessLibvlcPlatform _headless;
};

}  // namespace tests

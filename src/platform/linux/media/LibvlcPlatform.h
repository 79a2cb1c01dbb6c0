#pragma once
// libvlc's values on the Linux desktop: libvlc picks the audio output itself (PulseAudio, ALSA,
// ...), and hardware decoding takes whichever VA-API or VDPAU decoder libvlc finds.

#include "platform/media/ILibvlcPlatform.h"

namespace platform::linux_backend {

class LibvlcPlatform : public ILibvlcPlatform {
public:
    static constexpr const char* kHwDecodingOn = ":avcodec-hw=any";
    static constexpr const char* kHwDecodingOff = ":avcodec-hw=none";

    std::vector<std::string> AudioOptions() const override;
    std::string HwDecodingOption(bool enabled) const override;
};

}  // namespace platform::linux_backend

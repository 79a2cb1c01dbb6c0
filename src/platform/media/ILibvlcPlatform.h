#pragma once
// What libvlc needs from the platform beyond the video view: the audio output options that end
// every instance's option list, and the per-media hardware-decoding option.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class ILibvlcPlatform {
public:
    virtual ~ILibvlcPlatform() = default;

    // Appended last to the option list of every libvlc instance; empty for libvlc's default.
    virtual std::vector<std::string> AudioOptions() const = 0;
    // The media option that turns hardware decoding on or off.
    virtual std::string HwDecodingOption(bool enabled) const = 0;

    // The platform's own values (defined by the platform's backend).
    static std::shared_ptr<ILibvlcPlatform> ForProcess();
};

}  // namespace platform

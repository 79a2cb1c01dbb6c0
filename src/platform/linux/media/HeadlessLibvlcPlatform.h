#pragma once
// libvlc's Linux values for runs without sound devices (tests, benchmarks): the dummy audio
// output, which plays nothing and needs no device or sound server.

#include "platform/linux/media/LibvlcPlatform.h"

namespace platform::linux_backend {

class HeadlessLibvlcPlatform final : public LibvlcPlatform {
public:
    static constexpr const char* kDummyAudioOutput = "--aout=dummy";

    std::vector<std::string> AudioOptions() const override { return {kDummyAudioOutput}; }
};

}  // namespace platform::linux_backend

#pragma once
// The app package's identity as the build fixed it.

#include <cstdint>
#include <string>

namespace platform {

struct PackageVersion {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    std::uint16_t Build = 0;
    std::uint16_t Revision = 0;
};

enum class ProcessorArchitecture : std::int32_t {
    X86 = 0,
    Arm = 5,
    X64 = 9,
    Neutral = 11,
    Arm64 = 12,
    X86OnArm64 = 14,
    Unknown = 65535,
};

// The value's name ("X64", "Arm64", ...); a value without a name gives its decimal number.
std::string ArchitectureName(ProcessorArchitecture architecture);

class PackageInfo {
public:
    static PackageVersion Version();
    static ProcessorArchitecture Architecture();
    static std::string DisplayName();
};

}  // namespace platform

#include "platform/system/PackageInfo.h"

#ifndef TESSARY_PACKAGE_VERSION_MAJOR
#error "the package identity comes from the build (see this folder's CMakeLists.txt)"
#endif

namespace platform {

std::string ArchitectureName(ProcessorArchitecture architecture) {
    switch (architecture) {
        case ProcessorArchitecture::X86: return "X86";
        case ProcessorArchitecture::Arm: return "Arm";
        case ProcessorArchitecture::X64: return "X64";
        case ProcessorArchitecture::Neutral: return "Neutral";
        case ProcessorArchitecture::Arm64: return "Arm64";
        case ProcessorArchitecture::X86OnArm64: return "X86OnArm64";
        case ProcessorArchitecture::Unknown: return "Unknown";
    }
    return std::to_string(static_cast<std::int32_t>(architecture));
}

PackageVersion PackageInfo::Version() {
    return {TESSARY_PACKAGE_VERSION_MAJOR, TESSARY_PACKAGE_VERSION_MINOR, TESSARY_PACKAGE_VERSION_BUILD,
            TESSARY_PACKAGE_VERSION_REVISION};
}

ProcessorArchitecture PackageInfo::Architecture() { return ProcessorArchitecture::TESSARY_PACKAGE_ARCHITECTURE; }

std::string PackageInfo::DisplayName() { return TESSARY_PACKAGE_DISPLAY_NAME; }

}  // namespace platform

/*
 * Checks that processor architecture values are turned into their names and that the package
 * reports its expected version and display name.
 */
#include <gtest/gtest.h>

#include "platform/system/PackageInfo.h"

using platform::ArchitectureName;
using platform::ProcessorArchitecture;

TEST(PackageInfo, ArchitectureNames) {
    // The values 3 and -1 have no name in the enumeration, so they must come back as the decimal
    // number, sign included, and not as "Unknown", which belongs to a value of its own.
    const std::pair<ProcessorArchitecture, const char*> cases[] = {
        {ProcessorArchitecture::X86, "X86"},
        {ProcessorArchitecture::Arm, "Arm"},
        {ProcessorArchitecture::X64, "X64"},
        {ProcessorArchitecture::Neutral, "Neutral"},
        {ProcessorArchitecture::Arm64, "Arm64"},
        {ProcessorArchitecture::X86OnArm64, "X86OnArm64"},
        {ProcessorArchitecture::Unknown, "Unknown"},
        {static_cast<ProcessorArchitecture>(3), "3"},
        {static_cast<ProcessorArchitecture>(-1), "-1"},
    };
    for (const auto& [architecture, name] : cases) EXPECT_EQ(ArchitectureName(architecture), name);
}

TEST(PackageInfo, IdentityFromTheBuild) {
    const auto version = platform::PackageInfo::Version();
    EXPECT_EQ(version.Major, 1);
    EXPECT_EQ(version.Minor, 0);
    EXPECT_EQ(version.Build, 0);
    EXPECT_EQ(version.Revision, 0);
    EXPECT_EQ(platform::PackageInfo::DisplayName(), "Tessary IPTV");
}

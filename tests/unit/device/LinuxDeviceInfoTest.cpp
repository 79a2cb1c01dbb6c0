#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Error.h"
#include "platform/crypto/Crypto.h"
#include "platform/linux/system/LinuxDeviceInfo.h"
#include "platform/system/AppIdentity.h"
#include "platform/system/SystemFacilities.h"
#include "services/device/DeviceHelper.h"
#include "support/DeviceFixtureTree.h"
#include "support/DeviceHelperTestAccess.h"
#include "support/PlatformError.h"

using platform::ErrorKind;
using platform::linux_backend::LinuxDeviceInfo;
using TessaryIPTV::JS::Common::DeviceHelper;
using TessaryIPTV::JS::Common::DeviceHelperTestAccess;

namespace {

constexpr const char* MachineId = "0123456789abcdef0123456789abcdef";
const std::string AppId(platform::AppIdentity::ApplicationId);

class LinuxDeviceInfoTest : public ::testing::Test {
protected:
    LinuxDeviceInfo Backend(const std::string& appId = AppId) const {
        return LinuxDeviceInfo(tree.Path("sys"), tree.Path("etc/machine-id"), appId);
    }
    static std::string TokenText(const LinuxDeviceInfo& info) {
        const auto token = info.PackageSpecificToken();
        return platform::Base64Encode(std::span<const std::uint8_t>(token));
    }
    // The device ID as the system writes it.
    static std::string GuidText(const LinuxDeviceInfo& info) {
        tests::DeviceFacilitiesOverride facilities;
        facilities.device->deviceId = info.DeviceId();
        return DeviceHelper::GetDeviceID().value_or("none");
    }

    tests::DeviceFixtureTree tree;
};

}  // namespace

TEST_F(LinuxDeviceInfoTest, PackKernelRelease) {
    struct Case {
        const char* release;
        std::uint64_t major, minor, patch;
    };
    const Case cases[] = {
        {"6.1.0-18-amd64", 6, 1, 0}, {"7.3.0-fc-v793", 7, 3, 0}, {"5.15.167.4-microsoft-standard-WSL2", 5, 15, 167},
        {"6.8", 6, 8, 0},            {"4", 4, 0, 0},             {"6.1.70000", 6, 1, 65535},
        {"6.", 6, 0, 0},             {"3.10.0+", 3, 10, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinuxDeviceInfo::PackKernelRelease(c.release), (c.major << 48) | (c.minor << 32) | (c.patch << 16))
            << c.release;
    }
    for (const char* bad : {"", "v6.1", "-1"}) {
        tests::ExpectPlatformError(ErrorKind::Unavailable, [&] { LinuxDeviceInfo::PackKernelRelease(bad); }, bad);
    }
}

TEST_F(LinuxDeviceInfoTest, FamilyAndVersionOfThisKernel) {
    const auto info = Backend();
    EXPECT_EQ(info.DeviceFamily(), "Linux.Desktop");
    tests::DeviceFacilitiesOverride restore;  // the helper reads the real backend below
    platform::SystemFacilities::SetDeviceInfoForTests(std::make_shared<LinuxDeviceInfo>(Backend()));
    DeviceHelperTestAccess::Reset();
    const auto version = DeviceHelper::GetFormattedBuildVersion();
    EXPECT_NE(version, "0.0.0.0");
    EXPECT_TRUE(version.ends_with(".0")) << version;
    EXPECT_FALSE(DeviceHelper::IsXbox() || DeviceHelper::IsMobile() || DeviceHelper::IsDesktop());
}

TEST_F(LinuxDeviceInfoTest, DmiFactsAndHostName) {
    tree.Write("sys/class/dmi/id/sys_vendor", "Tessary Labs\n");
    tree.Write("sys/class/dmi/id/product_name", "Player Box 2  \n");
    const auto info = Backend();
    EXPECT_EQ(info.SystemManufacturer(), "Tessary Labs");
    EXPECT_EQ(info.SystemProductName(), "Player Box 2");
    EXPECT_EQ(info.SystemSku(), "");  // not there
    char host[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(info.FriendlyName(), host);
}

TEST_F(LinuxDeviceInfoTest, IdentifiersHaveFixedValuesForAMachineId) {
    tree.Write("etc/machine-id", std::string(MachineId) + "\n");
    // Fixed values: the derivation must never change between builds or runs.
    EXPECT_EQ(TokenText(Backend()), "MC+6Y1OoqAO/abdRQGkFWBGyh+AkP8K0HeZdqLaREw8=");
    EXPECT_EQ(GuidText(Backend()), "a631e44b-1906-49af-bbb4-83c974df0341");
}

TEST_F(LinuxDeviceInfoTest, IdentifiersNeverShowTheMachineId) {
    tree.Write("etc/machine-id", std::string(MachineId) + "\n");
    const auto token = Backend().PackageSpecificToken();
    const auto id = Backend().DeviceId();
    std::string upperId = MachineId;
    for (auto& c : upperId) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(platform::HexUpper(std::span<const std::uint8_t>(token)).find(upperId.substr(0, 8)), std::string::npos);
    EXPECT_NE(platform::HexUpper(std::span<const std::uint8_t>(id)), upperId);
    EXPECT_NE(TokenText(Backend()), GuidText(Backend()));
}

TEST_F(LinuxDeviceInfoTest, IdentifiersFollowTheMachineIdAndTheApp) {
    tree.Write("etc/machine-id", std::string(MachineId) + "\n");
    const auto token = TokenText(Backend());
    const auto guid = GuidText(Backend());
    EXPECT_NE(TokenText(Backend("org.example.OtherApp")), token);
    EXPECT_NE(GuidText(Backend("org.example.OtherApp")), guid);

    tree.Write("etc/machine-id", "fedcba9876543210fedcba9876543210\n");
    EXPECT_NE(TokenText(Backend()), token);
    EXPECT_NE(GuidText(Backend()), guid);
    // The text's letter case and surrounding white space do not change the ID.
    tree.Write("etc/machine-id", std::string("  0123456789ABCDEF0123456789ABCDEF\n"));
    EXPECT_EQ(TokenText(Backend()), token);
}

TEST_F(LinuxDeviceInfoTest, IdentifiersAreStableAcrossProcesses) {
    tree.Write("etc/machine-id", std::string(MachineId) + "\n");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        const auto text = TokenText(Backend()) + " " + GuidText(Backend());
        const bool written = write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    std::string fromChild;
    char chunk[256];
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) fromChild.append(chunk, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fromChild, TokenText(Backend()) + " " + GuidText(Backend()));
}

TEST_F(LinuxDeviceInfoTest, WithoutAMachineIdThereAreNoIdentifiers) {
    struct Case {
        const char* name;
        std::optional<const char*> content;  // none: no file
    };
    const Case cases[] = {
        {"missing", std::nullopt}, {"empty", ""}, {"blank", " \n"},
        {"uninitialized", "uninitialized\n"}, {"short", "0123456789abcdef\n"},
        {"not hexadecimal", "0123456789abcdef0123456789abcdeg\n"},
    };
    tree.Write("sys/class/dmi/id/sys_vendor", "Tessary Labs\n");
    for (const auto& c : cases) {
        std::filesystem::remove(tree.Path("etc/machine-id"));
        if (c.content) tree.Write("etc/machine-id", *c.content);
        const auto info = Backend();
        tests::ExpectPlatformError(ErrorKind::Unavailable, [&] { info.PackageSpecificToken(); }, c.name);
        tests::ExpectPlatformError(ErrorKind::Unavailable, [&] { info.DeviceId(); }, c.name);

        tests::DeviceFacilitiesOverride restore;
        platform::SystemFacilities::SetDeviceInfoForTests(std::make_shared<LinuxDeviceInfo>(Backend()));
        EXPECT_EQ(DeviceHelper::GetHardwareId(), std::nullopt) << c.name;
        EXPECT_EQ(DeviceHelper::GetDeviceID(), std::nullopt) << c.name;
        EXPECT_EQ(DeviceHelper::GetDeviceManufacturer(), std::optional<std::string>("Tessary Labs")) << c.name;
    }
}

/*
 * Answers device queries by reading the kernel, sysfs and the machine ID file afresh on each call;
 * the object holds only two paths and the application ID. DeviceId and PackageSpecificToken share
 * one key from MachineIdKey and differ in the label they hash, so changing the application ID or
 * either label changes the identifiers. Missing DMI values come back as empty strings, whereas an
 * unusable machine ID or a failed system call throws.
 */
#include "platform/linux/system/LinuxDeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/core/AsciiText.h"
#include "platform/core/Error.h"
#include "platform/crypto/Crypto.h"
#include "platform/linux/system/SysfsText.h"

namespace platform::linux_backend {

namespace {

// Appended to the application ID for the device GUID, so it never equals the token.
constexpr std::string_view DeviceIdLabelSuffix = "/DeviceId";

}  // namespace

LinuxDeviceInfo::LinuxDeviceInfo(std::filesystem::path sysfsRoot, std::filesystem::path machineIdPath,
                                 std::string applicationId)
    : _sysfsRoot(std::move(sysfsRoot)), _machineIdPath(std::move(machineIdPath)), _applicationId(std::move(applicationId)) {}

// Parses up to three dot-separated numbers and stops at the first other character.
// "6.1.0-18-amd64" gives 6, 1 and 0, packed as 1688854155231232; the low 16 bits are always zero.
std::uint64_t LinuxDeviceInfo::PackKernelRelease(std::string_view release) {
    std::uint64_t fields[3] = {0, 0, 0};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (pos >= release.size() || release[pos] < '0' || release[pos] > '9') {
            // Only the first field is mandatory; "6.x" is accepted as 6.0.0.
            if (i == 0) throw Error(ErrorKind::Unavailable, "kernel release is not a version: " + std::string(release));
            break;
        }
        std::uint64_t value = 0;
        while (pos < release.size() && release[pos] >= '0' && release[pos] <= '9') {
            // Clamping after each digit, not at the end, keeps value small enough that a long run
            // of digits cannot overflow, and stops a field from spilling into its neighbour when
            // shifted.
            value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(release[pos] - '0'), 0xFFFF);
            ++pos;
        }
        fields[i] = value;
        if (pos >= release.size() || release[pos] != '.') break;
        ++pos;
    }
    return (fields[0] << 48) | (fields[1] << 32) | (fields[2] << 16);
}

std::string LinuxDeviceInfo::DeviceFamily() const { return std::string(Family); }

std::string LinuxDeviceInfo::DeviceFamilyVersion() const {
    utsname names{};
    if (uname(&names) != 0) throw Error(ErrorKind::Io, std::string("uname: ") + std::strerror(errno));
    return std::to_string(PackKernelRelease(names.release));
}

Guid LinuxDeviceInfo::DeviceId() const {
    const auto digest = HmacSha256(MachineIdKey(), _applicationId + std::string(DeviceIdLabelSuffix));
    Guid id{};
    // Only the leading bytes of the digest fit the GUID; PackageSpecificToken returns the digest
    // whole.
    std::copy_n(digest.begin(), id.size(), id.begin());
    // A random-form (version 4, RFC 4122 variant) UUID, as systemd shapes its app-specific IDs.
    id[6] = static_cast<std::uint8_t>((id[6] & 0x0F) | 0x40);
    // Keeps the low six bits and sets the top two to 10, so 0xFF becomes 0xBF.
    id[8] = static_cast<std::uint8_t>((id[8] & 0x3F) | 0x80);
    return id;
}

std::string LinuxDeviceInfo::SystemSku() const { return DmiValue("product_sku"); }
std::string LinuxDeviceInfo::SystemManufacturer() const { return DmiValue("sys_vendor"); }
std::string LinuxDeviceInfo::SystemProductName() const { return DmiValue("product_name"); }

std::string LinuxDeviceInfo::FriendlyName() const {
    // The array is zeroed and gethostname is told it is one byte shorter, so the text is
    // terminated even if the name was truncated.
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0) throw Error(ErrorKind::Io, std::string("gethostname: ") + std::strerror(errno));
    return name;
}

std::vector<std::uint8_t> LinuxDeviceInfo::PackageSpecificToken() const {
    const auto digest = HmacSha256(MachineIdKey(), _applicationId);
    return {digest.begin(), digest.end()};
}

std::string LinuxDeviceInfo::MachineIdKey() const {
    const auto text = ReadSmallTextFile(_machineIdPath);
    if (!text) throw Error(ErrorKind::Unavailable, "machine ID unreadable: " + _machineIdPath.string());
    const auto hex = TrimWhiteSpace(*text);
    if (hex.empty()) throw Error(ErrorKind::Unavailable, "machine ID is empty: " + _machineIdPath.string());
    std::string key;
    if (hex.size() == 32) {
        for (std::size_t i = 0; i < hex.size(); i += 2) {
            const int high = platform::HexDigitValue(hex[i]);
            const int low = platform::HexDigitValue(hex[i + 1]);
            // Leaving early makes the key shorter than 16 bytes, which the length check below
            // turns into the malformed error.
            if (high < 0 || low < 0) break;
            // Two digits make one byte: "7f" gives 7 * 16 + 15 = 127.
            key.push_back(static_cast<char>(high * 16 + low));
        }
    }
    // Like systemd, anything but 32 hexadecimal digits (for example "uninitialized") is no ID.
    if (key.size() != 16) throw Error(ErrorKind::Unavailable, "machine ID is malformed: " + _machineIdPath.string());
    return key;
}

std::string LinuxDeviceInfo::DmiValue(const char* attribute) const {
    return ReadSysfsValue(_sysfsRoot / "class" / "dmi" / "id" / attribute).value_or("");
}

}  // namespace platform::linux_backend

#pragma once
// Reading the small text files of sysfs, procfs and /etc.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::linux_backend {

// The whole file (these files are a few kilobytes at most); none when it cannot be read.
std::optional<std::string> ReadSmallTextFile(const std::filesystem::path& path);

// The file's text without trailing white space (sysfs values end in a line break); none when
// it cannot be read.
std::optional<std::string> ReadSysfsValue(const std::filesystem::path& path);

std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace platform::linux_backend

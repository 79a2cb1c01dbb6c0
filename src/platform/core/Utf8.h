#pragma once
// UTF-8 hygiene for texts from media files, the network and the file system.

#include <string>
#include <string_view>

namespace platform {

bool IsValidUtf8(std::string_view text) noexcept;
// Every invalid sequence becomes U+FFFD; never throws for content.
std::string Utf8Sanitize(std::string_view text);

}  // namespace platform

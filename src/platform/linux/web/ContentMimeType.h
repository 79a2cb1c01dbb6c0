#pragma once
// The MIME type of a packaged file, by its extension (ASCII case-insensitive). Anything not in
// the table is served as application/octet-stream.

#include <filesystem>
#include <string>

namespace platform::linux_backend {

std::string ContentMimeType(const std::filesystem::path& file);

}  // namespace platform::linux_backend

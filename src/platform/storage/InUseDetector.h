#pragma once
// A file is in use while any descriptor of this process is open on it for writing, whoever
// opened it (libvlc's recording descriptors included).

#include <filesystem>

namespace platform {

class InUseDetector {
public:
    // False for a path that does not exist.
    static bool IsOpenForWriting(const std::filesystem::path& path);
};

}  // namespace platform

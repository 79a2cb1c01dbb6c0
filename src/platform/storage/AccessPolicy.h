#pragma once
// What full-path access may reach: after resolving symlinks, the path must lie in the app's local
// folder, in (or below) a folder that the downloads-folder service created for the app, or be a
// remembered item (FutureAccessList) or lie below a remembered folder. A path that does not exist,
// or holds a NUL, is not reachable.

#include <filesystem>

namespace platform {

class AccessPolicy {
public:
    static bool IsReachable(const std::filesystem::path& path);
};

}  // namespace platform

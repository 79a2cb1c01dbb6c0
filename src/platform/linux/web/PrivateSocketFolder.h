#pragma once
// A folder only this user can enter (0700), for the script-call socket: under $XDG_RUNTIME_DIR,
// or under /tmp where that is unset or unusable. Removed, with what it holds, by its owner.

#include <filesystem>

namespace platform::linux_backend {

class PrivateSocketFolder {
public:
    // Throws platform::Error (Unavailable) when neither place can take a new folder.
    PrivateSocketFolder();
    ~PrivateSocketFolder();
    PrivateSocketFolder(const PrivateSocketFolder&) = delete;
    PrivateSocketFolder& operator=(const PrivateSocketFolder&) = delete;

    const std::filesystem::path& Path() const noexcept { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace platform::linux_backend

/*
 * Makes a uniquely named folder on construction and removes it with its contents on destruction.
 */
#include "platform/linux/web/PrivateSocketFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "platform/core/Error.h"

namespace platform::linux_backend {

namespace {

constexpr const char* kFolderPattern = "tessaryplay-script-XXXXXX";

// mkdtemp makes the folder with mode 0700.
std::filesystem::path MakeUnder(const std::filesystem::path& parent) {
    // mkdtemp writes the chosen name over the X's in this string, which then is the folder's path;
    // an empty path reports failure.
    std::string pattern = (parent / kFolderPattern).string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

PrivateSocketFolder::PrivateSocketFolder() {
    // A relative value is passed over like an unset one.
    if (const char* runtime = getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') _path = MakeUnder(runtime);
    if (_path.empty()) _path = MakeUnder("/tmp");
    if (_path.empty()) throw Error(ErrorKind::Unavailable, "No private folder for the script-call socket could be made");
}

PrivateSocketFolder::~PrivateSocketFolder() {
    // With an error code remove_all reports file system errors without throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace platform::linux_backend

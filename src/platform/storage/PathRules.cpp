/*
 * Splits paths purely as text: the disk is never asked, and "." or ".." are not resolved.
 */
#include "platform/storage/PathRules.h"

namespace platform::PathRules {

std::string GetFileName(std::string_view path) {
    const auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string GetExtension(std::string_view path) {
    const std::string name = GetFileName(path);
    const auto dot = name.rfind('.');
    // Only the last dot counts: "a.tar.gz" gives ".gz" and "name." gives nothing, while ".profile"
    // is all extension and leaves an empty stem.
    if (dot == std::string::npos || dot + 1 == name.size()) return {};
    return name.substr(dot);
}

std::string GetFileNameWithoutExtension(std::string_view path) {
    std::string name = GetFileName(path);
    name.resize(name.size() - GetExtension(name).size());
    return name;
}

std::string GetDirectoryName(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {};
    // For "/a//b" this cut leaves "/a/", and the loop below trims it to "/a". For "/b" nothing is
    // left, and the answer is "/".
    std::string_view directory = path.substr(0, slash);
    while (!directory.empty() && directory.back() == '/') directory.remove_suffix(1);
    if (!directory.empty()) return std::string(directory);
    // Only separators before the last segment: the root, unless the path is the root itself.
    if (path.find_first_not_of('/') == std::string_view::npos) return {};
    return "/";
}

std::string GetPathRoot(std::string_view path) { return !path.empty() && path.front() == '/' ? "/" : ""; }

}  // namespace platform::PathRules

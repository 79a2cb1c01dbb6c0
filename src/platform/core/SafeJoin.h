#pragma once
// The one safe join for every path built from outside input (script, file names, URIs).
// Refusals throw platform::Error with kind InvalidName.

#include <filesystem>
#include <string_view>

namespace platform {

// root / name, where name must be a single path component: not empty, no '/', no '\', no NUL,
// not "." or "..". After resolving symlinks the result lies under root (for a name that does
// not exist yet, its resolved parent is root).
std::filesystem::path SafeJoinName(const std::filesystem::path& root, std::string_view name);

// The entry named name in root, as given: name is checked as SafeJoinName checks it, but nothing
// is resolved, so a link there stays that link. For what acts on the name and never follows it
// (lstat, unlink, a rename onto it, O_NOFOLLOW | O_EXCL creation), and for nothing else.
std::filesystem::path SafeJoinEntry(const std::filesystem::path& root, std::string_view name);

// root / relative, where relative is one or more components separated by '/': no empty, "."
// or ".." segment, no '\', no NUL, not absolute. After resolving symlinks the result lies under
// root (for a path that does not exist yet, its deepest existing ancestor does).
std::filesystem::path SafeJoinRelative(const std::filesystem::path& root, std::string_view relative);

}  // namespace platform

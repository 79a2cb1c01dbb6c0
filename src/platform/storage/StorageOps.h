#pragma once
// File-system helpers shared by the storage classes. Internal to the storage layer.

#include <cerrno>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/DateTime.h"
#include "platform/core/Error.h"
#include "platform/core/UniqueFd.h"
#include "platform/storage/BasicProperties.h"
#include "platform/storage/CollisionOptions.h"

namespace platform::detail {

using UniqueFd = ::platform::UniqueFd;

// NotFound, AlreadyExists, InUse or Io by errno; the message names what and the path.
[[noreturn]] void ThrowErrno(int error, std::string_view what, const std::filesystem::path& path);

// Birth time, else modification time, in UTC.
DateTime CreationTime(const std::filesystem::path& path);

// Size (0 for a folder) and modification time.
BasicProperties ReadBasicProperties(const std::filesystem::path& path);

// The n-th free-name candidate: n = 1 is the name itself, then "stem (n).ext" for a file and
// "name (n)" for a folder.
std::string UniqueCandidate(std::string_view name, int n, bool isFile);
// Whether anything bears the name of entry (from SafeJoinEntry) in its folder, in any form: a
// file, a folder, a link, even a dangling one or one leading out of the folder. A unique-name
// loop takes such a candidate as taken and tries the next.
bool IsTaken(const std::filesystem::path& entry);
// How many candidates a unique-name loop tries before it fails with AlreadyExists.
inline constexpr int MaxUniqueCandidates = 10000;

// Creates desiredName (a single component) in parent: GenerateUniqueName or FailIfExists;
// ReplaceExisting is NotSupported.
std::filesystem::path CreateFolderIn(const std::filesystem::path& parent, const std::string& desiredName,
                                     CreationCollisionOption option);

// Makes a folder's entries (a create, rename or unlink in it) durable.
void SyncFolder(const std::filesystem::path& folder);

// Component-wise: path is root or lies below it. Both already resolved.
bool IsWithin(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace platform::detail

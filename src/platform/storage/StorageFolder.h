#pragma once
// A folder: a copyable value holding its full path. Operations run their blocking work on the
// worker pool and throw platform::Error at the co_await. Names given to a folder operation are
// single path components (SafeJoinName); anything else fails with InvalidName. A name is taken
// by anything that bears it, a link of any kind included (see StorageFile.h).

#include <filesystem>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/core/DateTime.h"
#include "platform/storage/BasicProperties.h"
#include "platform/storage/CollisionOptions.h"

namespace platform {

class StorageFile;

class StorageFolder {
public:
    // Refers to the folder at path; nothing is checked or granted here.
    explicit StorageFolder(std::filesystem::path path);

    std::string Name() const;
    std::string Path() const;
    const std::filesystem::path& FullPath() const noexcept { return _path; }
    // Birth time, else modification time, in UTC. NotFound once the folder is gone.
    DateTime DateCreated() const;

    // NotFound when no folder (or no regular file) of that name lies directly in this folder. A
    // file keeps the name asked for: a link to a file in the folder stays the link, read through.
    Task<StorageFolder> GetFolderAsync(std::string name) const;
    Task<StorageFile> GetFileAsync(std::string name) const;
    // GenerateUniqueName or FailIfExists; ReplaceExisting is NotSupported for folders.
    Task<StorageFolder> CreateFolderAsync(std::string desiredName, CreationCollisionOption option) const;
    Task<StorageFile> CreateFileAsync(std::string desiredName, CreationCollisionOption option) const;
    // The folder's own regular files, no sub-folders, sorted by name (byte order).
    Task<std::vector<StorageFile>> GetFilesAsync() const;
    Task<BasicProperties> GetBasicPropertiesAsync() const;

    // Confined full-path access (AccessPolicy): NotFound outside what the app may reach.
    static Task<StorageFolder> GetFolderFromPathAsync(std::string path);

    bool operator==(const StorageFolder& other) const = default;

private:
    std::filesystem::path _path;
};

}  // namespace platform

#pragma once
// A file: a copyable value holding its full path. Operations run their blocking work on the
// worker pool and throw platform::Error at the co_await. A file that any descriptor of this
// process holds open for writing is in use: copy, rename and delete of it fail with InUse.
// A name is taken by anything that bears it, a link of any kind included: GenerateUniqueName
// passes it by, FailIfExists fails on it. ReplaceExisting replaces the name as given: a link
// there goes, and the file it led to stays.

#include <filesystem>
#include <string>

#include "platform/async/Task.h"
#include "platform/core/DateTime.h"
#include "platform/storage/BasicProperties.h"
#include "platform/storage/CollisionOptions.h"
#include "platform/storage/RandomAccessStream.h"

namespace platform {

class StorageFolder;

class StorageFile {
public:
    // Refers to the file at path; nothing is checked or granted here (the file picker makes its
    // picked files this way).
    explicit StorageFile(std::filesystem::path path);

    std::string Name() const;
    std::string Path() const;
    const std::filesystem::path& FullPath() const noexcept { return _path; }
    // The extension with its dot ("" when none), by PathRules::GetExtension.
    std::string FileType() const;
    // Birth time, else modification time, in UTC. NotFound once the file is gone.
    DateTime DateCreated() const;

    Task<BasicProperties> GetBasicPropertiesAsync() const;

    // A copy in folder under desiredNewName. A copy that fails removes its partial target.
    Task<StorageFile> CopyAsync(StorageFolder destinationFolder, std::string desiredNewName,
                                NameCollisionOption option) const;
    // Within the same folder; answers the file under its new name. ReplaceExisting replaces the
    // target atomically and makes the rename durable (the folder is synced).
    Task<StorageFile> RenameAsync(std::string desiredName, NameCollisionOption option) const;
    // Deletes for good. A link is deleted itself, as rm does, and only where its folder is
    // reachable (AccessPolicy).
    Task<void> DeleteAsync() const;

    Task<RandomAccessStream> OpenAsync(FileAccessMode mode) const;
    // Makes the file's content durable (fsync).
    Task<void> FlushAsync() const;

    // Confined full-path access (AccessPolicy): NotFound outside what the app may reach. The file
    // keeps the name it was given (its folder resolved): a link stays the link, read through.
    static Task<StorageFile> GetFileFromPathAsync(std::string path);

    bool operator==(const StorageFile& other) const = default;

private:
    std::filesystem::path _path;
};

}  // namespace platform

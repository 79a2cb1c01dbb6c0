#pragma once
// Static wrappers over the platform's file operations that never let a failure out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/storage/Buffer.h"
#include "platform/storage/RandomAccessStream.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"

namespace TessaryIPTV::JS::Common {

class FileHelper {
public:
    static constexpr std::string_view TAG = "FileHelper";
    static constexpr std::uint64_t BufferSize = 0x8000;  // largest chunk of the stream copy

    // The file at a full path (confined to what the app may reach); none when blank or not found.
    static platform::Task<std::optional<platform::StorageFile>> GetFile(std::optional<std::string> path);
    static platform::Task<std::optional<platform::StorageFile>> GetFile(std::optional<platform::StorageFolder> folder,
                                                                        std::optional<std::string> fileName);
    // As GetFile(folder, fileName), logging nothing.
    static platform::Task<std::optional<platform::StorageFile>> TryGetFile(std::optional<platform::StorageFolder> folder,
                                                                           std::optional<std::string> fileName);
    static platform::Task<bool> IsFileExist(std::optional<std::string> path);
    static platform::Task<bool> IsFileExist(std::optional<platform::StorageFolder> folder,
                                            std::optional<std::string> fileName);

    static platform::Task<std::optional<std::string>> ReadFileContentAsText(std::optional<platform::StorageFile> file);
    static platform::Task<std::optional<std::string>> ReadFileContentAsText(std::optional<std::string> path);
    static platform::Task<std::optional<platform::RandomAccessStream>> GetFileReadStream(
        std::optional<platform::StorageFile> file);
    static platform::Task<std::uint64_t> GetFileSize(std::optional<platform::StorageFile> file);

    // True only when the file was deleted.
    static platform::Task<bool> DeleteFile(std::optional<platform::StorageFile> file);
    static platform::Task<bool> DeleteFile(std::optional<std::string> path);

    static platform::Task<bool> SaveToFile(std::optional<platform::Buffer> srcBuffer,
                                           std::optional<platform::StorageFile> destFile);
    // Copies the whole stream into the file in chunks of at most BufferSize; the file ends up
    // holding exactly the stream's bytes. srcStream stays the caller's.
    static platform::Task<bool> SaveToFile(std::optional<platform::RandomAccessStream> srcStream,
                                           std::optional<platform::StorageFile> destFile);
};

}  // namespace TessaryIPTV::JS::Common

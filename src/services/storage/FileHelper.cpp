#include "services/storage/FileHelper.h"

#include <algorithm>
#include <vector>

#include "platform/core/Error.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/DataWriter.h"
#include "platform/storage/FileIO.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS::Common {

namespace {

// Not of the "Error in <operation>" form.
constexpr std::string_view LogErrorGettingFile = "Error getting file";

template <typename T>
const T& Required(const std::optional<T>& value, const char* what) {
    if (!value) throw platform::Error(platform::ErrorKind::NotFound, std::string("No ") + what);
    return *value;
}

}  // namespace

platform::Task<std::optional<platform::StorageFile>> FileHelper::GetFile(std::optional<std::string> path) {
    if (IsBlank(path)) co_return std::nullopt;
    try {
        co_return co_await platform::StorageFile::GetFileFromPathAsync(*path);
    } catch (...) {
        LogFailure(TAG, LogErrorGettingFile);
    }
    co_return std::nullopt;
}

platform::Task<std::optional<platform::StorageFile>> FileHelper::GetFile(std::optional<platform::StorageFolder> folder,
                                                                         std::optional<std::string> fileName) {
    if (IsBlank(fileName)) co_return std::nullopt;
    try {
        co_return co_await Required(folder, "folder").GetFileAsync(*fileName);
    } catch (...) {
        LogFailure(TAG, LogErrorGettingFile);
    }
    co_return std::nullopt;
}

platform::Task<std::optional<platform::StorageFile>> FileHelper::TryGetFile(
    std::optional<platform::StorageFolder> folder, std::optional<std::string> fileName) {
    if (IsBlank(fileName)) co_return std::nullopt;
    try {
        co_return co_await Required(folder, "folder").GetFileAsync(*fileName);
    } catch (...) {
    }
    co_return std::nullopt;
}

platform::Task<bool> FileHelper::IsFileExist(std::optional<std::string> path) {
    if (IsBlank(path)) co_return false;
    try {
        (void)co_await platform::StorageFile::GetFileFromPathAsync(*path);
        co_return true;
    } catch (...) {
    }
    co_return false;
}

platform::Task<bool> FileHelper::IsFileExist(std::optional<platform::StorageFolder> folder,
                                             std::optional<std::string> fileName) {
    co_return (co_await TryGetFile(std::move(folder), std::move(fileName))).has_value();
}

platform::Task<std::optional<std::string>> FileHelper::ReadFileContentAsText(std::optional<platform::StorageFile> file) {
    try {
        co_return co_await platform::FileIO::ReadTextAsync(Required(file, "file"));
    } catch (...) {
        LogFailure(TAG, "Error in ReadFileContentAsText");
    }
    co_return std::nullopt;
}

platform::Task<std::optional<std::string>> FileHelper::ReadFileContentAsText(std::optional<std::string> path) {
    if (IsBlank(path)) co_return std::nullopt;
    std::optional<platform::StorageFile> file = co_await GetFile(std::move(path));
    if (!file) co_return std::nullopt;
    co_return co_await ReadFileContentAsText(std::move(file));
}

platform::Task<std::optional<platform::RandomAccessStream>> FileHelper::GetFileReadStream(
    std::optional<platform::StorageFile> file) {
    try {
        co_return co_await Required(file, "file").OpenAsync(platform::FileAccessMode::Read);
    } catch (...) {
        LogFailure(TAG, "Error in GetFileReadStream");
    }
    co_return std::nullopt;
}

platform::Task<std::uint64_t> FileHelper::GetFileSize(std::optional<platform::StorageFile> file) {
    if (!file) co_return 0;
    try {
        const platform::BasicProperties properties = co_await file->GetBasicPropertiesAsync();
        co_return properties.Size;
    } catch (...) {
        LogFailure(TAG, "Error in GetFileSize");
    }
    co_return 0;
}

platform::Task<bool> FileHelper::DeleteFile(std::optional<platform::StorageFile> file) {
    if (!file) co_return false;
    try {
        co_await file->DeleteAsync();
        co_return true;
    } catch (...) {
        LogFailure(TAG, "Error in DeleteFile");
    }
    co_return false;
}

// Answers whether the file was deleted (a refused delete is false, logged by the file form).
platform::Task<bool> FileHelper::DeleteFile(std::optional<std::string> path) {
    try {
        if (IsBlank(path)) co_return false;
        std::optional<platform::StorageFile> file = co_await GetFile(std::move(path));
        if (!file) co_return false;
        co_return co_await DeleteFile(std::move(file));
    } catch (...) {
        LogFailure(TAG, "Error in DeleteFile");
    }
    co_return false;
}

platform::Task<bool> FileHelper::SaveToFile(std::optional<platform::Buffer> srcBuffer,
                                            std::optional<platform::StorageFile> destFile) {
    if (!srcBuffer || !destFile) co_return false;
    try {
        co_await platform::FileIO::WriteBufferAsync(*destFile, std::move(*srcBuffer));
        co_return true;
    } catch (...) {
        LogFailure(TAG, "Error in SaveToFile");
    }
    co_return false;
}

platform::Task<bool> FileHelper::SaveToFile(std::optional<platform::RandomAccessStream> srcStream,
                                            std::optional<platform::StorageFile> destFile) {
    if (!srcStream || !destFile) co_return false;
    try {
        // The writer, the reader and the destination stream close on every way out.
        platform::RandomAccessStream destStream = co_await destFile->OpenAsync(platform::FileAccessMode::ReadWrite);
        platform::DataWriter writer(destStream.GetOutputStreamAt(0));
        platform::DataReader reader(srcStream->GetInputStreamAt(0));

        std::uint64_t remaining = srcStream->Size();
        std::uint64_t copied = 0;
        std::vector<std::uint8_t> chunkBytes;
        while (remaining != 0) {
            const auto chunk = static_cast<std::uint32_t>(std::min(remaining, BufferSize));
            const std::uint32_t loaded = co_await reader.LoadAsync(chunk);
            if (loaded == 0) break;  // the source ended early: nothing more to copy
            chunkBytes.resize(loaded);
            reader.ReadBytes(chunkBytes);
            writer.WriteBytes(chunkBytes);
            (void)co_await writer.StoreAsync();
            remaining -= std::min<std::uint64_t>(loaded, remaining);
            copied += loaded;
        }
        // A destination that was longer keeps none of its old tail.
        destStream.SetSize(copied);
        (void)co_await writer.FlushAsync();
        (void)reader.DetachStream();
        (void)writer.DetachStream();
        co_return true;
    } catch (...) {
        LogFailure(TAG, "Error in SaveToFile");
    }
    co_return false;
}

}  // namespace TessaryIPTV::JS::Common

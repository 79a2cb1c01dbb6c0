#pragma once
// Whole-file reads and writes.

#include <string>

#include "platform/async/Task.h"
#include "platform/storage/Buffer.h"
#include "platform/storage/StorageFile.h"

namespace platform {

class FileIO {
public:
    // The whole file as UTF-8; a leading BOM is dropped. Invalid UTF-8 fails with Io.
    static Task<std::string> ReadTextAsync(StorageFile file);
    static Task<Buffer> ReadBufferAsync(StorageFile file);
    // Replace the whole content (UTF-8, no BOM, for text). The file must exist.
    static Task<void> WriteTextAsync(StorageFile file, std::string text);
    static Task<void> WriteBufferAsync(StorageFile file, Buffer bytes);
};

}  // namespace platform

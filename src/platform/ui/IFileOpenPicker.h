#pragma once
// The platform's file open picker: the user picks one file, or none. Called on the UI thread.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace platform {

// Where a picker starts, in the platform's numbering.
enum class PickerLocationId {
    DocumentsLibrary = 0,
    ComputerFolder = 1,
    Desktop = 2,
    Downloads = 3,
    HomeGroup = 4,
    MusicLibrary = 5,
    PicturesLibrary = 6,
    VideosLibrary = 7,
    Objects3D = 8,
    Unspecified = 9,
};

struct FileOpenRequest {
    // Extensions with their dot (".m3u"), matched without regard to case; empty offers every file.
    std::vector<std::string> fileTypeFilter;
    PickerLocationId suggestedStartLocation = PickerLocationId::VideosLibrary;
};

class IFileOpenPicker {
public:
    virtual ~IFileOpenPicker() = default;

    // Shows the picker; completes on the UI thread with the picked file's full path, exactly as
    // the file system has it, or none when the user cancels. One pick at a time: a request
    // while a pick is open shows nothing and completes with none at once.
    virtual Task<std::optional<std::filesystem::path>> PickSingleFileAsync(FileOpenRequest request) = 0;
};

}  // namespace platform

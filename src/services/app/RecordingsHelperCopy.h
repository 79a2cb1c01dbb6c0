#pragma once
// The recordings mover's copy step: the recording under desiredName in the public folder, by
// the unique-name rule ("name (N).temp" where "name.temp" is taken). The temporary and public
// folders normally lie on one file system, and there the copy is a second link to the same file,
// so no byte is copied and the later deletion of the source only drops its first name. Where
// linking is refused (another file system, a file system without links) or the source is not a
// plain file, it is the storage layer's byte copy. A recording still open for writing is in use
// either way (InUse), and nothing is made.

#include <string>

#include "platform/async/Task.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"

namespace TessaryIPTV::JS::Common {

// desiredName ends in RecordingsHelper::TempCopySuffix.
platform::Task<platform::StorageFile> CopyRecordingForMove(const platform::StorageFile& recording,
                                                           const platform::StorageFolder& folder,
                                                           const std::string& desiredName);

}  // namespace TessaryIPTV::JS::Common

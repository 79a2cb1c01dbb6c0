#pragma once
// The recordings mover: moves finished recordings from the temporary "Recordings" folder into
// the public one. Every stop of a player starts a pass without waiting for it. Passes run one at
// a time; a pass that finds one still taken waits for it, then lists the folder afresh.
//
// A file is moved by a copy under its name plus ".temp" (a second link where both folders share a
// file system, see RecordingsHelperCopy.h), a rename to its name and the permanent deletion of
// the source. A recording still open for writing fails to copy; a copy, rename or
// deletion that fails ends the pass, and the files left behind move on a later stop. A pass
// first removes the ".temp" copies of the recordings it is about to move (left by a pass that
// was cut short), so the public folder never offers a half copy for long.

#include <atomic>
#include <string_view>

#include "platform/async/AsyncSemaphore.h"
#include "platform/async/Task.h"

namespace TessaryIPTV::JS::Common {

class RecordingsHelper {
public:
    static constexpr std::string_view TAG = "RecordingsHelper";
    static constexpr std::string_view TempCopySuffix = ".temp";

    // The process-wide mover.
    static RecordingsHelper& Default();

    RecordingsHelper() = default;
    RecordingsHelper(const RecordingsHelper&) = delete;
    RecordingsHelper& operator=(const RecordingsHelper&) = delete;

    // Starts one pass on the worker pool and returns at once; the caller learns nothing of its
    // outcome, and the pass never uses the caller's thread or context.
    void StartCopyToPublicFolder();

private:
    // One pass over the temporary folder; self is the process-wide mover.
    static platform::Task<void> CopyToPublicFolder(RecordingsHelper& self);

    platform::AsyncSemaphore _lockObject{1, 1};
    std::atomic<int> _passes{0};  // passes started and not yet ended

    friend struct RecordingsHelperTestAccess;
};

}  // namespace TessaryIPTV::JS::Common

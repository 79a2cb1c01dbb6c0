#pragma once
// Lets the mover tests await one pass and see whether the mover's slot is free.

#include "platform/async/Task.h"
#include "services/app/RecordingsHelper.h"

namespace TessaryIPTV::JS::Common {

struct RecordingsHelperTestAccess {
    // The pass StartCopyToPublicFolder starts, as a task the test can await.
    static platform::Task<void> Pass(RecordingsHelper& mover) { return RecordingsHelper::CopyToPublicFolder(mover); }
    static bool IsIdle(RecordingsHelper& mover) { return mover._lockObject.CurrentCount() == 1; }
};

}  // namespace TessaryIPTV::JS::Common

#pragma once
// Lets the mover tests await one pass and see whether the mover's slot is free.

#include "platform/async/Task.h"
#include "services/app/RecordingsHelper.h"

namespace TessaryIPTV::JS::Common {

struct RecordingsHelperTestAccess {
    // The pass StartCopyToPublicFolder starts, as a task the test can await.
    static platform::Task<void> Pass(RecordingsHelper& mover) { return RecordingsHelper::CopyToPublicFolder(mover); }
    static bool IsIdle(RecordingsHelper& mover) {
        return mover._passes.load() == 0 && mover._lockObject.CurrentCount() == 1;
    }
    // Takes the mover's slot as a running pass would (it is free: nothing waits), and gives it back.
    static void TakeSlot(RecordingsHelper& mover) { (void)Take(mover); }
    static void ReleaseSlot(RecordingsHelper& mover) { mover._lockObject.Release(); }

private:
    static platform::Task<void> Take(RecordingsHelper& mover) { co_await mover._lockObject.WaitAsync(); }
};

}  // namespace TessaryIPTV::JS::Common

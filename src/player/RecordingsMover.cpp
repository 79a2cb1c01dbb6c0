/*
 * Runs the test hook in place of the real mover whenever one is set.
 */
#include "player/RecordingsMover.h"

#include <utility>

#include "services/app/RecordingsHelper.h"

namespace TessaryIPTV::JS {

namespace {

// Built on first use and returned by reference, so that SetForTests replaces the very function
// Start reads.
std::function<void()>& TestHook() {
    static std::function<void()> hook;
    return hook;
}

void StartMover() { Common::RecordingsHelper::Default().StartCopyToPublicFolder(); }

}  // namespace

void RecordingsMover::Start() {
    if (const auto& hook = TestHook()) {
        hook();
        return;
    }
    StartMover();
}

void RecordingsMover::SetForTests(std::function<void()> start) { TestHook() = std::move(start); }

}  // namespace TessaryIPTV::JS

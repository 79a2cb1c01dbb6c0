#include "player/RecordingsMover.h"

#include <utility>

namespace TessaryIPTV::JS {

namespace {

std::function<void()>& TestHook() {
    static std::function<void()> hook;
    return hook;
}

void StartMover() {
    // The recordings mover of the storage services is started here once it is built.
}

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

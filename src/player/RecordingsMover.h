#pragma once
// The one place the player starts the recordings mover (every stop does, without waiting).

#include <functional>

namespace TessaryIPTV::JS {

class RecordingsMover {
public:
    // Starts a pass of the mover and returns at once. Called on the UI thread.
    static void Start();

    // Replaces what Start runs; an empty function restores the mover.
    static void SetForTests(std::function<void()> start);
};

}  // namespace TessaryIPTV::JS

#pragma once
// The process-wide start-up the platform needs before any thread touches the windowing system.
// Display-free: it works, and is needed, without a display.

namespace platform {

// Makes the windowing library safe to call from several threads. Called once, first.
void InitializeProcess();

}  // namespace platform

#pragma once

#include <chrono>

#include "platform/async/Task.h"

namespace platform {

// Resumes no earlier than `duration` later, through the context current at the co_await.
Task<void> Delay(std::chrono::milliseconds duration);

}  // namespace platform

#pragma once
// Keeps the screen on: one request, held for the life of the process.

namespace platform {

class IDisplayRequest {
public:
    virtual ~IDisplayRequest() = default;
    // Best effort: false when the platform refused; never throws.
    virtual bool RequestActive() noexcept = 0;
};

}  // namespace platform

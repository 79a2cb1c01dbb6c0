#pragma once
// Display information under a test's control, and a scope that makes it the calling thread's.

#include <memory>

#include "platform/system/IDisplayInformation.h"

namespace tests {

class FakeDisplayInformation : public platform::IDisplayInformation {
public:
    double rawPixelsPerViewPixel = 1.0;
    double RawPixelsPerViewPixel() const override { return rawPixelsPerViewPixel; }
};

class FakeDisplayScope {
public:
    explicit FakeDisplayScope(double scale) : display(std::make_shared<FakeDisplayInformation>()) {
        display->rawPixelsPerViewPixel = scale;
        platform::DisplayInformation::SetForCurrentThread(display);
    }
    ~FakeDisplayScope() { platform::DisplayInformation::SetForCurrentThread(nullptr); }
    FakeDisplayScope(const FakeDisplayScope&) = delete;
    FakeDisplayScope& operator=(const FakeDisplayScope&) = delete;

    std::shared_ptr<FakeDisplayInformation> display;
};

}  // namespace tests

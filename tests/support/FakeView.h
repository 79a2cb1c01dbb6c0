#pragma once
// An application view under a test's control, and a scope that makes it the calling thread's
// view.

#include <memory>
#include <stdexcept>

#include "platform/system/IApplicationView.h"

namespace tests {

class FakeApplicationView : public platform::IApplicationView {
public:
    platform::Rect bounds;
    bool fullScreen = false;
    bool enterAnswer = true;   // what TryEnterFullScreenMode answers
    bool fail = false;         // every full-screen call throws
    int enterCalls = 0;
    int exitCalls = 0;

    platform::Rect VisibleBounds() const override { return bounds; }
    bool IsFullScreenMode() const override {
        if (fail) throw std::runtime_error("view gone");
        return fullScreen;
    }
    bool TryEnterFullScreenMode() override {
        ++enterCalls;
        if (enterAnswer) fullScreen = true;
        return enterAnswer;
    }
    void ExitFullScreenMode() override {
        ++exitCalls;
        fullScreen = false;
    }
};

// Makes a fake view the calling thread's view for one scope.
class FakeViewScope {
public:
    FakeViewScope() : view(std::make_shared<FakeApplicationView>()) { platform::ApplicationView::SetForCurrentThread(view); }
    ~FakeViewScope() { platform::ApplicationView::SetForCurrentThread(nullptr); }
    FakeViewScope(const FakeViewScope&) = delete;
    FakeViewScope& operator=(const FakeViewScope&) = delete;

    std::shared_ptr<FakeApplicationView> view;
};

}  // namespace tests

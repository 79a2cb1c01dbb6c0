#pragma once
// A file open picker the test answers: it records every request and keeps the pick open until
// Answer, which completes it through the dispatcher current at the pick, as a real picker does.

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/async/AsyncSemaphore.h"
#include "platform/ui/IFileOpenPicker.h"

namespace tests {

class FakeFilePicker final : public platform::IFileOpenPicker {
public:
    platform::Task<std::optional<std::filesystem::path>> PickSingleFileAsync(platform::FileOpenRequest request) override {
        requests.push_back(std::move(request));
        auto pick = std::make_shared<Pick>();
        _open = pick;
        co_await pick->answered.WaitAsync();
        co_return pick->picked;
    }

    bool IsOpen() const { return _open != nullptr; }
    // Completes the open pick with picked (none: the user cancelled).
    void Answer(std::optional<std::filesystem::path> picked) {
        const auto pick = std::move(_open);
        if (!pick) return;
        pick->picked = std::move(picked);
        pick->answered.Release();
    }

    std::vector<platform::FileOpenRequest> requests;

private:
    struct Pick {
        platform::AsyncSemaphore answered{0, 1};
        std::optional<std::filesystem::path> picked;
    };
    std::shared_ptr<Pick> _open;
};

}  // namespace tests

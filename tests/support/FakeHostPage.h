#pragma once
// A host page for player and bridge tests: its dispatcher is the test's, its web-interface object
// is a FakeWebInterface (or none), and it records readiness, background, player-background and
// file-picker requests.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeWebInterface.h"
#include "platform/ui/IPage.h"
#include "player/IHostActivity.h"

namespace tests {

class FakeHostPage final : public platform::IPage, public TessaryIPTV::JS::IHostActivity {
public:
    explicit FakeHostPage(platform::IUiDispatcher& dispatcher) : _dispatcher(dispatcher) {}

    platform::IUiDispatcher& Dispatcher() override { return _dispatcher; }

    void onAppLoaded() override { ++appLoadedCalls; }
    void recreateJSPlayers() override {}
    void setBackground(std::optional<std::string> webColor, std::optional<std::string> image) override {
        backgrounds.push_back({std::move(webColor), std::move(image)});
    }
    void showPlayerBackground(bool flag) override { playerBackground.push_back(flag); }
    void startRecordingObserver(std::optional<std::string>) override {}
    std::shared_ptr<TessaryIPTV::JS::IJSAppSettingsSource> getWebInterface() override { return webInterface; }
    void openFileSelector(std::optional<std::string> title, std::int32_t filesType) override {
        fileSelectors.push_back({std::move(title), filesType});
    }

    // Pushes a settings record, as the bridge does on every settings push.
    void PushSettings(const TessaryIPTV::JS::Repository::JSAppSettings& settings) {
        if (!webInterface) webInterface = std::make_shared<FakeWebInterface>();
        webInterface->settings = std::make_shared<const TessaryIPTV::JS::Repository::JSAppSettings>(settings);
    }

    std::shared_ptr<FakeWebInterface> webInterface;
    std::vector<bool> playerBackground;

    struct Background {
        std::optional<std::string> webColor;
        std::optional<std::string> image;
        bool operator==(const Background&) const = default;
    };
    struct FileSelector {
        std::optional<std::string> title;
        std::int32_t filesType = 0;
        bool operator==(const FileSelector&) const = default;
    };
    int appLoadedCalls = 0;
    std::vector<Background> backgrounds;
    std::vector<FileSelector> fileSelectors;

private:
    platform::IUiDispatcher& _dispatcher;
};

}  // namespace tests

#pragma once
// A host page for player tests: its dispatcher is the test's, its web-interface object is a
// FakeWebInterface (or none), it records the player-background requests, and its laid-out size
// is the test's.

#include <memory>
#include <vector>

#include "FakeWebInterface.h"
#include "platform/ui/IPage.h"
#include "player/IHostActivity.h"

namespace tests {

class FakeHostPage final : public platform::IPage, public TessaryIPTV::JS::IHostActivity {
public:
    explicit FakeHostPage(platform::IUiDispatcher& dispatcher) : _dispatcher(dispatcher) {}

    platform::IUiDispatcher& Dispatcher() override { return _dispatcher; }
    platform::ElementSize ActualSize() const override { return actualSize; }

    void onAppLoaded() override {}
    void recreateJSPlayers() override {}
    void setBackground(std::optional<std::string>, std::optional<std::string>) override {}
    void showPlayerBackground(bool flag) override { playerBackground.push_back(flag); }
    void startRecordingObserver(std::optional<std::string>) override {}
    std::shared_ptr<TessaryIPTV::JS::IJSAppSettingsSource> getWebInterface() override { return webInterface; }
    void openFileSelector(std::optional<std::string>, std::int32_t) override {}

    // Pushes a settings record, as the bridge does on every settings push.
    void PushSettings(const TessaryIPTV::JS::Repository::JSAppSettings& settings) {
        if (!webInterface) webInterface = std::make_shared<FakeWebInterface>();
        webInterface->settings = std::make_shared<const TessaryIPTV::JS::Repository::JSAppSettings>(settings);
    }

    std::shared_ptr<FakeWebInterface> webInterface;
    std::vector<bool> playerBackground;
    platform::ElementSize actualSize;  // what the page answers as its laid-out size

private:
    platform::IUiDispatcher& _dispatcher;
};

}  // namespace tests

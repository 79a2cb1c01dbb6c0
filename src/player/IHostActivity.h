#pragma once
// The host page's callbacks, through which the web-interface object and the players reach the
// page. All of them are called on the UI thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "player/IJSAppSettingsSource.h"

namespace TessaryIPTV::JS {

class IHostActivity {
public:
    virtual ~IHostActivity() = default;

    // Hides the loading panel and announces readiness to each player.
    virtual void onAppLoaded() = 0;
    // Releases the players and creates them again.
    virtual void recreateJSPlayers() = 0;
    // Page background: a web colour, or an image of the package.
    virtual void setBackground(std::optional<std::string> webColor, std::optional<std::string> image) = 0;
    virtual void showPlayerBackground(bool flag) = 0;
    virtual void startRecordingObserver(std::optional<std::string> path) = 0;
    // The web-interface object; none before the web view is set up.
    virtual std::shared_ptr<IJSAppSettingsSource> getWebInterface() = 0;
    virtual void openFileSelector(std::optional<std::string> title, std::int32_t filesType) = 0;
};

}  // namespace TessaryIPTV::JS

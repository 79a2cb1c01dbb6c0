#pragma once
// The web-interface object as the players read it: settings set by the test, none at first.

#include <memory>

#include "player/IJSAppSettingsSource.h"

namespace tests {

class FakeWebInterface final : public TessaryIPTV::JS::IJSAppSettingsSource {
public:
    std::shared_ptr<const TessaryIPTV::JS::Repository::JSAppSettings> getJSAppSettings() override { return settings; }

    std::shared_ptr<const TessaryIPTV::JS::Repository::JSAppSettings> settings;
};

}  // namespace tests

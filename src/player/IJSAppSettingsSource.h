#pragma once
// The web-interface object as the players read it: the current settings record, none until the
// web application first pushes its settings. Implemented by the bridge's web-interface object.

#include <memory>

#include "services/repository/JSAppSettings.h"

namespace TessaryIPTV::JS {

class IJSAppSettingsSource {
public:
    virtual ~IJSAppSettingsSource() = default;
    // Called on the UI thread. Every push replaces the record, so a caller holds the one it read.
    virtual std::shared_ptr<const Repository::JSAppSettings> getJSAppSettings() = 0;
};

}  // namespace TessaryIPTV::JS

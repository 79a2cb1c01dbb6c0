#pragma once
// The web application's player settings as the players read them. A new record is made on
// every settings push; the record has no behaviour of its own.

#include <optional>
#include <string>

namespace TessaryIPTV::JS::Repository {

class JSAppSettings {
public:
    std::optional<std::string> userAgent = std::string();
    bool castKeepConnected = true;
    bool enableHWAcc = true;
    std::optional<std::string> playerType;  // nothing sets it after construction
};

}  // namespace TessaryIPTV::JS::Repository

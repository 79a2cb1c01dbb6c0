// JSWebInterface: the settings push. Each push makes a new record and makes it current; a record
// is never changed once its push has ended.

#include <exception>

#include "bridge/JSWebInterface.h"
#include "bridge/SettingsJson.h"
#include "services/common/AppConfig.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"
#include "services/common/JSHelper.h"
#include "services/common/Logger.h"

namespace TessaryIPTV::JS {

using Common::LogWhen;
using Repository::JSAppSettings;

namespace {

constexpr const char* UserAgentMember = "userAgent";
constexpr const char* EnableHWAccMember = "enableHWAcc";
constexpr const char* CastKeepConnectedMember = "castKeepConnected";

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

// Reads the members into record in the order the fields are set, so that a failure leaves the
// fields before it filled and the later ones as the record was made.
void FillFromJson(JSAppSettings& record, const std::string& json) {
    const platform::Json settings = platform::Json::parse(json);
    if (!settings.is_object()) throw std::invalid_argument("The settings JSON is not an object.");
    record.userAgent = std::nullopt;
    if (const auto found = settings.find(UserAgentMember); found != settings.end())
        record.userAgent = SettingsJson::ValueText(*found);
    record.enableHWAcc = false;
    if (const auto found = settings.find(EnableHWAccMember); found != settings.end())
        record.enableHWAcc = SettingsJson::ValueBoolean(*found);
    record.castKeepConnected = false;
    if (const auto found = settings.find(CastKeepConnectedMember); found != settings.end())
        record.castKeepConnected = SettingsJson::ValueBoolean(*found);
}

}  // namespace

void JSWebInterface::synchronizeAppSettings(Text json, bool isChanged) {
    Text settings = Common::JSHelper::FixInputArgument(json);
    Queue([settings, isChanged](JSWebInterface& self) { self.synchronizeAppSettingsInternal(settings, isChanged); });
}

void JSWebInterface::synchronizeAppSettingsInternal(Text json, bool isChanged) {
    const bool debug = AppConfig::get_DEBUG();
    if (debug) Common::Logger::LogInfo(TAG, "synchronizeAppSettingsInternal isChanged=" + TrueFalse(isChanged));

    // The record is filled here and made current on every path before the body returns. Nothing
    // waits in between, so a reader on this thread sees what storing it first and filling it
    // afterwards would give.
    JSAppSettings record;
    if (!Common::IsBlank(json)) {
        try {
            FillFromJson(record, *json);
            if (debug) {
                Common::Logger::LogInfo(TAG, "Settings playerType=" + record.playerType.value_or(""));
                Common::Logger::LogInfo(TAG, "Settings userAgent=" + record.userAgent.value_or(""));
                Common::Logger::LogInfo(TAG, "Settings enableHWAcc=" + TrueFalse(record.enableHWAcc));
                Common::Logger::LogInfo(TAG, "Settings castKeepConnected=" + TrueFalse(record.castKeepConnected));
            }
        } catch (...) {
            Common::LogFailure(TAG, "Error in synchronizeAppSettingsInternal", LogWhen::Debug);
        }
    }
    _jsAppSettings = std::make_shared<const JSAppSettings>(std::move(record));
}

}  // namespace TessaryIPTV::JS

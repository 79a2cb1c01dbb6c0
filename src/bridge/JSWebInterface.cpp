// JSWebInterface: construction, the values the script leaves here, and the at-once answers.

#include "bridge/JSWebInterface.h"

#include <stdexcept>

#include "platform/crypto/Crypto.h"
#include "platform/system/SystemFacilities.h"
#include "services/common/AppConfig.h"
#include "services/common/BlankText.h"
#include "services/common/Guarded.h"
#include "services/common/JSHelper.h"
#include "services/device/AdaptersHelper.h"
#include "services/device/DeviceHelper.h"
#include "services/repository/AppRepository.h"

namespace TessaryIPTV::JS {

using Common::AdaptersHelper;
using Common::DeviceHelper;
using Common::Guarded;
using Common::JSHelper;
using Common::LogWhen;

namespace {

// Both limits count bytes, as std::string::size does, so a cut can fall inside a multi-byte UTF-8
// character.
constexpr std::size_t OSVersionMaxLength = 48;
constexpr std::size_t SDKVersionMaxLength = 32;

// The parameter is the function's own copy, so erasing in place leaves the caller's text alone:
// "00-1A-2B" comes back as "001A2B".
std::string WithoutDashes(std::string text) {
    std::erase(text, '-');
    return text;
}

}  // namespace

JSWebInterface::JSWebInterface(platform::IPage* page, std::shared_ptr<platform::IWebView> webView)
    : _webView(std::move(webView)), _page(page) {}

// A cross-cast checked at run time: it gives null for a null page or one that does not implement
// the interface, so callers test the result before using it.
IHostActivity* JSWebInterface::HostActivity() const { return dynamic_cast<IHostActivity*>(_page); }

// Hands out shared ownership of a const record. A player that keeps the pointer goes on reading
// the old settings after a later push replaces the field, and must ask again to see the new ones.
std::shared_ptr<const Repository::JSAppSettings> JSWebInterface::getJSAppSettings() { return _jsAppSettings; }

// --- Device answers: no handler of their own, a failure reaches the script -----------------

JSWebInterface::Text JSWebInterface::MacAnswer(const Text& mac) {
    // This test must also catch an absent value, because the next line dereferences the optional.
    if (Common::IsBlank(mac)) return std::nullopt;
    return WithoutDashes(*mac);
}

JSWebInterface::Text JSWebInterface::getDeviceEthernetMACAdress() {
    return MacAnswer(AdaptersHelper::GetFirstEthernetMacAddress());
}

JSWebInterface::Text JSWebInterface::getDeviceWifiMACAdress() {
    return MacAnswer(AdaptersHelper::GetFirstWifiMacAddress());
}

JSWebInterface::Text JSWebInterface::getDeviceHardwareID() { return DeviceHelper::GetHardwareId(); }

std::string JSWebInterface::getDeviceID() {
    // The Ethernet address wins and is returned without its dashes; the Wi-Fi address is not
    // tried. Otherwise the identifier is the MD5 of the hardware identifier in upper-case hex, 32
    // characters against the 12 of a usual MAC address.
    if (auto mac = MacAnswer(AdaptersHelper::GetFirstEthernetMacAddress())) return *mac;
    const Text id = DeviceHelper::GetHardwareId();
    if (!id) throw std::runtime_error("No Ethernet MAC address and no hardware identifier");
    const auto digest = platform::Md5(*id);
    return platform::HexUpper(digest);
}

std::string JSWebInterface::getDeviceName() {
    // A missing part becomes empty but the dash stays, so with neither part known the answer is
    // "-".
    return DeviceHelper::GetDeviceManufacturer().value_or("") + "-" + DeviceHelper::GetDeviceProductName().value_or("");
}

std::string JSWebInterface::getOSVersion() {
    // The family is read afresh, not from DeviceHelper's cache.
    const std::string family = platform::SystemFacilities::DeviceInfo()->DeviceFamily();
    std::string text = family + "-" + DeviceHelper::GetFormattedBuildVersion();
    // The cut takes from the end, so the version loses characters before the family does: a family
    // of 20 characters and the dash leave 27 for the version. The size test matters because resize
    // would pad a shorter text with null characters.
    if (text.size() > OSVersionMaxLength) text.resize(OSVersionMaxLength);
    return text;
}

std::string JSWebInterface::getSDKVersion() {
    std::string text = DeviceHelper::GetFormattedBuildVersion();
    if (text.size() > SDKVersionMaxLength) text.resize(SDKVersionMaxLength);
    return text;
}

std::int32_t JSWebInterface::getIsXBox() { return DeviceHelper::IsXbox() ? 1 : 0; }

// --- Fixed answers and kept values ----------------------------------------------------------

std::int32_t JSWebInterface::getIsOfficial() { return AppConfig::get_IsOfficial() ? 1 : 0; }
// Answers from the field that starts as "VLC", not from the playerType of the settings record.
std::string JSWebInterface::getPlayerType() { return _playerType; }
std::int32_t JSWebInterface::getSDKVersionValue() { return 0; }
std::int32_t JSWebInterface::hasRemoteControl() { return 0; }
bool JSWebInterface::hasStorageAccessPermission() { return true; }
std::int32_t JSWebInterface::isTouchSupported() { return 0; }
bool JSWebInterface::isAppLoaded() { return _isAppLoaded; }
void JSWebInterface::logMessage(Text) {}
void JSWebInterface::openDeviceSettings() {}
void JSWebInterface::requestStorageAccessPermission() {}

std::int32_t JSWebInterface::getLastKeyCode() { return _lastKeyCode; }
void JSWebInterface::setLastKeyCode(std::int32_t keyCode) { _lastKeyCode = keyCode; }

std::int32_t JSWebInterface::getHomeMigrationStatus() {
    return Guarded(TAG, "Error in getHomeMigrationStatus",
                   [] { return Repository::AppRepository::Instance().getHomeMigrationStatus(); });
}

// One slot, no queue: a second value set before a pull replaces the first.
void JSWebInterface::setPendingStartupJson(Text value) { _pendingStartupJson = JSHelper::FixInputArgument(value); }

std::string JSWebInterface::pullPendingStartupJson() {
    // Two plain steps, as the script expects of a one-slot mailbox on one thread.
    Text taken = _pendingStartupJson;
    // The copy above must come before this reset. After "A" and then "B" are set, one pull gives
    // "B" and the next gives an empty string.
    _pendingStartupJson = std::string();
    return taken.value_or(std::string());
}

// The paths are taken unchanged, "null" included.
void JSWebInterface::setTempRecordingsPath(Text path) {
    // The lambda moves from a parameter captured by reference, which works because Guarded runs it
    // before this call returns. Work passed to Queue runs later and has to capture copies instead.
    Guarded(TAG, "Error in setTempRecordingsPath", [&] { _tempRecordingsPath = std::move(path); }, LogWhen::Debug);
}

void JSWebInterface::setPublicRecordingsPath(Text path) {
    Guarded(TAG, "Error in setPublicRecordingsPath", [&] { _publicRecordingsPath = std::move(path); }, LogWhen::Debug);
}

void JSWebInterface::setPublicBackupsPath(Text path) {
    // An absent path replaces the stored one too, leaving the field without a value.
    Guarded(TAG, "Error in setPublicBackupsPath", [&] { _publicBackupsPath = std::move(path); }, LogWhen::Debug);
}

}  // namespace TessaryIPTV::JS

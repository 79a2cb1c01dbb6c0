#pragma once
// The script-facing web-interface object ("WebInterface"). The host page makes exactly one,
// given the page and its web view, registers it with the web view and hands it the storage
// paths. It answers device questions, keeps the values the script leaves with it, forwards page
// requests to the host page through IHostActivity, runs the script's storage requests, pushes
// reminders, end points and the clock pair into the local settings, holds the players' current
// settings record, answers text-file reads as script calls, and asks for a restart or an exit.
//
// Threads: script calls arrive on the UI thread. Queued operations post their work to the
// page's UI dispatcher and return at once; storage operations run to completion on the calling
// thread (AsyncHelpers::RunSync); readTextFileAsync returns at its first wait and answers later
// from the UI thread. No field is locked: all are read and written on the UI thread.
//
// Must be owned by a std::shared_ptr (std::make_shared): queued work keeps it alive.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/json/Json.h"
#include "platform/ui/IPage.h"
#include "platform/web/IWebView.h"
#include "player/IHostActivity.h"
#include "player/IJSAppSettingsSource.h"
#include "services/repository/JSAppSettings.h"

namespace TessaryIPTV::JS {

class JSWebInterface final : public IJSAppSettingsSource, public std::enable_shared_from_this<JSWebInterface> {
public:
    static constexpr std::string_view TAG = "JSWebInterface";
    using Text = std::optional<std::string>;

    // The page must outlive the object and normally implements IHostActivity. Registers and
    // starts nothing.
    JSWebInterface(platform::IPage* page, std::shared_ptr<platform::IWebView> webView);

    // The script interface, in slot order.
    std::string getBackupsFiles();
    Text getDeviceEthernetMACAdress();  // Name kept as the system spells it.
    Text getDeviceHardwareID();
    std::string getDeviceID();
    std::string getDeviceName();
    Text getDeviceWifiMACAdress();  // Name kept as the system spells it.
    std::int32_t getHomeMigrationStatus();
    std::int32_t getIsOfficial();
    std::int32_t getIsXBox();
    std::int32_t getLastKeyCode();
    std::string getOSVersion();
    std::string getPlayerType();
    std::string getRecordedFiles();
    std::int32_t getSDKVersionValue();
    std::int32_t hasRemoteControl();
    bool hasStorageAccessPermission();
    void indicateKeyPressed();
    bool isAppLoaded();
    std::int32_t isTouchSupported();
    void logMessage(Text message);
    void onAppLoaded(Text srcUrl);
    void onReminderItemsChanged(Text remindersJson);
    void onSynchronizeJSEndPoints(Text servicesEndPoint, Text epgEndPoint);
    void onSynchronizeJSTime(std::int64_t jsTime);
    void openDeviceSettings();
    void openFileSelector(Text title, std::int32_t filesType);
    std::string pullPendingStartupJson();
    std::string readBackupFile(Text fileName);
    void readTextFileAsync(Text callID, Text josnInput);  // Name kept as the system spells it (josnInput).
    std::string readTextFile(Text filePath);
    void reloadApp();
    void removeFile(Text filePath);
    void requestStorageAccessPermission();
    void setBackground(Text webColor, Text image);
    void setLastKeyCode(std::int32_t keyCode);
    void setPendingStartupJson(Text value);
    void setPublicBackupsPath(Text path);
    void setPublicRecordingsPath(Text path);
    void setTempRecordingsPath(Text path);
    void synchronizeAppSettings(Text json, bool isChanged);
    void terminateApp();
    std::string writeBackupFile(Text fileName, Text data);

    // The static interface: the formatted build version, cut to 32 characters.
    static std::string getSDKVersion();

    // The players' current settings; none until the first push has run.
    std::shared_ptr<const Repository::JSAppSettings> getJSAppSettings() override;

    // The bodies of queued and asynchronous operations, on the UI thread.
    void onAppLoadedInternal(Text srcUrl);
    void synchronizeAppSettingsInternal(Text json, bool isChanged);
    platform::Task<void> notifyReadTextFileAsyncSuccess(Text callID, std::string content);
    platform::Task<void> notifyReadTextFileAsyncError(Text callID, std::string errorMessage);
    platform::Task<void> notifyDispatcherResult(Text callID, std::optional<platform::Json> resultObj);
    platform::Task<void> executeJSFunctionInternal(std::string jsCall);

    // The stored storage paths (nothing in this object reads them; the host page may).
    const Text& TempRecordingsPath() const noexcept { return _tempRecordingsPath; }
    const Text& PublicRecordingsPath() const noexcept { return _publicRecordingsPath; }
    const Text& PublicBackupsPath() const noexcept { return _publicBackupsPath; }

private:
    // Posts work to the page's dispatcher; the object lives until the work has run.
    void Queue(std::function<void(JSWebInterface&)> work);
    IHostActivity* HostActivity() const;
    static Text MacAnswer(const Text& mac);
    static platform::Task<void> readTextFileWork(std::shared_ptr<JSWebInterface> self, Text callID, Text josnInput);
    static platform::Task<void> reloadAppWork(std::shared_ptr<JSWebInterface> self);
    void indicateKeyPressedInternal();
    void terminateAppInternal();

    std::shared_ptr<platform::IWebView> _webView;
    platform::IPage* _page = nullptr;
    bool _isAppLoaded = false;
    std::int32_t _lastKeyCode = 0;
    Text _pendingStartupJson = std::string();
    Text _tempRecordingsPath;
    Text _publicRecordingsPath;
    Text _publicBackupsPath;
    std::shared_ptr<const Repository::JSAppSettings> _jsAppSettings;
    std::string _playerType = "VLC";
};

}  // namespace TessaryIPTV::JS

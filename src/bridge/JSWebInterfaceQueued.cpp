// JSWebInterface: the operations that queue their work on the page's UI dispatcher: readiness,
// page requests, repository pushes, the focus sound, restart and exit.

#include <stdexcept>
#include <string_view>

#include "bridge/JSWebInterface.h"
#include "platform/ui/IApiInformation.h"
#include "platform/ui/UiFacilities.h"
#include "services/common/Guarded.h"
#include "services/common/JSHelper.h"
#include "services/common/Logger.h"
#include "services/repository/AppRepository.h"

namespace TessaryIPTV::JS {

using Common::Guarded;
using Common::JSHelper;
using Common::LogFailure;
using Common::LogWhen;
using Repository::AppRepository;

namespace {

constexpr std::string_view ElementSoundPlayerType = "Windows.UI.Xaml.ElementSoundPlayer";
constexpr std::string_view CoreApplicationType = "Windows.ApplicationModel.Core.CoreApplication";
constexpr std::string_view RestartMethod = "RequestRestartAsync";
constexpr std::string_view RestartArguments = "refresh";

std::string_view ReasonName(platform::AppRestartFailureReason reason) {
    switch (reason) {
        case platform::AppRestartFailureReason::RestartPending: return "RestartPending";
        case platform::AppRestartFailureReason::NotInForeground: return "NotInForeground";
        case platform::AppRestartFailureReason::InvalidUser: return "InvalidUser";
        case platform::AppRestartFailureReason::Other: return "Other";
    }
    return "Other";
}

}  // namespace

void JSWebInterface::Queue(std::function<void(JSWebInterface&)> work) {
    _page->Dispatcher().Post([self = shared_from_this(), work = std::move(work)] { work(*self); });
}

// --- Readiness ------------------------------------------------------------------------------

void JSWebInterface::onAppLoaded(Text srcUrl) {
    // Set before the page's half runs, so isAppLoaded answers true at once.
    _isAppLoaded = true;
    Guarded(TAG, "Error in onAppLoaded",
            [&] { Queue([srcUrl](JSWebInterface& self) { self.onAppLoadedInternal(srcUrl); }); }, LogWhen::Debug);
}

void JSWebInterface::onAppLoadedInternal(Text) {
    Guarded(TAG, "Error in onAppLoadedInternal", [&] {
        IHostActivity* host = HostActivity();
        if (!host) throw std::runtime_error("The page does not implement IHostActivity");
        host->onAppLoaded();
    }, LogWhen::Debug);
}

// --- Page requests: nothing is queued for a page without IHostActivity ----------------------

void JSWebInterface::setBackground(Text webColor, Text image) {
    Text color = JSHelper::FixInputArgument(webColor);
    Text picture = JSHelper::FixInputArgument(image);
    if (!HostActivity()) return;
    Queue([color, picture](JSWebInterface& self) { self.HostActivity()->setBackground(color, picture); });
}

void JSWebInterface::openFileSelector(Text title, std::int32_t filesType) {
    Text fixedTitle = JSHelper::FixInputArgument(title);
    if (!HostActivity()) return;
    Queue([fixedTitle, filesType](JSWebInterface& self) { self.HostActivity()->openFileSelector(fixedTitle, filesType); });
}

// --- Repository pushes: their results are ignored, the repository logs its own failures ----

void JSWebInterface::onReminderItemsChanged(Text remindersJson) {
    Text json = JSHelper::FixInputArgument(remindersJson);
    Queue([json](JSWebInterface&) { (void)AppRepository::Instance().saveRemindersFromJson(json); });
}

void JSWebInterface::onSynchronizeJSEndPoints(Text servicesEndPoint, Text epgEndPoint) {
    Text services = JSHelper::FixInputArgument(servicesEndPoint);
    Text epg = JSHelper::FixInputArgument(epgEndPoint);
    Queue([services, epg](JSWebInterface&) { (void)AppRepository::Instance().saveEndPoints(services, epg); });
}

void JSWebInterface::onSynchronizeJSTime(std::int64_t jsTime) {
    Queue([jsTime](JSWebInterface&) { (void)AppRepository::Instance().saveSynchronizedDateTime(jsTime); });
}

// --- Focus sound ----------------------------------------------------------------------------

void JSWebInterface::indicateKeyPressed() {
    Queue([](JSWebInterface& self) { self.indicateKeyPressedInternal(); });
}

void JSWebInterface::indicateKeyPressedInternal() {
    const auto api = platform::ApiInformation::Current();
    if (!api->IsTypePresent(ElementSoundPlayerType) || !api->IsMethodPresent(ElementSoundPlayerType, "Play")) return;
    // This platform's feature table lists no element sound player, so there is no focus sound
    // to play; a platform that offers one plays it here.
}

// --- Restart and exit -----------------------------------------------------------------------

void JSWebInterface::reloadApp() {
    Guarded(TAG, "Error in reloadApp",
            [&] { Queue([](JSWebInterface& self) { (void)reloadAppWork(self.shared_from_this()); }); },
            LogWhen::Debug);
}

platform::Task<void> JSWebInterface::reloadAppWork(std::shared_ptr<JSWebInterface> self) {
    const auto api = platform::ApiInformation::Current();
    if (!api->IsTypePresent(CoreApplicationType) || !api->IsMethodPresent(CoreApplicationType, RestartMethod)) co_return;
    const auto application = platform::UiFacilities::Application();
    if (!application) co_return;
    try {
        // Answers only when no restart happened; the dispatcher's item ended at this wait.
        auto request = application->RequestRestartAsync(std::string(RestartArguments));
        const platform::AppRestartFailureReason reason = co_await std::move(request);
        if (reason != platform::AppRestartFailureReason::InvalidUser)
            Common::Logger::LogWarning(TAG, "RequestRestartAsync failed: " + std::string(ReasonName(reason)));
    } catch (...) {
        // A task nobody awaits would drop its failure unseen; it is logged instead.
        LogFailure(TAG, "Error in reloadApp", LogWhen::Debug);
    }
    (void)self;
}

void JSWebInterface::terminateApp() {
    Queue([](JSWebInterface& self) { self.terminateAppInternal(); });
}

void JSWebInterface::terminateAppInternal() {
    // Without a running application (before the process entry started one) there is nothing to end.
    if (const auto application = platform::UiFacilities::Application()) application->Exit();
}

}  // namespace TessaryIPTV::JS

/*
 * Builds the page's elements, runs the asynchronous start-up once the surface reports that it is
 * loaded, and then passes calls between the web application, the two players and the window.
 * Create adds the hooks that need a shared owner; Initialize then leads to SetupWebView, and later
 * calls come in through IHostActivity. The web view is shared by the bridge object, the players
 * and the script calls. The player list is what the storage paths, the load notice and the release
 * at shutdown all walk through. Hooks and the file pick hold the page weakly, and start-up holds
 * it strongly.
 */
#include "host/page/MainPage.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "bridge/JSWebInterface.h"
#include "bridge/ScriptObjects.h"
#include "host/ExtendedExecutionManager.h"
#include "host/Frame.h"
#include "platform/ui/IApiInformation.h"
#include "platform/ui/picked/PickedFile.h"
#include "platform/ui/UiFacilities.h"
#include "player/JSVLCMediaPlayer.h"
#include "services/app/AppHelper.h"
#include "services/common/Guarded.h"
#include "services/device/DeviceHelper.h"

namespace TessaryIPTV {

using JS::Common::AppHelper;
using JS::Common::DeviceHelper;
using JS::Common::Guarded;
using JS::Common::LogFailure;
using JS::Common::LogWhen;

namespace {

constexpr std::string_view UIElementType = "Windows.UI.Xaml.UIElement";

}  // namespace

std::shared_ptr<MainPage> MainPage::Create(platform::IUiDispatcher& dispatcher,
                                           std::shared_ptr<platform::IPageElementFactory> elements,
                                           std::shared_ptr<platform::ILibvlcPlatform> libvlcPlatform) {
    auto page = std::make_shared<MainPage>(dispatcher, std::move(elements), std::move(libvlcPlatform));
    // The page owns its elements and they keep this callback, so a strong pointer in it would be a
    // cycle that never frees the page.
    const std::weak_ptr<MainPage> weak = page;
    page->_elements->OnLoaded([weak] {
        if (const auto self = weak.lock()) self->MainPage_Loaded();
    });
    if (const auto application = platform::UiFacilities::Application())
        application->SetShutdownHook([weak] { return ReleasePlayersAsync(weak); });
    return page;
}

void MainPage::Register(platform::IUiDispatcher& dispatcher, ElementFactoryMaker makeElements) {
    RegisterPageFactory(MainPageTypeName,
                        [&dispatcher, makeElements = std::move(makeElements)](
                            const std::string&) -> std::shared_ptr<platform::IPage> {
                            // The maker runs for each page made, so no two pages are given the
                            // same call's surface. What it throws, such as when there is no window
                            // yet, goes to whoever asked for the page.
                            return Create(dispatcher, makeElements());
                        });
}

MainPage::MainPage(platform::IUiDispatcher& dispatcher, std::shared_ptr<platform::IPageElementFactory> elements,
                   std::shared_ptr<platform::ILibvlcPlatform> libvlcPlatform)
    : _dispatcher(dispatcher), _elements(std::move(elements)), _libvlcPlatform(std::move(libvlcPlatform)) {
    // Must come first: the lines below use the web view that it creates.
    if (!_contentLoaded) InitializeComponent();
    _ctlWebView->SetScriptEnabled(true);
    _ctlWebView->SetDefaultBackgroundTransparent();
    Guarded(TAG, "Error in setting XYFocusKeyboardNavigation", [&] {
        // The property is looked up by name first, so the call is made only where the platform
        // reports it.
        if (platform::ApiInformation::Current()->IsPropertyPresent(UIElementType, "XYFocusKeyboardNavigation"))
            _elements->EnableXYFocusKeyboardNavigation();
    });
    Guarded(TAG, "Error in registering BackRequested",
            [&] { _ctlWebView->SetHistoryRequestHandler([](bool& handled) { Page_BackRequested(handled); }); });
    // libvlc is linked at build time: nothing to make ready for the process.
}

MainPage::~MainPage() {
    // The web view is shared and may live longer than the page, so the page's handler is taken off
    // here.
    if (_ctlWebView) _ctlWebView->SetHistoryRequestHandler(nullptr);
}

void MainPage::InitializeComponent() {
    _contentLoaded = true;
    // The order of these calls is the drawing order. Adding the web view before a video view, for
    // example, would put the video over the web page.
    _ctlMainGrid = _elements->AddPanel("CTLMainGrid");
    _ctlPlayerBackground = _elements->AddPanel("CTLPlayerBackground");
    _ctlVideoView1 = _elements->AddVideoView("CTLVideoView1");
    _ctlVideoView1Overlay = _elements->AddPanel("CTLVideoView1Overlay");
    _ctlVideoView2 = _elements->AddVideoView("CTLVideoView2");
    _ctlVideoView2Overlay = _elements->AddPanel("CTLVideoView2Overlay");
    _ctlWebView = _elements->AddWebView("CTLWebView");
    _ctlLoadingPanel = _elements->AddLoadingPanel("CTLLoadingPanel");
    // The player background shows only while a player asks for it.
    _ctlPlayerBackground->SetVisible(false);
}

platform::ElementSize MainPage::ActualSize() const { return _elements->PageSize(); }

// ---- start-up -------------------------------------------------------------------------------

void MainPage::Page_BackRequested(bool& handled) { handled = true; }

// The shared pointer becomes part of the coroutine's frame, which keeps the page alive across the
// waits of start-up.
void MainPage::MainPage_Loaded() { auto loaded = LoadedAsync(shared_from_this()); }

platform::Task<void> MainPage::LoadedAsync(std::shared_ptr<MainPage> self) {
    std::exception_ptr failure;
    try {
        auto initialized = self->Initialize();
        co_await initialized;
    } catch (...) {
        // Kept as a pointer so that the same exception, with its type, can be thrown again from
        // the posted work.
        failure = std::current_exception();
    }
    // No handler of its own: the failure is the application's, as from any queued work.
    if (failure) self->_dispatcher.Post([failure] { std::rethrow_exception(failure); });
}

platform::Task<void> MainPage::Initialize() {
    // Awaited before anything else; SetupWebView, at the end, reads the folder paths from
    // AppHelper.
    auto ensured = AppHelper::Instance().EnsureAppPublicFolder();
    (void)co_await ensured;
    DeviceHelper::LogAppInfo();
    // The answer is dropped, so a refusal does not stop start-up. An exception does: it leaves
    // this method and reaches LoadedAsync.
    auto extended = Common::ExtendedExecutionManager::Default().RequestExtendedExecution(
        platform::ExtendedExecutionReason::Unspecified);
    (void)co_await extended;
    // The kept pointer makes a second run skip the request, so the screen is asked for once per
    // page.
    if (!_displayRequest) {
        _displayRequest = platform::UiFacilities::DisplayRequest();
        // Best effort: a refusal leaves the screen to its own settings.
        if (_displayRequest) _displayRequest->RequestActive();
    }
    SetupXBox();
    SetupWebView();
}

void MainPage::SetupXBox() {
    // Each setting has a guard of its own inside the outer one, so a failure in the first still
    // lets the second be tried. The outer guard also covers the device check.
    Guarded(TAG, "Error in SetupXBox", [&] {
        if (!DeviceHelper::IsXbox()) return;
        Guarded(TAG, "Error in SetupXBox / RequiresPointer", [&] { _elements->SetRequiresPointerNever(); });
        Guarded(TAG, "Error in SetupXBox / UseCoreWindow", [&] { _elements->SetDesiredBoundsModeUseVisible(); });
    });
}

// The order matters: the script objects, the players and their paths must be in place before
// Navigate, because the start page's scripts may use them as soon as they run.
void MainPage::SetupWebView() {
    _jsWebInterface = std::make_shared<JS::JSWebInterface>(this, _ctlWebView);
    _ctlWebView->AddScriptObject("WebInterface", JS::ScriptObjects::ForWebInterface(_jsWebInterface));
    createJSPlayers();
    // Comes after createJSPlayers because it walks the list which that call fills.
    NotifyStoragePaths();
    _ctlVideoView1->SetVisible(false);
    _ctlVideoView2->SetVisible(false);
    _ctlWebView->Navigate(std::string(StartPage));
}

void MainPage::createJSPlayers() {
    Guarded(TAG, "Error in createJSPlayers", [&] {
        // The list is emptied first and filled only after both players are made and registered. If
        // making the second one throws, the list stays empty and does not hold a single player.
        _jsMediaPlayers.clear();
        auto player1 = std::make_shared<JS::JSVLCMediaPlayer>(this, _ctlWebView, _ctlVideoView1,
                                                              _ctlVideoView1Overlay, 1, _libvlcPlatform);
        _ctlWebView->AddScriptObject("PlayerInterface1", JS::ScriptObjects::ForPlayer(player1));
        auto player2 = std::make_shared<JS::JSVLCMediaPlayer>(this, _ctlWebView, _ctlVideoView2,
                                                              _ctlVideoView2Overlay, 2, _libvlcPlatform);
        _ctlWebView->AddScriptObject("PlayerInterface2", JS::ScriptObjects::ForPlayer(player2));
        // List position and player index differ by one: entry 0 is player 1, and entry 1 is player
        // 2.
        _jsMediaPlayers.push_back(std::move(player1));
        _jsMediaPlayers.push_back(std::move(player2));
    }, LogWhen::Debug);
}

void MainPage::NotifyStoragePaths() {
    const auto& app = AppHelper::Instance();
    // Each path is optional and is passed on as it is, empty or not. The backups path goes to the
    // web interface alone.
    const Text temporary = app.GetTempRecordingsPath();
    const Text publicRecordings = app.GetPublicRecordingsPath();
    const Text backups = app.GetBackupsPath();
    // Before SetupWebView there is no web interface and the list is empty, so a call that early
    // changes nothing.
    if (_jsWebInterface) {
        _jsWebInterface->setTempRecordingsPath(temporary);
        _jsWebInterface->setPublicRecordingsPath(publicRecordings);
        _jsWebInterface->setPublicBackupsPath(backups);
    }
    for (const auto& player : _jsMediaPlayers) {
        player->setTempRecordingsPath(temporary);
        player->setPublicRecordingsPath(publicRecordings);
    }
}

// ---- IHostActivity ----------------------------------------------------------------------------

void MainPage::onAppLoaded() {
    Guarded(TAG, "Error in onAppLoaded", [&] {
        HideLoadingPanel();
        for (const auto& player : _jsMediaPlayers) player->onAppLoaded();
    }, LogWhen::Debug);
}

// The posted work captures the panel and not the page, so it can still run after the page has
// gone.
void MainPage::HideLoadingPanel() {
    // Queued even on the UI thread, so the players hear onAppLoaded before the panel goes.
    // Nothing waits for the work, so it is posted rather than awaited.
    _dispatcher.Post([panel = _ctlLoadingPanel] {
        // Needs its own guard: this runs later from the queue, when the guard in onAppLoaded has
        // already returned.
        Guarded(TAG, "Error in HideLoadingPanel", [&] { panel->SetVisible(false); }, LogWhen::Debug);
    });
}

void MainPage::recreateJSPlayers() {
    Guarded(TAG, "Error in recreateJSPlayers", [&] {
        // The old players are told to release before the list drops its references to them. The
        // new pair is then registered under the same two script names.
        for (const auto& player : _jsMediaPlayers) player->releaseResources();
        _jsMediaPlayers.clear();
        createJSPlayers();
    }, LogWhen::Debug);
}

void MainPage::showPlayerBackground(bool flag) { _ctlPlayerBackground->SetVisible(flag); }

// Nothing is observed: the call is accepted and has no effect.
void MainPage::startRecordingObserver(Text /*path*/) {}

// Null until SetupWebView has run.
std::shared_ptr<JS::IJSAppSettingsSource> MainPage::getWebInterface() { return _jsWebInterface; }

void MainPage::openFileSelector(Text /*title*/, std::int32_t filesType) {
    // Checked and set on the UI thread alone, so a plain bool is enough to keep a second picker
    // from opening.
    if (_pickerOpen) return;
    (void)OpenFileSelectorAsync(weak_from_this(), filesType);
}

platform::Task<void> MainPage::OpenFileSelectorAsync(std::weak_ptr<MainPage> weak, std::int32_t filesType) {
    try {
        // The task is kept outside the block below so that the strong pointer to the page ends
        // before the wait. Awaiting inside that block would keep the page alive for as long as the
        // user leaves the picker open.
        std::optional<platform::Task<std::optional<std::filesystem::path>>> pick;
        if (const auto self = weak.lock()) {
            const auto picker = self->_elements->FileOpenPicker();
            // Leaves before the flag is set, so a surface without a picker does not block later
            // requests.
            if (!picker) co_return;
            platform::FileOpenRequest request;
            request.fileTypeFilter = platform::PickerFileTypes(filesType, AppHelper::Instance().GetMediaFilesExts());
            request.suggestedStartLocation = platform::PickerLocationId::VideosLibrary;
            self->_pickerOpen = true;
            pick.emplace(picker->PickSingleFileAsync(std::move(request)));
        }
        if (!pick) co_return;
        std::optional<std::filesystem::path> path;
        // The flag must also go back when the pick fails, or no picker could be opened again. The
        // exception then goes on to the outer handler, which logs it.
        try {
            path = co_await std::move(*pick);
        } catch (...) {
            if (const auto self = weak.lock()) self->_pickerOpen = false;
            throw;
        }
        // The page may have ended during the pick, so it is locked again before any member is
        // touched.
        const auto self = weak.lock();
        if (!self) co_return;
        self->_pickerOpen = false;
        // A pick that ends without a file tells the script nothing.
        if (!path) co_return;
        // The file is remembered before the script text is built, because that text is made from
        // the remembered entry.
        const platform::PickedFile picked = platform::RememberPickedFile(*path);
        std::string script = platform::FileSelectedScript(picked, filesType);
        // The queued work holds the page weakly and looks it up again when it runs.
        auto queued = self->_dispatcher.RunAsync([weak, script = std::move(script)] {
            Guarded(TAG, "Error in openFileSelector", [&] {
                if (const auto page = weak.lock()) (void)page->executeJSFunctionInternal(script);
            }, LogWhen::Debug);
        });
        co_await std::move(queued);
    } catch (...) {
        LogFailure(TAG, "Error in openFileSelector", LogWhen::Debug);
    }
}

platform::Task<void> MainPage::executeJSFunctionInternal(std::string jsCall) {
    try {
        // The whole call text is the single argument of the script function eval, and its result
        // is dropped. After the wait only the static TAG is used, no member of the page.
        auto evaluation = _ctlWebView->InvokeScriptAsync("eval", {std::move(jsCall)});
        (void)co_await std::move(evaluation);
    } catch (...) {
        LogFailure(TAG, "executeJSFunctionInternal Error in InvokeScriptAsync", LogWhen::Debug);
    }
}

// ---- shutdown -------------------------------------------------------------------------------

platform::Task<void> MainPage::ReleasePlayersAsync(std::weak_ptr<MainPage> page) {
    // If the page has already gone there is no list to walk, but the wait below still takes place.
    if (const auto self = page.lock())
        for (const auto& player : self->_jsMediaPlayers) player->releaseResources();
    // A static call that covers all players, so releases begun earlier by recreateJSPlayers are
    // waited for too.
    auto released = JS::JSVLCMediaPlayer::WhenAllResourcesReleased();
    co_await released;
}

}  // namespace TessaryIPTV

#pragma once
// TessaryIPTV.MainPage, the app's one page. Its elements, in document order (each drawn over the
// ones before it): the main grid with the page background, the player background, video view 1
// and its overlay, video view 2 and its overlay, the web view (transparent where its page is)
// and the loading panel. When the page is first shown it runs the start-up sequence: the public
// folder, the device log, extended execution, keeping the screen on, the console settings, and
// the web view set-up, which makes the web-interface object and the two players, registers them
// with the web view, hands them the storage paths and loads the web application. Afterwards the
// page serves the bridge and the players through IHostActivity; the web application's
// onAppLoaded hides the loading panel.
//
// Threads: everything runs on the UI thread; nothing is locked. Made through Create (it must be
// owned by a std::shared_ptr).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/IUiDispatcher.h"
#include "platform/async/Task.h"
#include "platform/media/ILibvlcPlatform.h"
#include "platform/ui/IDisplayRequest.h"
#include "platform/ui/IPage.h"
#include "platform/ui/IPageElementFactory.h"
#include "player/IHostActivity.h"

namespace TessaryIPTV::JS {
class JSVLCMediaPlayer;
class JSWebInterface;
}  // namespace TessaryIPTV::JS

namespace TessaryIPTV {

class MainPage final : public platform::IPage, public JS::IHostActivity, public std::enable_shared_from_this<MainPage> {
public:
    static constexpr std::string_view TAG = "MainPage";
    using Text = std::optional<std::string>;
    using Players = std::vector<std::shared_ptr<JS::JSVLCMediaPlayer>>;

    // The start page of the web application, and where the background images are.
    static constexpr std::string_view StartPage = "ms-appx-web:///Web/index.html";
    static constexpr std::string_view BackgroundsFolder = "/Assets/Backgrounds/";

    // Makes the page on its surface, hooks its Loaded event and installs the shutdown hook on
    // the running application (platform::UiFacilities). libvlcPlatform: the players' (null:
    // the process's). The page holds both for its life.
    static std::shared_ptr<MainPage> Create(platform::IUiDispatcher& dispatcher,
                                            std::shared_ptr<platform::IPageElementFactory> elements,
                                            std::shared_ptr<platform::ILibvlcPlatform> libvlcPlatform = nullptr);
    // Makes the launch navigation show this page; makeElements gives each new page its surface.
    // dispatcher outlives the registration.
    using ElementFactoryMaker = std::function<std::shared_ptr<platform::IPageElementFactory>()>;
    static void Register(platform::IUiDispatcher& dispatcher, ElementFactoryMaker makeElements);

    // Use Create.
    MainPage(platform::IUiDispatcher& dispatcher, std::shared_ptr<platform::IPageElementFactory> elements,
             std::shared_ptr<platform::ILibvlcPlatform> libvlcPlatform);
    ~MainPage() override;
    MainPage(const MainPage&) = delete;
    MainPage& operator=(const MainPage&) = delete;

    // platform::IPage
    platform::IUiDispatcher& Dispatcher() override { return _dispatcher; }
    // The page's size (its surface's).
    platform::ElementSize ActualSize() const override;

    // IHostActivity, in slot order.
    void onAppLoaded() override;
    void recreateJSPlayers() override;
    void setBackground(Text webColor, Text image) override;
    void showPlayerBackground(bool flag) override;
    void startRecordingObserver(Text path) override;
    std::shared_ptr<JS::IJSAppSettingsSource> getWebInterface() override;
    // Shows the window's file open picker for playlists (filesType 1) or media files, and tells
    // the script about the picked file through Main.onFileSelected once it is remembered under
    // its token. Returns at once; while a pick is open, another request does nothing. The
    // title is not used.
    void openFileSelector(Text title, std::int32_t filesType) override;

    // The page's Loaded event: runs Initialize; its failure goes to the application's handling
    // of unhandled exceptions.
    void MainPage_Loaded();
    // Every history move the user asks for is swallowed: the page never navigates back.
    static void Page_BackRequested(bool& handled);
    platform::Task<void> Initialize();
    void SetupXBox();
    void SetupWebView();
    void createJSPlayers();
    void NotifyStoragePaths();
    void HideLoadingPanel();
    void setBackgroundColor(const Text& webColor);
    void setBackgroundImageInternal(const Text& imageName);

    // The shutdown hook: releaseResources on both players, then wait until every player's
    // libvlc release has ended.
    static platform::Task<void> ReleasePlayersAsync(std::weak_ptr<MainPage> page);

    const Players& JSMediaPlayers() const noexcept { return _jsMediaPlayers; }
    const std::shared_ptr<platform::IWebView>& WebView() const noexcept { return _ctlWebView; }

private:
    static platform::Task<void> LoadedAsync(std::shared_ptr<MainPage> self);
    // Holds neither the page nor the picker while the pick is open, so an unanswered pick keeps
    // nothing alive: the page's end ends the picker, which ends the pick with none.
    static platform::Task<void> OpenFileSelectorAsync(std::weak_ptr<MainPage> weak, std::int32_t filesType);
    // Evaluates jsCall in the web view; failures end here.
    platform::Task<void> executeJSFunctionInternal(std::string jsCall);
    void InitializeComponent();

    platform::IUiDispatcher& _dispatcher;
    std::shared_ptr<platform::IPageElementFactory> _elements;
    std::shared_ptr<platform::ILibvlcPlatform> _libvlcPlatform;

    std::shared_ptr<platform::IPanel> _ctlMainGrid;
    std::shared_ptr<platform::IPanel> _ctlPlayerBackground;
    std::shared_ptr<platform::IVideoView> _ctlVideoView1;
    std::shared_ptr<platform::IPanel> _ctlVideoView1Overlay;
    std::shared_ptr<platform::IVideoView> _ctlVideoView2;
    std::shared_ptr<platform::IPanel> _ctlVideoView2Overlay;
    std::shared_ptr<platform::IWebView> _ctlWebView;
    std::shared_ptr<platform::IElement> _ctlLoadingPanel;

    std::shared_ptr<JS::JSWebInterface> _jsWebInterface;
    Players _jsMediaPlayers;
    std::shared_ptr<platform::IDisplayRequest> _displayRequest;
    bool _contentLoaded = false;
    bool _pickerOpen = false;
};

}  // namespace TessaryIPTV

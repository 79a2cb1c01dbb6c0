#pragma once
// One host page on a manual dispatcher and a display-free surface (FakePageElements), with real
// players over headless libvlc, the real web-interface object, and fake life-cycle facilities
// installed for the test: an application that records its end, extended execution and a
// display request with injected answers. Each test starts as a first run in the private home.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "host/page/MainPage.h"
#include "platform/linux/media/HeadlessLibvlcPlatform.h"
#include "platform/ui/UiFacilities.h"
#include "platform/web/PackageContent.h"
#include "player/JSVLCMediaPlayer.h"
#include "player/VlcReleases.h"
#include "support/FakePageElements.h"
#include "support/ManualDispatcher.h"
#include "support/PlayerHarness.h"
#include "support/TestHome.h"
#include "unit/host/HostFakes.h"

namespace tests {

class FakeDisplayRequest final : public platform::IDisplayRequest {
public:
    bool RequestActive() noexcept override {
        ++requests;
        return answer;
    }
    bool answer = true;
    int requests = 0;
};

// Records, when the application's loop is told to end, whether every libvlc release had ended.
class EndingApplication final : public platform::ApplicationBase {
public:
    explicit EndingApplication(platform::IUiDispatcher& dispatcher) : ApplicationBase(dispatcher) {}
    int Run(std::vector<std::string>, CreateApp createApp) override {
        createApp();
        return 0;
    }
    void SetPreferredLaunchFullScreen() override {}
    void SetRequiresPointerWhenRequested() override {}
    platform::IWindow& CurrentWindow() override { return window; }

    FakeWindow window;
    int quits = 0;
    bool releasesEndedAtQuit = false;

protected:
    void QuitMainLoop() override {
        ++quits;
        releasesEndedAtQuit = TessaryIPTV::JS::VlcReleases::Process()->Idle();
    }
    void ReExecute(const std::string&) override {}
};

class MainPageTest : public HomeTest {
protected:
    using MainPage = TessaryIPTV::MainPage;

    MainPageTest()
        : elements(std::make_shared<FakePageElements>(dispatcher)),
          application(std::make_shared<EndingApplication>(dispatcher)),
          extended(std::make_shared<FakeExtendedExecution>()),
          display(std::make_shared<FakeDisplayRequest>()) {
        KeepLibvlcPluginsLoaded();
        platform::UiFacilities::SetApplication(application);
        platform::UiFacilities::SetExtendedExecution(extended);
        platform::UiFacilities::SetDisplayRequest(display);
    }
    ~MainPageTest() override {
        // No player and no libvlc release outlives the test.
        if (page)
            for (const auto& player : page->JSMediaPlayers()) player->releaseResources();
        application->SetShutdownHook(nullptr);
        const std::weak_ptr<MainPage> alive = page;
        page.reset();
        PumpUntil([&] { return alive.expired(); });
        auto released = TessaryIPTV::JS::JSVLCMediaPlayer::WhenAllResourcesReleased();
        PumpUntil([&] { return released.IsReady(); });
        dispatcher.RunAll();
        platform::UiFacilities::SetDisplayRequest(nullptr);
        platform::UiFacilities::SetExtendedExecution(nullptr);
        platform::UiFacilities::SetApplication(nullptr);
        platform::PackageContent::SetPackageRoot({});
    }

    void MakePage() {
        page = MainPage::Create(dispatcher, elements, std::make_shared<platform::linux_backend::HeadlessLibvlcPlatform>());
    }
    // Shows the page and pumps until the start-up sequence has loaded the web application.
    bool Load() {
        elements->RaiseLoaded();
        return PumpUntil([&] { return Navigated(); });
    }
    bool Navigated() const {
        const auto setUp = elements->web->SetUp();
        return !setUp.empty() && setUp.back().rfind("Navigate ", 0) == 0;
    }

    // Pumps until done() holds; false when it never does (a safety stop, not a speed test).
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            if (!dispatcher.RunOne()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    ManualDispatcher dispatcher;
    std::shared_ptr<FakePageElements> elements;
    std::shared_ptr<EndingApplication> application;
    std::shared_ptr<FakeExtendedExecution> extended;
    std::shared_ptr<FakeDisplayRequest> display;
    std::shared_ptr<MainPage> page;
};

}  // namespace tests

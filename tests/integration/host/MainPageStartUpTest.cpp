// The host page's elements, start-up sequence, readiness, back navigation and shutdown hook,
// over a display-free surface and real headless players.

#include <string>
#include <vector>

#include "bridge/JSWebInterface.h"
#include "integration/host/MainPageFixture.h"
#include "support/DeviceHelperTestAccess.h"
#include "support/FakeApiInformation.h"
#include "support/PlayerTestAccess.h"
#include "services/app/AppHelper.h"

using Entries = std::vector<std::string>;
using tests::MainPageTest;
using tests::PlayerTestAccess;

namespace {

// The calls construction alone leaves on the web view. The tests that use this list compare it
// whole, so an added, dropped or reordered set-up call fails them.
const Entries ConstructedWebView = {"SetScriptEnabled true", "SetDefaultBackgroundTransparent",
                                    "SetHistoryRequestHandler"};

// Takes the first list by value, so appending to it leaves the shared constant untouched and the
// caller gets a list of its own.
Entries Plus(Entries first, const Entries& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
}

}  // namespace

TEST_F(MainPageTest, ElementsAreMadeInDocumentOrderAndTheWebViewIsConfigured) {
    MakePage();
    // The whole list is compared, so the order counts as well as the names: each video view comes
    // directly before its own overlay, and the loading panel is made last.
    EXPECT_EQ(elements->order, (Entries{"panel CTLMainGrid", "panel CTLPlayerBackground", "video view CTLVideoView1",
                                        "panel CTLVideoView1Overlay", "video view CTLVideoView2",
                                        "panel CTLVideoView2Overlay", "web view CTLWebView",
                                        "loading panel CTLLoadingPanel"}));
    EXPECT_EQ(elements->web->SetUp(), ConstructedWebView);
    // Nothing starts before the page is shown.
    EXPECT_EQ(dispatcher.Pending(), 0u);
    EXPECT_TRUE(extended->sessions.empty());
    EXPECT_TRUE(elements->loadingPanel->IsVisible());
    // The background panel starts collapsed while the loading panel starts visible; later tests
    // rely on both when they wait for a panel to change.
    EXPECT_FALSE(elements->Element<tests::FakePanel>("CTLPlayerBackground")->IsVisible());
    EXPECT_EQ(page->ActualSize(), (platform::ElementSize{1280, 720}));
}

TEST_F(MainPageTest, LoadedRunsTheStartUpSequenceAndSetsUpTheWebView) {
    MakePage();
    ASSERT_TRUE(Load());
    // Construction's three calls must be followed by exactly these four, seven in all. All three
    // script objects have to be added before the navigation, which is the last step.
    EXPECT_EQ(elements->web->SetUp(),
              Plus(ConstructedWebView, {"AddScriptObject WebInterface", "AddScriptObject PlayerInterface1",
                                        "AddScriptObject PlayerInterface2", "Navigate ms-appx-web:///Web/index.html"}));
    // The public folder was ensured first: its paths reached the bridge and both players.
    const auto& app = TessaryIPTV::JS::Common::AppHelper::Instance();
    // Both paths must be set before they are compared below, because two unset values would
    // compare equal and hide a bridge that was never told.
    ASSERT_TRUE(app.GetTempRecordingsPath());
    ASSERT_TRUE(app.GetBackupsPath());
    // The page hands out its bridge under a more general type. The cast gives null if the object
    // is something else, and the assertion stops the test before that null is used.
    auto bridge = std::dynamic_pointer_cast<TessaryIPTV::JS::JSWebInterface>(page->getWebInterface());
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->TempRecordingsPath(), app.GetTempRecordingsPath());
    EXPECT_EQ(bridge->PublicRecordingsPath(), app.GetPublicRecordingsPath());
    EXPECT_EQ(bridge->PublicBackupsPath(), app.GetBackupsPath());
    ASSERT_EQ(page->JSMediaPlayers().size(), 2u);
    // One extended-execution session and one display request.
    ASSERT_EQ(extended->sessions.size(), 1u);
    EXPECT_EQ(extended->sessions[0]->reason, platform::ExtendedExecutionReason::Unspecified);
    EXPECT_EQ(display->requests, 1);
    // Both video views collapsed; the players were made for them, player 1 first.
    for (const auto& view : elements->videoViews) EXPECT_FALSE(view->IsVisible());
    // The script objects are the page's own: a call reaches the bridge.
    EXPECT_EQ(elements->web->scriptObjects.at("WebInterface")->Invoke("isAppLoaded", {}),
              platform::ScriptValue(false));
    // Nothing has been played, so the duration is zero. The explicit 64-bit type makes the
    // expected script value an integer of the width the player answers with.
    EXPECT_EQ(elements->web->scriptObjects.at("PlayerInterface2")->Invoke("getDurationMS", {}),
              platform::ScriptValue(std::int64_t{0}));
    // Not the console: no console setting.
    EXPECT_TRUE(elements->settings.empty());
}

TEST_F(MainPageTest, FailingPlatformRequestsNeverStopStartUp) {
    struct Case {
        const char* name;
        bool failExtension;
        platform::ExtendedExecutionResult answer;
        bool displayAnswer;
    };
    // Each case sets whether the extension request fails, what it answers otherwise, and what the
    // display request answers. In all four, start-up must still finish.
    const Case cases[] = {
        // A granted session is held for the process, so the case that grants one comes last.
        {"extension request fails", true, platform::ExtendedExecutionResult::Allowed, true},
        {"extension denied", false, platform::ExtendedExecutionResult::Denied, true},
        {"everything refused", true, platform::ExtendedExecutionResult::Denied, false},
        {"display request refused", false, platform::ExtendedExecutionResult::Allowed, false},
    };
    for (const auto& c : cases) {
        extended->failRequest = c.failExtension;
        extended->answer = c.answer;
        display->answer = c.displayAnswer;
        // Every case gets fresh elements, replaced before the page is made over them, so no call
        // or visibility recorded for one case is seen by the next.
        elements = std::make_shared<tests::FakePageElements>(dispatcher);
        MakePage();
        // The two request recorders live on across the cases, so growth is checked rather than a
        // total. With one session added per case, the fourth starts at 3 and must end at 4. A
        // request that fails is expected to be counted too.
        const auto requested = extended->sessions.size();
        const auto displayRequests = display->requests;
        EXPECT_TRUE(Load()) << c.name;
        EXPECT_EQ(extended->sessions.size(), requested + 1) << c.name;
        EXPECT_EQ(display->requests, displayRequests + 1) << c.name;
        EXPECT_EQ(page->JSMediaPlayers().size(), 2u) << c.name;
    }
}

TEST_F(MainPageTest, FocusAndConsoleSettingsFollowThePlatformAndTheDevice) {
    struct Case {
        const char* family;
        bool focusPropertyPresent;
        Entries expected;
    };
    // The focus setting depends only on the property being present and the two console settings
    // only on the device family. With both, the focus setting comes first; with neither, the list
    // stays empty.
    const Case cases[] = {
        {"Windows.Desktop", false, {}},
        {"Windows.Desktop", true, {"XYFocusKeyboardNavigation"}},
        {"Windows.Xbox", false, {"RequiresPointer Never", "DesiredBoundsMode UseVisible"}},
        {"Windows.Xbox", true, {"XYFocusKeyboardNavigation", "RequiresPointer Never", "DesiredBoundsMode UseVisible"}},
    };
    for (const auto& c : cases) {
        // The device family and the offered properties are locals of the loop body, so each case
        // has its own pair, in place before the page is made and loaded.
        tests::DeviceFacilitiesOverride device(c.family);
        tests::FakeApiInformationScope api;
        if (c.focusPropertyPresent) api.api->Offer("Windows.UI.Xaml.UIElement/XYFocusKeyboardNavigation");
        elements = std::make_shared<tests::FakePageElements>(dispatcher);
        MakePage();
        ASSERT_TRUE(Load()) << c.family;
        // The family alone does not identify a case, since each appears twice; the flag is printed
        // to tell them apart.
        EXPECT_EQ(elements->settings, c.expected) << c.family << " " << c.focusPropertyPresent;
    }
}

TEST_F(MainPageTest, ReadinessTellsBothPlayersBeforeTheLoadingPanelGoes) {
    MakePage();
    ASSERT_TRUE(Load());
    const auto players = page->JSMediaPlayers();
    // The web application reports readiness through its object; the bridge queues it.
    elements->web->scriptObjects.at("WebInterface")->Invoke("onAppLoaded", {platform::ScriptValue(std::string("x"))});
    // Waits for player 2 and then looks at player 1 without pumping again, so the check after it
    // holds only if player 1 was told no later than player 2.
    ASSERT_TRUE(PumpUntil([&] { return PlayerTestAccess::IsInitialized(*players[1]); }));
    EXPECT_TRUE(PlayerTestAccess::IsInitialized(*players[0]));
    // The panel's collapse was queued behind the players' readiness.
    EXPECT_TRUE(elements->loadingPanel->IsVisible());
    // The panel is expected to go only with further pumping, which shows that its collapse was a
    // separate, later item on the queue.
    ASSERT_TRUE(PumpUntil([&] { return !elements->loadingPanel->IsVisible(); }));
}

TEST_F(MainPageTest, ReadinessBeforeThePlayersExistOnlyHidesTheLoadingPanel) {
    MakePage();
    // Called on the page directly and without loading it, so there are no players to tell and only
    // the panel is left to handle.
    page->onAppLoaded();
    EXPECT_TRUE(elements->loadingPanel->IsVisible());
    // The collapse is queued, not done inside the call: the panel is still visible above and goes
    // only once the dispatcher has run.
    dispatcher.RunAll();
    EXPECT_FALSE(elements->loadingPanel->IsVisible());
    EXPECT_TRUE(page->JSMediaPlayers().empty());
}

TEST_F(MainPageTest, PlayersReachThePageThroughTheirPage) {
    MakePage();
    ASSERT_TRUE(Load());
    const auto background = elements->Element<tests::FakePanel>("CTLPlayerBackground");
    // Player 1 shows the background and player 2 hides it again, so both must act on the same
    // panel. It starts collapsed, which makes each wait depend on a real change.
    page->JSMediaPlayers()[0]->showPlayerBackground(true);
    ASSERT_TRUE(PumpUntil([&] { return background->IsVisible(); }));
    page->JSMediaPlayers()[1]->showPlayerBackground(false);
    ASSERT_TRUE(PumpUntil([&] { return !background->IsVisible(); }));
}

TEST_F(MainPageTest, EveryHistoryMoveIsSwallowed) {
    MakePage();
    // The handler is installed during construction, so history moves must already be refused
    // before the page has loaded. Three in a row show that it is not used up by the first.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(elements->web->RequestHistoryMove()) << i;
    ASSERT_TRUE(Load());
    EXPECT_TRUE(elements->web->RequestHistoryMove());
}

TEST_F(MainPageTest, ExitWaitsForBothPlayersReleases) {
    MakePage();
    ASSERT_TRUE(Load());
    page->onAppLoaded();
    // This list keeps the players alive past the exit, so that their state can still be examined
    // after the application has quit.
    const auto players = page->JSMediaPlayers();
    // Both players must really hold a media player at this point; otherwise the checks for its
    // absence at the end would pass without any release having happened.
    ASSERT_TRUE(PlayerTestAccess::MediaPlayer(*players[0]));
    ASSERT_TRUE(PlayerTestAccess::MediaPlayer(*players[1]));
    application->Exit();
    ASSERT_TRUE(PumpUntil([&] { return application->quits == 1; }));
    // Looks at what was noted at the moment of quitting. Checking the players only afterwards
    // could not tell a release that came before the quit from one that came after it.
    EXPECT_TRUE(application->releasesEndedAtQuit);
    EXPECT_FALSE(PlayerTestAccess::MediaPlayer(*players[0]));
    EXPECT_FALSE(PlayerTestAccess::MediaPlayer(*players[1]));
}

TEST_F(MainPageTest, RecreatedPlayersAreRegisteredAgainAndTheOldOnesReleased) {
    MakePage();
    ASSERT_TRUE(Load());
    page->onAppLoaded();
    // A weak reference, because a shared one would itself keep the old player alive and the wait
    // for its end below could never succeed.
    const std::weak_ptr<TessaryIPTV::JS::JSVLCMediaPlayer> old = page->JSMediaPlayers()[0];
    const auto oldObject = elements->web->scriptObjects.at("PlayerInterface1");
    page->recreateJSPlayers();
    ASSERT_EQ(page->JSMediaPlayers().size(), 2u);
    // The lock gives the old player, or null if it has already gone; a newly made player differs
    // from both.
    EXPECT_NE(page->JSMediaPlayers()[0], old.lock());
    EXPECT_NE(elements->web->scriptObjects.at("PlayerInterface1"), oldObject);
    // A script still holding the old object fails cleanly once its player is gone.
    ASSERT_TRUE(PumpUntil([&] { return old.expired(); }));
    EXPECT_ANY_THROW(oldObject->Invoke("getDurationMS", {}));
}

TEST_F(MainPageTest, AFailingStartUpStepBecomesTheApplicationsUnhandledException) {
    Entries unhandled;
    // The error arrives as an exception pointer, so it is rethrown here to get at its text.
    dispatcher.SetUnhandledExceptionHandler([&](const std::exception_ptr& error, bool& handled) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& ex) {
            unhandled.emplace_back(ex.what());
        }
        handled = true;
    });
    // Navigation is the last web view step, so failing it leaves all the earlier ones to be
    // observed.
    elements->web->failNavigate = true;
    MakePage();
    // Raises the event itself instead of using Load(), whose result the other tests require to be
    // true.
    elements->RaiseLoaded();
    EXPECT_TRUE(PumpUntil([&] { return !unhandled.empty(); }));
    // Comparing the whole list also checks that the failure was reported once, not repeated.
    EXPECT_EQ(unhandled, Entries{"cannot navigate to ms-appx-web:///Web/index.html"});
    // The steps before it ran.
    EXPECT_EQ(elements->web->scriptObjects.size(), 3u);
    // The handler refers to a local list of this test, so it is removed before that list goes out
    // of scope.
    dispatcher.SetUnhandledExceptionHandler(nullptr);
}

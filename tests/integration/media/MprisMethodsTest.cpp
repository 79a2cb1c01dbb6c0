// Player methods called over D-Bus by another connection raise the matching button press on the
// controls' own thread, and only for buttons the controls offer.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "integration/media/MprisFixture.h"
#include "integration/media/PressRecorder.h"

using platform::MediaButton;
using platform::MediaPlaybackStatus;
using Presses = std::vector<std::string>;

namespace {

class MprisMethodsTest : public tests::MprisFixture {
protected:
    // Switches every button off before switching on the offered ones, so nothing carries over from
    // an earlier case. The controls' own switch is set separately, which allows cases where
    // buttons are offered while the controls as a whole are disabled.
    void OfferOnly(bool controlsEnabled, const std::vector<MediaButton>& offered) {
        Controls().SetEnabled(controlsEnabled);
        // Counts through the enumeration's values, so it relies on their being contiguous from
        // zero with ChannelDown the last. A button added after that one would not be switched off
        // here.
        for (int b = 0; b <= static_cast<int>(MediaButton::ChannelDown); ++b) {
            Controls().SetButtonEnabled(static_cast<MediaButton>(b), false);
        }
        for (const auto button : offered) Controls().SetButtonEnabled(button, true);
    }
};

TEST_F(MprisMethodsTest, MethodsPressTheMatchingOfferedButton) {
    const std::vector<MediaButton> kAll = {MediaButton::Play, MediaButton::Pause, MediaButton::Stop, MediaButton::Next,
                                           MediaButton::Previous};
    struct Case {
        const char* method;
        MediaPlaybackStatus status;
        bool controlsEnabled;
        std::vector<MediaButton> offered;
        Presses expected;
    };
    // PlayPause picks its button from the status first and only then is the offer checked. While
    // playing with only Play offered, it picks Pause, finds it not offered and presses nothing; it
    // does not fall back to Play.
    const Case cases[] = {
        {"Play", MediaPlaybackStatus::Paused, true, kAll, {"Play"}},
        {"Pause", MediaPlaybackStatus::Playing, true, kAll, {"Pause"}},
        {"Stop", MediaPlaybackStatus::Playing, true, kAll, {"Stop"}},
        {"Next", MediaPlaybackStatus::Playing, true, kAll, {"Next"}},
        {"Previous", MediaPlaybackStatus::Playing, true, kAll, {"Previous"}},
        // PlayPause pauses only what shows as playing.
        {"PlayPause", MediaPlaybackStatus::Playing, true, kAll, {"Pause"}},
        {"PlayPause", MediaPlaybackStatus::Paused, true, kAll, {"Play"}},
        {"PlayPause", MediaPlaybackStatus::Stopped, true, kAll, {"Play"}},
        {"PlayPause", MediaPlaybackStatus::Changing, true, kAll, {"Play"}},
        {"PlayPause", MediaPlaybackStatus::Closed, true, kAll, {"Play"}},
        // Buttons that are not offered are not pressed.
        {"Play", MediaPlaybackStatus::Paused, true, {MediaButton::Pause}, {}},
        {"PlayPause", MediaPlaybackStatus::Playing, true, {MediaButton::Play}, {}},
        {"Next", MediaPlaybackStatus::Playing, true, {MediaButton::Play, MediaButton::Pause}, {}},
        {"Play", MediaPlaybackStatus::Paused, false, kAll, {}},
        {"Pause", MediaPlaybackStatus::Playing, false, kAll, {}},
        // Raise and Quit are answered, and press nothing.
        {"Raise", MediaPlaybackStatus::Playing, true, kAll, {}},
        {"Quit", MediaPlaybackStatus::Playing, true, kAll, {}},
    };
    tests::PressRecorder recorder;
    // Declared after the recorder, so it is destroyed first and no press can reach a recorder that
    // has gone. It has to be held for the whole loop, because presses stop once it is released.
    const auto subscription = Controls().SubscribeButtonPressed(recorder.Handler());
    for (const auto& c : cases) {
        OfferOnly(c.controlsEnabled, c.offered);
        Controls().SetPlaybackStatus(c.status);
        // Raise and Quit belong to the root interface and the rest to the player interface, so the
        // call must name the right one.
        const bool root = std::string(c.method) == "Raise" || std::string(c.method) == "Quit";
        // An empty text means the call was answered without an error, which is required even where
        // no button is pressed.
        EXPECT_EQ(Client().Call(root ? tests::MprisClient::kRoot : tests::MprisClient::kPlayer, c.method), "")
            << c.method;
        // The press is raised before the call is answered.
        EXPECT_EQ(recorder.Take(), c.expected) << c.method << " with status " << static_cast<int>(c.status);
    }
    const auto threads = recorder.Threads();
    ASSERT_EQ(threads.size(), 1u) << "every press on the controls' one thread";
    // The client makes its calls on the test's thread, so a different thread id shows that the
    // presses are not raised by the caller.
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST_F(MprisMethodsTest, SeekingAndOpeningPressNothing) {
    OfferOnly(true, {MediaButton::Play, MediaButton::Pause});
    tests::PressRecorder recorder;
    const auto subscription = Controls().SubscribeButtonPressed(recorder.Handler());
    // The variadic GVariant constructor reads a full 64-bit value for this format, so the argument
    // must have that width and not be a plain int. MPRIS counts in microseconds, which makes this
    // a seek of five seconds.
    EXPECT_EQ(Client().Call(tests::MprisClient::kPlayer, "Seek", g_variant_new("(x)", gint64{5000000})), "");
    EXPECT_EQ(Client().Call(tests::MprisClient::kPlayer, "SetPosition",
                            g_variant_new("(ox)", "/org/tessary/TessaryPlay/Track/0", gint64{0})),
              "");
    // Opening an address must be answered with an error, unlike the two calls before it, which
    // succeed without effect.
    EXPECT_NE(Client().Call(tests::MprisClient::kPlayer, "OpenUri", g_variant_new("(s)", "http://127.0.0.1/a.ts")),
              "");
    EXPECT_NE(Client().Get(tests::MprisClient::kPlayer, "Volume").find("1.0"), std::string::npos);
    // A single check at the end covers every call above, since nothing has been taken from the
    // recorder before.
    EXPECT_EQ(recorder.Take(), Presses{});
}

TEST_F(MprisMethodsTest, EveryHandlerHearsAPressUntilItsSubscriptionGoes) {
    OfferOnly(true, {MediaButton::Play, MediaButton::Pause});
    tests::PressRecorder first;
    tests::PressRecorder second;
    auto firstSubscription = Controls().SubscribeButtonPressed(first.Handler());
    const auto secondSubscription = Controls().SubscribeButtonPressed(second.Handler());

    EXPECT_EQ(Client().Call(tests::MprisClient::kPlayer, "Play"), "");
    EXPECT_EQ(first.Take(), Presses{"Play"});
    EXPECT_EQ(second.Take(), Presses{"Play"});

    // Releases one subscription while the other stays, so the next press must reach the second
    // recorder only.
    firstSubscription.Reset();
    EXPECT_EQ(Client().Call(tests::MprisClient::kPlayer, "Pause"), "");
    EXPECT_EQ(first.Take(), Presses{});
    EXPECT_EQ(second.Take(), Presses{"Pause"});
}

TEST_F(MprisMethodsTest, CallsInFlightWhenTheControlsGoAreAnsweredAndLeakNothing) {
    OfferOnly(true, {MediaButton::Play});
    tests::PressRecorder recorder;
    auto subscription = Controls().SubscribeButtonPressed(recorder.Handler());
    constexpr int kCalls = 50;
    // Returns without waiting for answers, so the calls may be at any stage, from still queued to
    // already answered, when the controls are taken down.
    Client().SendCalls("Play", kCalls);
    // Unhooked first, as a player does: no press may reach the handler after that.
    subscription.Reset();
    // Counted only after unhooking, so the number is final. Taking the presses also empties the
    // recorder, and the later check then catches any that arrive too late.
    const auto heard = recorder.Take().size();
    // The fixture's reference is dropped while calls may still be outstanding; each of them must
    // still end in a reply or an error, or the wait below would not finish.
    _controls.reset();
    const int replied = Client().WaitForAnswers();
    // Every press heard must belong to a call that got a reply. With 20 presses heard out of 50
    // calls, at least 20 must have replied; the others may have replied unheard or failed.
    EXPECT_LE(heard, static_cast<std::size_t>(replied));
    EXPECT_EQ(recorder.Take(), Presses{});
    // Asks the bus itself, which can still answer after the controls are gone, whether their name
    // was given up.
    EXPECT_FALSE(Client().NameHasOwner(platform::linux_backend::MprisBusName()));
}

}  // namespace

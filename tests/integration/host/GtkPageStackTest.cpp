// The host page's GTK stack on a private X server: the children in document order, each placed
// through the overlay's child-position hook at its stored rectangle (negative x included), the
// window's view and display registered for the thread, the backgrounds painted, the window's
// state raising entering and leaving the background, and the full-screen start. Real players
// over libvlc play a clip into the page's video views: the picture is drawn inside each view's
// rectangle and nowhere else, and moves with the display rectangle. The page's picker is the
// window's.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/linux/GLibHandles.h"
#include "platform/linux/media/HeadlessLibvlcPlatform.h"
#include "platform/linux/ui/picker/GtkFileOpenPicker.h"
#include "platform/linux/ui/video/GtkVideoView.h"
#include "player/JSVLCMediaPlayer.h"
#include "support/FakeHostPage.h"
#include "support/LibvlcPlugins.h"
#include "support/PlayerTestAccess.h"
#include "support/TestHome.h"
#include "platform/linux/async/GLibDispatcher.h"
#include "platform/linux/ui/gtk/GtkApp.h"
#include "platform/linux/ui/gtk/GtkPageStack.h"
#include "integration/host/ViewProbe.h"
#include "platform/ui/ProcessInitialization.h"
#include "support/ManualDispatcher.h"
#include "support/TempFolder.h"
#include "support/XvfbDisplay.h"

using platform::linux_backend::GObjectPtr;
using platform::linux_backend::GtkPageStack;
using Names = std::vector<std::string>;

namespace {

// Runs GTK's loop until done() holds; false when it never does (a safety stop, not a speed test).
bool PumpUntil(const std::function<bool()>& done) {
    // The deadline is looked at only between iterations, so a callback that blocks is not cut
    // short by it. The steady clock keeps changes of the wall clock out of the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // The iteration must not block: done() may depend on something that wakes no GLib source,
        // and a blocking call would then never get back to it or to the deadline. The short sleep
        // keeps an idle wait from spinning.
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// An application that only records the background events the window raises.
class BackgroundRecorder final : public platform::ApplicationBase {
public:
    // The handlers only append, so the order of the vector is the order in which the events were
    // raised. Both names speak of the background: "entered" follows hiding the window, "leaving"
    // follows showing it again.
    explicit BackgroundRecorder(platform::IUiDispatcher& dispatcher) : ApplicationBase(dispatcher) {
        OnEnteredBackground([this] { events.push_back("entered"); });
        OnLeavingBackground([this] { events.push_back("leaving"); });
    }
    // The create callback is never called, because the tests run GTK's loop themselves through
    // PumpUntil.
    int Run(std::vector<std::string>, CreateApp) override { return 0; }
    void SetPreferredLaunchFullScreen() override {}
    void SetRequiresPointerWhenRequested() override {}
    platform::IWindow& CurrentWindow() override { throw std::logic_error("no window"); }
    Names events;

protected:
    void QuitMainLoop() override {}
    void ReExecute(const std::string&) override {}
};

// Whole pixels with exact equality: a shift of a single pixel makes two allocations differ.
struct Allocation {
    int x, y, width, height;
    bool operator==(const Allocation&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Allocation& a) {
    return out << "(" << a.x << ", " << a.y << ", " << a.width << " x " << a.height << ")";
}

// Each test gets its own display, window, recorder and page stack. A test normally calls
// MakeThePage, then ShowAndWait, and only then reads positions or pixels, because GTK has no
// useful allocation before the window is mapped. Work posted to the manual dispatcher runs only
// through PumpAllUntil; plain PumpUntil turns GTK's loop alone.
class GtkPageStackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves SetUp early, but googletest still calls TearDown, which must
        // therefore cope with a missing window and stack.
        if (!xvfb.Started()) GTEST_SKIP() << xvfb.Reason();
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
        // The fixture holds a reference of its own, so the pointer stays valid through
        // gtk_widget_destroy in TearDown.
        window.reset(GTK_WIDGET(g_object_ref_sink(gtk_window_new(GTK_WINDOW_TOPLEVEL))));
        application = std::make_unique<BackgroundRecorder>(dispatcher);
        stack = std::make_unique<GtkPageStack>(GTK_WINDOW(window.get()), *application);
    }
    void TearDown() override {
        // The stack goes before the window it was built on. A test may already have reset it, and
        // a second reset does nothing.
        stack.reset();
        if (window) gtk_widget_destroy(window.get());
        // Runs what destroying the window left pending, so that it does not spill into the next
        // test. The answer is ignored: this is cleanup, not a check.
        PumpUntil([] { return !g_main_context_pending(nullptr); });
    }

    // The page's elements in document order, as the host page makes them.
    void MakeThePage() {
        // The order of these calls is the stacking order, with later children above earlier ones.
        // The names become the widget names that Child and ChildNames read back.
        mainGrid = stack->AddPanel("CTLMainGrid");
        playerBackground = stack->AddPanel("CTLPlayerBackground");
        view1 = stack->AddVideoView("CTLVideoView1");
        overlay1 = stack->AddPanel("CTLVideoView1Overlay");
        view2 = stack->AddVideoView("CTLVideoView2");
        overlay2 = stack->AddPanel("CTLVideoView2Overlay");
        web = stack->AddWebView("CTLWebView");
        loading = stack->AddLoadingPanel("CTLLoadingPanel");
    }
    void ShowAndWait() {
        gtk_widget_show_all(window.get());
        // Being mapped is not enough, since a widget that has not been laid out reports a width of
        // 1. A larger width shows that the page has its real size, which later comparisons rely
        // on.
        ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(stack->Page()) && PageWidth() > 1; }));
    }

    // Answers a borrowed pointer, null when no child has the name. The list belongs to the caller,
    // so it is freed here, but g_list_free frees only the links and leaves the widgets to the
    // page.
    GtkWidget* Child(const std::string& name) const {
        GtkWidget* found = nullptr;
        GList* children = gtk_container_get_children(GTK_CONTAINER(stack->Page()));
        for (GList* item = children; item; item = item->next)
            if (name == gtk_widget_get_name(GTK_WIDGET(item->data))) found = GTK_WIDGET(item->data);
        g_list_free(children);
        return found;
    }
    Names ChildNames() const {
        Names names;
        GList* children = gtk_container_get_children(GTK_CONTAINER(stack->Page()));
        for (GList* item = children; item; item = item->next) names.emplace_back(gtk_widget_get_name(GTK_WIDGET(item->data)));
        g_list_free(children);
        return names;
    }
    // Where GTK put the child, relative to the page.
    Allocation Placed(GtkWidget* child) const {
        // Both start at zero because GTK writes them only when the translation succeeds, which
        // needs both widgets realized. A child left of the page's edge gives a negative x.
        int x = 0, y = 0;
        gtk_widget_translate_coordinates(child, stack->Page(), 0, 0, &x, &y);
        return {x, y, gtk_widget_get_allocated_width(child), gtk_widget_get_allocated_height(child)};
    }
    int PageWidth() const { return gtk_widget_get_allocated_width(stack->Page()); }
    int PageHeight() const { return gtk_widget_get_allocated_height(stack->Page()); }

    // Runs GTK's loop and the test's dispatcher until done() holds.
    bool PumpAllUntil(const std::function<bool()>& done) {
        // The dispatcher's queue is emptied before each check, so work posted during the last GTK
        // iteration has taken effect when done() looks.
        return PumpUntil([&] {
            dispatcher.RunAll();
            return done();
        });
    }

    // The colour the child paints at its centre, as 0xAARRGGBB.
    std::uint32_t CentrePixel(GtkWidget* child) const {
        // The child is drawn alone on a new surface that starts fully transparent, so nothing
        // beneath it on the page can show through, and an answer of 0 means that it painted
        // nothing at its centre.
        const int width = gtk_widget_get_allocated_width(child), height = gtk_widget_get_allocated_height(child);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        gtk_widget_draw(child, cr);
        cairo_destroy(cr);
        // Cairo requires a flush before its memory is read directly. The pixel is copied out
        // before the surface, which owns that memory, is destroyed.
        cairo_surface_flush(surface);
        // The stride is in bytes and can be larger than four times the width, so the row is found
        // in bytes and only then read as 32-bit pixels.
        const auto* row = cairo_image_surface_get_data(surface) + (height / 2) * cairo_image_surface_get_stride(surface);
        const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[width / 2];
        cairo_surface_destroy(surface);
        return pixel;
    }

    // Members are destroyed in reverse order: the element handles first, then the stack, the
    // application, the window and the dispatcher, with the display last because the others depend
    // on it. Keep that order when adding members.
    tests::XvfbDisplay xvfb;
    tests::ManualDispatcher dispatcher;
    GObjectPtr<GtkWidget> window;
    std::unique_ptr<BackgroundRecorder> application;
    std::unique_ptr<GtkPageStack> stack;
    std::shared_ptr<platform::IPanel> mainGrid, playerBackground, overlay1, overlay2;
    std::shared_ptr<platform::IVideoView> view1, view2;
    std::shared_ptr<platform::IWebView> web;
    std::shared_ptr<platform::IElement> loading;
};

}  // namespace

TEST_F(GtkPageStackTest, ChildrenAreStackedInDocumentOrder) {
    MakeThePage();
    EXPECT_EQ(ChildNames(), (Names{"CTLMainGrid", "CTLPlayerBackground", "CTLVideoView1", "CTLVideoView1Overlay",
                                   "CTLVideoView2", "CTLVideoView2Overlay", "CTLWebView", "CTLLoadingPanel"}));
    EXPECT_EQ(gtk_bin_get_child(GTK_BIN(window.get())), stack->Page());
}

TEST_F(GtkPageStackTest, ChildPositionHookPlacesChildrenAtTheirStoredRectangles) {
    MakeThePage();
    ShowAndWait();
    struct Case {
        const char* name;
        platform::IElement* element;
        Allocation rect;
    };
    const Case cases[] = {
        {"CTLVideoView1", view1.get(), {-2800, 0, 20, 20}},  // parked off the page
        {"CTLVideoView1Overlay", overlay1.get(), {100, 50, 640, 360}},
        {"CTLVideoView2", view2.get(), {-10, 30, 300, 200}},  // partly off the page
        {"CTLVideoView2Overlay", overlay2.get(), {0, 0, 0, 0}},
    };
    // All four are placed before any layout is awaited, so the second loop checks that the
    // rectangles hold side by side and not just one at a time.
    for (const auto& c : cases) {
        c.element->Place(c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        // The placed size answers at once, before GTK has laid anything out.
        EXPECT_EQ(c.element->ActualSize(), (platform::ElementSize{double(c.rect.width), double(c.rect.height)})) << c.name;
    }
    for (const auto& c : cases) {
        GtkWidget* child = Child(c.name);
        ASSERT_TRUE(child) << c.name;
        if (c.rect.width == 0) {
            // GTK allocates at least a pixel: an empty child is not drawn at all.
            EXPECT_TRUE(PumpUntil([&] { return !gtk_widget_get_mapped(child); })) << c.name;
            // Comparing positions would never succeed here: the allocation is at least one pixel,
            // while the stored rectangle is 0 x 0.
            continue;
        }
        EXPECT_TRUE(PumpUntil([&] { return Placed(child) == c.rect; })) << c.name << " at " << Placed(child);
        // Zero margins show that the offset comes from the position hook. Margins could not do the
        // job anyway, since GTK does not allow negative ones and two of these cases have a
        // negative x.
        EXPECT_EQ(gtk_widget_get_margin_start(child), 0) << c.name;
        EXPECT_EQ(gtk_widget_get_margin_top(child), 0) << c.name;
    }
    // What was never placed fills the page.
    const Allocation page{0, 0, PageWidth(), PageHeight()};
    for (const char* name : {"CTLMainGrid", "CTLWebView", "CTLLoadingPanel"}) EXPECT_EQ(Placed(Child(name)), page) << name;
    EXPECT_EQ(mainGrid->ActualSize(), (platform::ElementSize{double(PageWidth()), double(PageHeight())}));
    // Moving a placed child moves it again.
    view1->Place(40, 60, 320, 180);
    EXPECT_TRUE(PumpUntil([&] { return Placed(Child("CTLVideoView1")) == (Allocation{40, 60, 320, 180}); }));
}

TEST_F(GtkPageStackTest, CollapsedChildrenStayCollapsedAndMeasureNothing) {
    MakeThePage();
    view1->Place(10, 10, 200, 100);
    view1->SetVisible(false);
    playerBackground->SetVisible(false);
    ShowAndWait();
    // A plain show_all would reveal hidden children too, so this second call checks that a
    // collapsed element resists it even after the page is on screen.
    gtk_widget_show_all(window.get());  // what the window's activation does
    EXPECT_FALSE(gtk_widget_get_visible(Child("CTLVideoView1")));
    EXPECT_FALSE(gtk_widget_get_visible(Child("CTLPlayerBackground")));
    // The size reads as zero only while the view is collapsed. The stored rectangle survives, so
    // 200 x 100 is back as soon as the view is made visible, before GTK lays it out.
    EXPECT_EQ(view1->ActualSize(), (platform::ElementSize{0, 0}));
    view1->SetVisible(true);
    EXPECT_EQ(view1->ActualSize(), (platform::ElementSize{200, 100}));
    EXPECT_TRUE(PumpUntil([&] { return Placed(Child("CTLVideoView1")) == (Allocation{10, 10, 200, 100}); }));
}

TEST_F(GtkPageStackTest, TheWindowsViewAndDisplayAreTheThreads) {
    MakeThePage();
    ShowAndWait();
    const auto facts = tests::CurrentViewFacts();
    ASSERT_TRUE(facts.hasView);
    ASSERT_TRUE(facts.hasDisplay);
    EXPECT_EQ(facts.x, 0);
    EXPECT_EQ(facts.y, 0);
    EXPECT_EQ(facts.width, PageWidth());
    EXPECT_EQ(facts.height, PageHeight());
    EXPECT_EQ(facts.scale, 1.0);
    EXPECT_EQ(stack->PageSize(), (platform::ElementSize{double(PageWidth()), double(PageHeight())}));
    // The view and display are registered for the thread and not for the stack, so destroying the
    // stack has to withdraw them, or later code on this thread would still find them.
    stack.reset();
    const auto after = tests::CurrentViewFacts();
    EXPECT_FALSE(after.hasView);
    EXPECT_FALSE(after.hasDisplay);
}

TEST_F(GtkPageStackTest, PanelsPaintTheirColourOrImage) {
    MakeThePage();
    ShowAndWait();
    GtkWidget* grid = Child("CTLMainGrid");
    // A video view without a frame draws nothing: what is under it shows.
    EXPECT_EQ(CentrePixel(Child("CTLVideoView1")), 0u);
    mainGrid->SetBackgroundColor({0xFF, 0x12, 0x34, 0x56});
    // The colour is given as alpha, red, green, blue, which packs to FF 12 34 56 in the same
    // order.
    EXPECT_EQ(CentrePixel(grid), 0xFF123456u);

    tests::TempFolder folder("tessary-background");
    const auto image = folder.Path() / "green.jpg";
    GObjectPtr<GdkPixbuf> green(gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 16));
    // GdkPixbuf takes the fill as RRGGBBAA, unlike the AARRGGBB of CentrePixel, so this value is
    // opaque green.
    gdk_pixbuf_fill(green.get(), 0x00FF00FF);
    ASSERT_TRUE(gdk_pixbuf_save(green.get(), image.c_str(), "jpeg", nullptr, "quality", "100", nullptr));
    mainGrid->SetBackgroundImage(image);
    EXPECT_TRUE(PumpUntil([&] {
        const auto pixel = CentrePixel(grid);
        // JPEG is lossy, so the check takes a range: green above 0xF0 and red below 0x10. The
        // earlier colour 0xFF123456 has green 0x34 and fails, so the wait cannot end before the
        // image has replaced it.
        return ((pixel >> 8) & 0xFF) > 0xF0 && ((pixel >> 16) & 0xFF) < 0x10;  // JPEG's green
    })) << std::hex << CentrePixel(grid);
    // A file that is not there leaves no background behind.
    mainGrid->SetBackgroundImage(folder.Path() / "missing.jpg");
    // Zero means that nothing is painted: neither the green image nor the colour set before it
    // comes back.
    EXPECT_TRUE(PumpUntil([&] { return CentrePixel(grid) == 0u; })) << std::hex << CentrePixel(grid);
}

TEST_F(GtkPageStackTest, HidingAndShowingTheWindowLeavesAndEntersTheForeground) {
    MakeThePage();
    ShowAndWait();
    EXPECT_TRUE(application->events.empty());
    gtk_widget_hide(window.get());
    // Each event is awaited before the next change, so hiding and showing are seen as two separate
    // transitions and cannot cancel each other out.
    EXPECT_TRUE(PumpUntil([&] { return application->events.size() == 1; }));
    gtk_widget_show(window.get());
    EXPECT_TRUE(PumpUntil([&] { return application->events.size() == 2; }));
    EXPECT_EQ(application->events, (Names{"entered", "leaving"}));
}

TEST_F(GtkPageStackTest, LoadedIsRaisedOnceWhenThePageIsFirstShown) {
    int loaded = 0;
    // A counter instead of a flag, so that a second raise when the window is shown again would be
    // noticed.
    stack->OnLoaded([&] { ++loaded; });
    MakeThePage();
    EXPECT_EQ(loaded, 0);
    ShowAndWait();
    EXPECT_EQ(loaded, 1);
    gtk_widget_hide(window.get());
    gtk_widget_show(window.get());
    PumpUntil([&] { return gtk_widget_get_mapped(stack->Page()); });
    EXPECT_EQ(loaded, 1);
}

namespace {

// Must stay equal to the 1, 0, 1 that PageDrawing paints: full alpha, red and blue, no green.
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;  // what the page's read-back starts from

// The whole page as it draws itself over magenta.
class PageDrawing {
public:
    // Takes a snapshot: later changes to the page do not reach it, so it has to be made after the
    // views have settled.
    explicit PageDrawing(GtkWidget* page)
        : _width(gtk_widget_get_allocated_width(page)), _height(gtk_widget_get_allocated_height(page)),
          _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height), cairo_surface_destroy) {
        cairo_t* cr = cairo_create(_surface.get());
        cairo_set_source_rgb(cr, 1, 0, 1);
        cairo_paint(cr);
        gtk_widget_draw(page, cr);
        cairo_destroy(cr);
        cairo_surface_flush(_surface.get());
    }
    // Does not check its range: x and y must lie on the page, as the loops in Picture ensure.
    std::uint32_t At(int x, int y) const {
        const auto* row = cairo_image_surface_get_data(_surface.get()) + y * cairo_image_surface_get_stride(_surface.get());
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    // Of every fourth pixel of each fourth row: how many show picture (neither magenta nor
    // near-black) inside rect, and how many show anything but magenta outside every one of the
    // rectangles given.
    struct Count {
        int inside = 0, samplesInside = 0, outside = 0;
    };
    // Sampling keeps the walk over the page short. A rectangle of 480 x 270 at (40, 30), wholly on
    // the page, gives 120 columns and 67 rows, so samplesInside is 8040.
    Count Picture(const Allocation& rect, const std::vector<Allocation>& all) const {
        Count count;
        for (int y = 0; y < _height; y += 4)
            for (int x = 0; x < _width; x += 4) {
                const std::uint32_t pixel = At(x, y);
                if (Inside(rect, x, y)) {
                    ++count.samplesInside;
                    // The mask drops alpha and the low four bits of each colour, so a pixel whose
                    // channels are all below 0x10 is near-black and not counted: 0xFF0A0B0C gives
                    // 0, while 0xFF100000 counts. A view filled with black thus does not pass for
                    // a picture.
                    count.inside += pixel != kMagenta && (pixel & 0x00F0F0F0u) != 0;
                    continue;
                }
                bool inAny = false;
                for (const auto& other : all) inAny = inAny || Inside(other, x, y);
                // Here black counts too, since any paint outside the rectangles is a spill.
                // Samples inside another view's rectangle are left out because that view may draw
                // there.
                if (!inAny) count.outside += pixel != kMagenta;
            }
        return count;
    }

private:
    // The right and bottom edges are excluded: x = 40 with width 480 covers 40 to 519.
    static bool Inside(const Allocation& r, int x, int y) {
        return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
    }
    // The sizes are declared before the surface because members are initialised in this order and
    // the surface is created from them.
    int _width, _height;
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> _surface;
};

// Rounds to the nearest pixel instead of truncating, so 39.6 becomes 40, not 39.
Allocation PixelsOf(const platform::ElementRect& rect) {
    return {int(std::lround(rect.x)), int(std::lround(rect.y)), int(std::lround(rect.width)), int(std::lround(rect.height))};
}

}  // namespace

TEST_F(GtkPageStackTest, PlayersDrawTheirPicturesInsideTheirDisplayRectangles) {
    using TessaryIPTV::JS::JSVLCMediaPlayer;
    using platform::linux_backend::GtkVideoView;
    tests::TestHome::Instance().Reset();
    tests::KeepLibvlcPluginsLoaded();
    MakeThePage();
    // The panel was added last and never placed, so while visible it would lie over the whole page
    // and both pictures.
    loading->SetVisible(false);  // as the web application's readiness does
    ShowAndWait();
    tests::FakeHostPage host(dispatcher);
    // The size is real only after ShowAndWait, so the host must be filled in after it.
    host.actualSize = {double(PageWidth()), double(PageHeight())};

    struct Screen {
        std::shared_ptr<platform::IVideoView> view;
        std::shared_ptr<platform::IPanel> overlay;
        const char* widget;
        Allocation first, moved;  // display rectangles asked for, in screen pixels
    };
    // All rectangles are 16:9, and within each stage the two do not overlap, so a sample belongs
    // to one view at most.
    const Screen screens[] = {
        {view1, overlay1, "CTLVideoView1", {40, 30, 480, 270}, {700, 380, 320, 180}},
        {view2, overlay2, "CTLVideoView2", {760, 40, 320, 180}, {60, 400, 400, 225}},
    };
    std::vector<std::shared_ptr<JSVLCMediaPlayer>> players;
    for (std::size_t i = 0; i < std::size(screens); ++i) {
        const auto& s = screens[i];
        ASSERT_TRUE(dynamic_cast<GtkVideoView*>(s.view.get())) << "the page's video views are GTK video views";
        auto player = std::make_shared<JSVLCMediaPlayer>(&host, web, s.view, s.overlay, std::int32_t(i + 1),
                                                         std::make_shared<platform::linux_backend::HeadlessLibvlcPlatform>());
        player->setDisplayRect(s.first.x, s.first.y, s.first.width, s.first.height, false);
        player->play(VIDEO_FIXTURES_DIR "/video-2audio.ts", 0);
        players.push_back(std::move(player));
    }

    // Waits until each view has frames and sits where its player put it, then reads the page.
    const auto showsPictures = [&](const char* stage, std::vector<Allocation>& placed) {
        for (const auto& s : screens) {
            auto& view = static_cast<GtkVideoView&>(*s.view);
            // Counts from the frames already received. With 120 on arrival the wait needs 123, so
            // in the second stage the frames of the first cannot satisfy it.
            const auto received = view.FramesReceived();
            ASSERT_TRUE(PumpAllUntil([&] {
                return view.FramesReceived() >= received + 3 && view.IsVisible() && view.IsPlaced() &&
                       Placed(Child(s.widget)) == PixelsOf(view.Placement());
            })) << stage << " " << s.widget << ": " << view.FramesReceived() << " frames, at " << Placed(Child(s.widget));
            placed.push_back(PixelsOf(view.Placement()));
        }
        // One drawing serves both views. It is made after both waits, and nothing turns the loop
        // while its pixels are compared with the recorded rectangles.
        const PageDrawing drawing(stack->Page());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const auto count = drawing.Picture(placed[i], placed);
            // More than half is enough, because dark parts of the clip count as near-black: of
            // 8040 samples at least 4021 must show picture.
            EXPECT_GT(count.inside, count.samplesInside / 2) << stage << " " << screens[i].widget << " at " << placed[i];
            // This test sets no background, so the other panels must leave the magenta untouched.
            EXPECT_EQ(count.outside, 0) << stage << ": drawn outside the rectangles";
        }
    };
    std::vector<Allocation> first;
    // An ASSERT inside the lambda leaves only the lambda. This wrapper ends the test as well,
    // which matters because the code below indexes the vector for every player.
    ASSERT_NO_FATAL_FAILURE(showsPictures("first", first));
    for (std::size_t i = 0; i < players.size(); ++i) {
        const auto& r = screens[i].moved;
        players[i]->setDisplayRect(r.x, r.y, r.width, r.height, false);
    }
    // showsPictures compares GTK with whatever placement the view has now, so it would accept the
    // old one. This wait makes sure that each view has left its first rectangle.
    ASSERT_TRUE(PumpAllUntil([&] {
        for (std::size_t i = 0; i < players.size(); ++i)
            if (PixelsOf(static_cast<GtkVideoView&>(*screens[i].view).Placement()) == first[i]) return false;
        return true;
    })) << "the display rectangles did not move the views";
    std::vector<Allocation> moved;
    ASSERT_NO_FATAL_FAILURE(showsPictures("moved", moved));
    for (std::size_t i = 0; i < moved.size(); ++i) EXPECT_NE(moved[i], first[i]);

    // All releases are started before any is awaited. The waits pump the dispatcher as well as
    // GTK, so work that a release posts to either can run.
    for (const auto& player : players) player->releaseResources();
    for (const auto& player : players)
        EXPECT_TRUE(PumpAllUntil([&] { return tests::PlayerTestAccess::VlcCallsDone(*player); }));
    // Drops the test's own references before waiting for the release of all players. The players
    // were given a plain pointer to host, so they must be finished before this scope ends.
    players.clear();
    auto released = JSVLCMediaPlayer::WhenAllResourcesReleased();
    EXPECT_TRUE(PumpAllUntil([&] { return released.IsReady(); }));
}

TEST_F(GtkPageStackTest, TheFilePickerBelongsToTheWindowAndIsTheSameOnEveryCall) {
    using platform::linux_backend::GtkFileOpenPicker;
    MakeThePage();
    ShowAndWait();
    const auto picker = stack->FileOpenPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(stack->FileOpenPicker(), picker);
    GtkWindow* parent = nullptr;
    // The hook stands in for showing the dialog: it notes the parent window and answers at once
    // with no file, so no user is needed.
    GtkFileOpenPicker::SetShowHookForTests([&](GtkFileChooser* chooser, GtkFileOpenPicker::Answer answer) {
        parent = gtk_native_dialog_get_transient_for(GTK_NATIVE_DIALOG(chooser));
        answer(std::nullopt);
    });
    auto pick = picker->PickSingleFileAsync({});
    const bool answered = PumpAllUntil([&] { return pick.IsReady(); });
    // Removed before the first ASSERT after it, because the hook refers to a local variable and an
    // early return would leave it installed for later tests.
    GtkFileOpenPicker::SetShowHookForTests({});
    ASSERT_TRUE(answered);
    EXPECT_FALSE(pick.Result());
    EXPECT_EQ(parent, GTK_WINDOW(window.get()));
}

TEST(GtkPageStackLaunch, TheWindowStartsFullScreenWithThePage) {
    tests::XvfbDisplay xvfb;
    if (!xvfb.Started()) GTEST_SKIP() << xvfb.Reason();
    platform::InitializeProcess();
    platform::linux_backend::GLibDispatcher dispatcher;
    auto application = std::make_shared<platform::linux_backend::GtkApp>(dispatcher, "org.tessary.TessaryPlay.Test");
    std::unique_ptr<GtkPageStack> stack;
    bool fullScreen = false;
    bool loaded = false;
    application->Run({"tessary-play"}, [&] {
        // Has to be set before the window is activated, so it is done while the application is
        // being created and not in the launch handler.
        application->SetPreferredLaunchFullScreen();
        application->OnLaunched([&](const platform::LaunchArgs&) {
            stack = std::make_unique<GtkPageStack>(static_cast<GtkWindow*>(application->NativeWindow()), *application);
            // Registered before Activate, which shows the page and so raises the event.
            stack->OnLoaded([&] { loaded = true; });
            stack->AddPanel("CTLMainGrid");
            application->CurrentWindow().Activate();
            // Read inside the handler, before Exit, because Run returns only when the loop has
            // ended. The results are kept in locals and checked afterwards.
            fullScreen = tests::CurrentViewFacts().fullScreen;
            application->Exit();
        });
    });
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(fullScreen);
    // The stack was given references into the application, so it goes while the application and
    // the dispatcher still exist.
    stack.reset();
}

// The GTK file open picker through its test seam, on a private Xvfb display: the chooser it
// builds (filter, start folder), one pick at a time, and how a pick ends.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/GLibHandles.h"
#include "platform/linux/ui/picker/GtkFileOpenPicker.h"
#include "support/MainContextPump.h"
#include "support/TestFiles.h"
#include "support/TestHome.h"
#include "support/XvfbDisplay.h"

using platform::FileOpenRequest;
using platform::PickerLocationId;
using platform::linux_backend::GCharPtr;
using platform::linux_backend::GObjectPtr;
using platform::linux_backend::GtkFileOpenPicker;
using Picked = std::optional<std::filesystem::path>;

namespace {

// The result of a pick once it has completed; the pick completes on this thread.
struct Outcome {
    // Tells a pick still open from one that was cancelled; picked is empty in both.
    bool done = false;
    Picked picked;
};

// Takes both arguments by value so that they live in the coroutine's frame: Start returns while
// the pick may still be open, and references would dangle. done is set last, so once it is true
// the result is in place.
platform::Task<void> Collect(platform::Task<Picked> pick, std::shared_ptr<Outcome> outcome) {
    auto picked = co_await std::move(pick);
    outcome->picked = std::move(picked);
    outcome->done = true;
}

std::shared_ptr<Outcome> Start(GtkFileOpenPicker& picker, FileOpenRequest request) {
    auto outcome = std::make_shared<Outcome>();
    // The pick runs without anyone awaiting it: the chooser is requested before Start returns, and
    // the outcome is filled in when an answer comes, even though this task handle is gone.
    auto collecting = Collect(picker.PickSingleFileAsync(std::move(request)), outcome);
    (void)collecting;
    return outcome;
}

// Asks the chooser's filter about a name without needing a file on disk. No filter means that
// every name is offered. contains tells GTK which fields are filled in; the path string is a local
// variable so that its pointer stays valid through the call.
bool Offers(GtkFileChooser* chooser, const std::string& name) {
    GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
    if (!filter) return true;
    const std::string path = "/videos/" + name;
    GtkFileFilterInfo info{};
    info.contains = static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_FILENAME | GTK_FILE_FILTER_DISPLAY_NAME);
    info.filename = path.c_str();
    info.display_name = name.c_str();
    return gtk_file_filter_filter(filter, &info);
}

class FileOpenPickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!_display.Started()) GTEST_SKIP() << _display.Reason();
        // The videos folder is named before GLib first reads the user folders.
        const auto& home = tests::TestHome::Instance();
        videos = home.Home() / "Clips";
        std::filesystem::create_directories(videos);
        tests::WriteFile(home.ConfigHome() / "user-dirs.dirs",
                         "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"\nXDG_VIDEOS_DIR=\"$HOME/Clips\"\n");
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
        // With the hook set, a test gets the chooser and its answer callback, and ends the pick by
        // calling the callback itself. The added reference keeps the chooser alive for later
        // checks, and this-> is needed because the local variable hides the member.
        GtkFileOpenPicker::SetShowHookForTests([this](GtkFileChooser* chooser, GtkFileOpenPicker::Answer answer) {
            Shown shown;
            shown.chooser.reset(G_OBJECT(g_object_ref(chooser)));
            // "list.m3u.txt" and "m3u" are near misses: the first has the ending in the middle,
            // the second has no dot. A filter that searched for "m3u" anywhere would let both
            // through.
            for (const char* name : {"list.m3u", "LIST.M3U", "List.M3u8", "film.mp4", "FILM.MKV", "list.m3u.txt", "m3u"})
                if (Offers(chooser, name)) shown.offered.emplace_back(name);
            shown.answer = std::move(answer);
            this->shown.push_back(std::move(shown));
        });
    }
    // The hook holds a pointer to this fixture and must be gone before the fixture is.
    void TearDown() override { GtkFileOpenPicker::SetShowHookForTests(nullptr); }

    struct Shown {
        GObjectPtr<GObject> chooser;
        std::vector<std::string> offered;
        GtkFileOpenPicker::Answer answer;
    };

    // The chooser's folder once it has loaded it (GTK changes folders asynchronously).
    static std::filesystem::path CurrentFolder(const Shown& shown) {
        std::filesystem::path current;
        tests::PumpMainContextUntil([&] {
            const GCharPtr folder(gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(shown.chooser.get())));
            if (folder) current = folder.get();
            return folder != nullptr;
        });
        return current;
    }

    // Declared first and so destroyed last: the choosers held in shown are released while the
    // display still exists.
    tests::XvfbDisplay _display;
    std::filesystem::path videos;
    std::vector<Shown> shown;
};

}  // namespace

TEST_F(FileOpenPickerTest, OffersTheRequestsTypesInAnyCaseAndStartsInTheVideosFolder) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* label;
        Names types;
        Names offered;
    } const cases[] = {
        {"playlists", {".m3u", ".m3u8"}, {"list.m3u", "LIST.M3U", "List.M3u8"}},
        {"media", {".mp4", ".mkv", ".ts"}, {"film.mp4", "FILM.MKV"}},
        {"no types: every file", {}, {"list.m3u", "LIST.M3U", "List.M3u8", "film.mp4", "FILM.MKV", "list.m3u.txt", "m3u"}},
    };
    GtkFileOpenPicker picker;
    for (const auto& c : cases) {
        shown.clear();
        auto outcome = Start(picker, {c.types, PickerLocationId::VideosLibrary});
        ASSERT_EQ(shown.size(), 1u) << c.label;
        EXPECT_EQ(shown[0].offered, c.offered) << c.label;
        EXPECT_EQ(CurrentFolder(shown[0]), videos) << c.label;
        // Ends the pick; while it stayed open, the next case's request would be turned away
        // without a chooser.
        shown[0].answer(std::nullopt);
        EXPECT_TRUE(outcome->done) << c.label;
    }
}

TEST_F(FileOpenPickerTest, ASecondRequestWhileOneIsOpenDoesNothing) {
    GtkFileOpenPicker picker;
    auto first = Start(picker, {{".m3u"}});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(picker.IsOpen());
    EXPECT_FALSE(first->done);

    // The second request completes at once with no file, the same result as a cancelled pick, and
    // the first stays open.
    auto second = Start(picker, {{".m3u"}});
    EXPECT_EQ(shown.size(), 1u) << "no second chooser";
    EXPECT_TRUE(second->done);
    EXPECT_EQ(second->picked, std::nullopt);

    // Quotes, an apostrophe and a line break would expose any escaping or line-based handling on
    // the way. The file is never created, since the hook's answer needs none.
    const std::filesystem::path file = videos / "Tom's \"list\"\n.m3u";
    shown[0].answer(file);
    ASSERT_TRUE(first->done);
    EXPECT_EQ(first->picked, file) << "the path comes back exactly";
    EXPECT_FALSE(picker.IsOpen());
    shown[0].answer(videos / "late.m3u");  // a second answer changes nothing
    EXPECT_EQ(first->picked, file);

    auto third = Start(picker, {{".m3u"}});
    EXPECT_EQ(shown.size(), 2u) << "a new pick once the first has ended";
    shown[1].answer(std::nullopt);
    EXPECT_TRUE(third->done);
    EXPECT_EQ(third->picked, std::nullopt) << "cancelled";
}

TEST_F(FileOpenPickerTest, APickStillOpenEndsWithNoneWhenThePickerGoes) {
    std::shared_ptr<Outcome> outcome;
    {
        // Destroying the picker has to complete the open pick; otherwise the coroutine waiting for
        // it would never resume.
        GtkFileOpenPicker picker;
        outcome = Start(picker, {{".m3u"}});
        EXPECT_FALSE(outcome->done);
    }
    EXPECT_TRUE(outcome->done);
    EXPECT_EQ(outcome->picked, std::nullopt);
    shown[0].answer(videos / "late.m3u");  // the picker is gone: nothing happens
    EXPECT_EQ(outcome->picked, std::nullopt);
}

namespace {

// GTK's own chooser dialog, which the native chooser falls back to without a desktop portal.
GtkWidget* ShownDialog() {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data)))
            found = GTK_WIDGET(item->data);
    // The caller owns the list but not the windows in it, so only the list is freed.
    g_list_free(windows);
    return found;
}

}  // namespace

TEST_F(FileOpenPickerTest, TheShownChooserAnswersWithTheChosenFileOrNone) {
    // Undoes the hook from SetUp, so the real dialog opens and answers through the main loop,
    // which is why the steps below pump until their effect shows.
    GtkFileOpenPicker::SetShowHookForTests(nullptr);
    g_setenv("GTK_USE_PORTAL", "0", TRUE);
    const auto file = videos / "Show.M3U";
    tests::WriteFile(file, "#EXTM3U\n");
    GtkFileOpenPicker picker;

    auto cancelled = Start(picker, {{".m3u"}});
    ASSERT_TRUE(tests::PumpMainContextUntil([] { return ShownDialog() != nullptr; })) << "no chooser was shown";
    gtk_dialog_response(GTK_DIALOG(ShownDialog()), GTK_RESPONSE_CANCEL);
    ASSERT_TRUE(tests::PumpMainContextUntil([&] { return cancelled->done; }));
    EXPECT_EQ(cancelled->picked, std::nullopt);
    EXPECT_FALSE(picker.IsOpen());

    auto chosen = Start(picker, {{".m3u"}});
    ASSERT_TRUE(tests::PumpMainContextUntil([] { return ShownDialog() != nullptr; }));
    GtkFileChooser* dialog = GTK_FILE_CHOOSER(ShownDialog());
    // The dialog selects the file asynchronously. Without waiting until it reports this name, the
    // accept response could arrive with nothing selected.
    gtk_file_chooser_select_filename(dialog, file.c_str());
    ASSERT_TRUE(tests::PumpMainContextUntil([&] {
        const GCharPtr selected(gtk_file_chooser_get_filename(dialog));
        return selected && file == selected.get();
    })) << "the dialog did not select the file";
    gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    ASSERT_TRUE(tests::PumpMainContextUntil([&] { return chosen->done; }));
    EXPECT_EQ(chosen->picked, file);
}

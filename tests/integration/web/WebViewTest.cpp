// The web view end to end on a private X display: a page of a temporary package, served over
// the app's content scheme, calls the script objects synchronously through the real web-process
// extension; other origins see no objects; files outside the package are not served; "eval"
// completes in order; the history keys and buttons never reach WebKit; local storage is kept in
// the data folder.
//
// The package (root = <tmp>/package):
//   Web/index.html   the probe page: calls everything, reports through Probe.report
//   Web/frame.html   a same-scheme child frame that tells its parent what it sees
//   Web/plain.html   a page without script
//   Web/data.txt     "packaged"
//   Web/module.js    a module script, which runs only when served as JavaScript
//   Web/link.txt  -> ../../secret.txt (outside the package)
// <tmp>/secret.txt   "secret", <tmp>/page.html a file: page

#include <gtest/gtest.h>

#include <glib.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/XvfbDisplay.h"
#include "platform/core/SafeJoin.h"
#include "platform/linux/GLibHandles.h"
#include "platform/linux/web/WebKitGtkWebView.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace wire = platform::webext::wire;
using platform::linux_backend::GCharPtr;
using platform::linux_backend::ScriptCallResult;
using platform::linux_backend::ServedScriptObject;
using platform::linux_backend::SignalConnection;
using platform::linux_backend::WebKitGtkWebView;
using platform::linux_backend::WebViewOptions;

// attempt() stores a call's result, or "threw: " and the message, under a name, so one failing
// call does not stop the rest. The direct calls run while the page is parsed. The message listener
// is set before the frame is added, or the frame's answer could be missed. Module scripts are
// deferred, so window.moduleRan is read last, after the frame's message and the fetches. A single
// Probe.report then sends everything as JSON.
constexpr const char* kIndexPage = R"(<!doctype html><html><body><script type="module" src="module.js"></script><script>
const out = {};
function attempt(name, f) { try { out[name] = f(); } catch (e) { out[name] = 'threw: ' + e.message; } }
attempt('typed', () => [T.getInt32(), T.getUInt32(), T.getInt64(), T.getDouble(), T.getFloat(), T.getBool(), T.getString(), typeof T.getVoid()]);
attempt('textNull', () => T.text(null));
attempt('textAbsent', () => T.text());
attempt('textUndefined', () => T.text(undefined));
attempt('textNumber', () => T.text(12.5));
attempt('textObject', () => T.text({ toString() { return 'custom'; } }));
attempt('numbers', () => T.numbers('42', -1, 2 ** 40 + 0.9, '0.5', 'x'));
attempt('numbersAbsent', () => T.numbers());
attempt('fail', () => T.fail());
attempt('failIsError', () => { try { T.fail(); } catch (e) { return e instanceof Error; } return false; });
attempt('gone', () => { T.removeGone(); return Gone.call(); });
attempt('secure', () => window.isSecureContext);
const frameSaw = new Promise(resolve => window.addEventListener('message', e => resolve(e.data)));
const frame = document.createElement('iframe');
frame.src = 'frame.html';
document.body.appendChild(frame);
async function fetchText(url) {
  try { const r = await fetch(url); return r.ok ? await r.text() : 'status ' + r.status; } catch (e) { return 'refused'; }
}
(async () => {
  out.frame = await frameSaw;
  out.inPackage = await fetchText('ms-appx-web:///Web/data.txt');
  out.encodedDotDot = await fetchText('ms-appx-web:///Web/..%2f..%2fsecret.txt');
  out.symlinkOut = await fetchText('ms-appx-web:///Web/link.txt');
  out.missing = await fetchText('ms-appx-web:///Web/none.txt');
  out.module = window.moduleRan === true;
  Probe.report(JSON.stringify(out));
})();
</script></body></html>)";

// typeof gives "undefined" for a name that does not exist instead of throwing, so the frame can
// always answer. The expected "undefined,undefined" means that a child frame gets no objects even
// on the app's own scheme.
constexpr const char* kFramePage = "<!doctype html><script>parent.postMessage(typeof T + ',' + typeof Probe, '*');</script>";

// The package join the host gives the view: the path decoded once, then the safe join.
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view encodedPath) {
    // Decoding before the join lets the join see the real path: "/Web/..%2f..%2fsecret.txt"
    // becomes "/Web/../../secret.txt", whose dots lead out of the package. A malformed escape
    // gives null and so no file.
    const GCharPtr decoded(g_uri_unescape_string(std::string(encodedPath).c_str(), nullptr));
    if (!decoded) return std::nullopt;
    // This view points into decoded, which has to live until the join is done. The leading slashes
    // go because the join takes a path relative to the root.
    std::string_view relative(decoded.get());
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    auto file = platform::SafeJoinRelative(root, relative);
    // Folders and names that do not exist end here with no file; the probe page sees its missing
    // file as "refused".
    if (!std::filesystem::is_regular_file(file)) return std::nullopt;
    return file;
}

// Joins the five arguments of "numbers" with bars. std::get throws if an argument did not arrive
// as its declared type, so the text also proves the types. The bool prints as 1 or 0 and a missing
// double as "nan".
std::string Numbers(const std::vector<wire::Value>& args) {
    std::ostringstream text;
    text << std::get<std::int32_t>(args[0]) << '|' << std::get<std::uint32_t>(args[1]) << '|' << std::get<std::int64_t>(args[2])
         << '|' << std::get<double>(args[3]) << '|' << std::get<bool>(args[4]);
    return text.str();
}

// Iterates the default context until done() holds. A page that never gets there fails here
// rather than at the ctest timeout.
::testing::AssertionResult RunUntil(const std::function<bool()>& done, const char* what) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Wakes the blocking iteration now and then, so the deadline is seen.
    const platform::linux_backend::GSourcePtr tick(g_timeout_source_new(100));
    // Returning G_SOURCE_CONTINUE keeps the timer going; a one-shot source would wake the loop
    // just once.
    g_source_set_callback(tick.get(), +[](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_attach(tick.get(), nullptr);
    // done() is asked before the deadline, so a condition that already holds succeeds without
    // running the context at all.
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return ::testing::AssertionFailure() << "never happened: " << what;
        g_main_context_iteration(nullptr, TRUE);
    }
    return ::testing::AssertionSuccess();
}

// The display and the GTK initialisation are shared by the whole suite, while the package folder,
// the view and its window are made anew for each test. Signal handlers and script objects hold a
// plain pointer to the fixture, so CloseView has to run before the fixture goes.
class WebViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display = std::make_unique<tests::XvfbDisplay>();
        if (!display->Started()) return;
        // These variables must be set before gtk_init_check, which opens the display they name.
        // GDK_BACKEND keeps GTK on X11 even when the session offers Wayland, and NO_AT_BRIDGE
        // keeps the accessibility bridge out.
        g_setenv("DISPLAY", display->Name().c_str(), TRUE);
        g_setenv("GDK_BACKEND", "x11", TRUE);
        g_setenv("NO_AT_BRIDGE", "1", TRUE);
        gtkReady = gtk_init_check(nullptr, nullptr);
    }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override {
        // A skip leaves SetUp before there is a view or a window. TearDown still runs, so
        // CloseView must cope with having neither.
        if (!display->Started()) GTEST_SKIP() << display->Reason();
        if (!gtkReady) GTEST_SKIP() << "GTK could not open " << display->Name();
        const auto web = package / "Web";
        std::filesystem::create_directories(web);
        tests::WriteFile(web / "index.html", kIndexPage);
        tests::WriteFile(web / "frame.html", kFramePage);
        tests::WriteFile(web / "plain.html", "<!doctype html><p>plain</p>");
        tests::WriteFile(web / "data.txt", "packaged");
        tests::WriteFile(web / "module.js", "window.moduleRan = true;");
        // The second report is reached only if the page goes on after the call that kills its
        // process. As each report replaces the last, "calling" must be what remains.
        tests::WriteFile(web / "kill.html", "<!doctype html><script>Probe.report('calling'); T.killCaller(); Probe.report('survived');</script>");
        tests::WriteFile(temp.Path() / "secret.txt", "secret");
        tests::WriteFile(temp.Path() / "page.html", "<!doctype html><p>file</p>");
        // A link target is resolved from the link's own folder: from <tmp>/package/Web, two steps
        // up is <tmp>, where secret.txt lies.
        std::filesystem::create_symlink("../../secret.txt", web / "link.txt");

        OpenView();
    }

    void TearDown() override { CloseView(); }

    // A view on the package with the test objects, shown in a window.
    void OpenView() {
        // The count belongs to the view, and LocalStorageSurvivesANewViewOnTheSameDataFolder opens
        // a second one within the same test.
        finishedLoads = 0;
        // The data folder is the same each time OpenView runs within a test, which is what lets
        // local storage be found again. The resolver keeps its own copy of the package path.
        view = std::make_unique<WebKitGtkWebView>(WebViewOptions{
            temp.Path() / "data", TESSARY_WEBEXT_DIR,
            [root = package](std::string_view path) { return Resolve(root, path); }});
        view->SetScriptEnabled(true);
        view->SetDefaultBackgroundTransparent();
        // The objects are added before any navigation, because the probe page calls them while it
        // is still loading.
        view->AddScriptObject("T", TestObject());
        // This handler would succeed with 1, so an error from Gone.call() in the page can only
        // come from the object having been removed.
        view->AddScriptObject("Gone", ServedScriptObject{{{"call", {}, wire::Type::Int32}},
                                                       [](auto, auto, auto&) { return ScriptCallResult::Success(std::int32_t{1}); }});
        // Keeps the latest text only; a test that waits for a second report has to clear the
        // first.
        view->AddScriptObject("Probe", ServedScriptObject{{{"report", {wire::Type::String}, wire::Type::Void}},
                                                        [this](auto, auto, std::vector<wire::Value>& args) {
                                                            report = std::get<std::string>(args[0]);
                                                            return ScriptCallResult::Success(std::monostate{});
                                                        }});
        // WebKit also signals the finished state after a load that failed, so the count tells that
        // a load has ended, not that it succeeded.
        loads = SignalConnection(view->View(), "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer self) {
                                     if (event == WEBKIT_LOAD_FINISHED) ++static_cast<WebViewTest*>(self)->finishedLoads;
                                 }),
                                 this);
        // The test takes a reference of its own, so the pointer stays valid through
        // gtk_widget_destroy until CloseView releases it.
        window = GTK_WIDGET(g_object_ref_sink(gtk_window_new(GTK_WINDOW_TOPLEVEL)));
        gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
        gtk_container_add(GTK_CONTAINER(window), view->Widget());
        // Showing the window also realises the view's widget, which gives it the GdkWindow that
        // the synthetic events in the history test need.
        gtk_widget_show_all(window);
    }

    void CloseView() {
        // The load signal goes first, so that nothing during the teardown counts into the fixture.
        // Then the window goes, then the view itself.
        loads.Disconnect();
        if (window) {
            gtk_widget_destroy(window);
            g_object_unref(window);
            window = nullptr;
        }
        view.reset();
        // FALSE means do not block: this runs whatever the teardown left queued and stops when
        // nothing is ready, so leftovers do not run into the next view.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }

    ServedScriptObject TestObject() {
        using T = wire::Type;
        // The declared types decide how the page's arguments are converted before the handler sees
        // them, so each std::get below must match its entry in this table.
        return ServedScriptObject{
            {{"getInt32", {}, T::Int32},
             {"getUInt32", {}, T::UInt32},
             {"getInt64", {}, T::Int64},
             {"getDouble", {}, T::Double},
             {"getFloat", {}, T::Float},
             {"getBool", {}, T::Bool},
             {"getString", {}, T::String},
             {"getVoid", {}, T::Void},
             {"text", {T::String}, T::String},
             {"numbers", {T::Int32, T::UInt32, T::Int64, T::Double, T::Bool}, T::String},
             {"fail", {}, T::Void},
             {"removeGone", {}, T::Bool},
             {"killCaller", {}, T::Bool}},
            [this](std::string_view, std::string_view method, std::vector<wire::Value>& args) -> ScriptCallResult {
                if (method == "getInt32") return ScriptCallResult::Success(std::int32_t{-5});
                // Above the int32 maximum: read as signed it would reach the page as -294967296.
                if (method == "getUInt32") return ScriptCallResult::Success(std::uint32_t{4000000000u});
                // 2^40, or 1099511627776, needs more than 32 bits but is still exact as a
                // JavaScript number.
                if (method == "getInt64") return ScriptCallResult::Success(std::int64_t{1} << 40);
                if (method == "getDouble") return ScriptCallResult::Success(0.5);
                if (method == "getFloat") return ScriptCallResult::Success(1.25f);
                if (method == "getBool") return ScriptCallResult::Success(true);
                // A two-byte UTF-8 letter, quotes and a newline: characters that would be damaged
                // if the text were pasted into a script or taken as single bytes.
                if (method == "getString") return ScriptCallResult::Success(std::string("h\xc3\xa9llo 'q'\n"));
                if (method == "getVoid") return ScriptCallResult::Success(std::monostate{});
                if (method == "text") return ScriptCallResult::Success("[" + std::get<std::string>(args[0]) + "]");
                if (method == "numbers") return ScriptCallResult::Success(Numbers(args));
                // Removes another object while the page is still waiting in its synchronous call
                // to this one; the page calls Gone right afterwards.
                if (method == "removeGone") return ScriptCallResult::Success(view->RemoveScriptObject("Gone"));
                if (method == "killCaller") {
                    // Ends the very process that is waiting for this reply, so the success
                    // returned next has no caller left to receive it.
                    webkit_web_view_terminate_web_process(view->View());
                    return ScriptCallResult::Success(true);
                }
                // "fail" has no branch of its own and ends here, as would any name not handled
                // above. The page gets the text as the message of an Error.
                return ScriptCallResult::Failure("native says no");
            }};
    }

    void LoadAndWait(const std::string& uri) {
        // The count is taken before navigating, so a finish from an earlier page cannot satisfy
        // the wait.
        const int before = finishedLoads;
        view->Navigate(uri);
        // A failed ASSERT leaves this helper only; the calling test carries on and may report
        // further failures.
        ASSERT_TRUE(RunUntil([&] { return finishedLoads > before; }, uri.c_str()));
    }

    // Runs one eval to its end: its answer, or "threw: " and the failure.
    std::string Eval(const std::string& statement) {
        auto task = view->InvokeScriptAsync("eval", {statement});
        // EXPECT and not ASSERT, since ASSERT's bare return does not compile in a function that
        // returns a string.
        EXPECT_TRUE(RunUntil([&] { return task.IsReady(); }, statement.c_str()));
        try {
            return task.Result();
        } catch (const std::exception& error) {
            return std::string("threw: ") + error.what();
        }
    }

    static inline std::unique_ptr<tests::XvfbDisplay> display;
    static inline bool gtkReady = false;
    tests::TempFolder temp{"webview"};
    // Members are initialised in the order of declaration, so temp has to stay above this line.
    std::filesystem::path package = temp.Path() / "package";
    std::unique_ptr<WebKitGtkWebView> view;
    GtkWidget* window = nullptr;
    SignalConnection loads;
    int finishedLoads = 0;
    std::optional<std::string> report;
};

TEST_F(WebViewTest, APackagedPageCallsTheObjectsSynchronouslyWithTypedValues) {
    // LoadAndWait would not do here: the report comes after the frame's message and several
    // fetches, which the end of the load does not wait for.
    view->Navigate("ms-appx-web:///Web/index.html");
    ASSERT_TRUE(RunUntil([&] { return report.has_value(); }, "the page's report"));
    const auto out = nlohmann::json::parse(*report);
    EXPECT_EQ(out["typed"], nlohmann::json::parse(R"([-5, 4000000000, 1099511627776, 0.5, 1.25, true, "h\u00e9llo 'q'\n", "undefined"])"));
    // Shows the conversions by declared type. For "numbers", '42' becomes 42, -1 as UInt32 becomes
    // 4294967295, 2^40 + 0.9 loses its fraction, and the non-empty 'x' is true. Absent arguments
    // become 0, NaN and false. For a String, an absent argument counts as null, while an explicit
    // undefined becomes the text "undefined".
    const std::pair<const char*, nlohmann::json> expected[] = {
        {"textNull", "[null]"},
        {"textAbsent", "[null]"},
        {"textUndefined", "[undefined]"},
        {"textNumber", "[12.5]"},
        {"textObject", "[custom]"},
        {"numbers", "42|4294967295|1099511627776|0.5|1"},
        {"numbersAbsent", "0|0|0|nan|0"},
        {"fail", "threw: native says no"},
        {"failIsError", true},
        {"secure", true},
        {"module", true},  // module scripts run only when served with a JavaScript MIME type
        {"frame", "undefined,undefined"},
        {"inPackage", "packaged"},
        {"encodedDotDot", "refused"},
        {"symlinkOut", "refused"},
        {"missing", "refused"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(out[key], value) << key;
    // Searched for and not compared whole, so the message may have more text after the object's
    // name.
    EXPECT_NE(out["gone"].get<std::string>().find("threw: No script object is named Gone"), std::string::npos) << out["gone"];
}

TEST_F(WebViewTest, PagesFromOtherOriginsFindNoObjects) {
    // One view visits these in turn, so the objects must disappear when it leaves the packaged
    // page and be back for the last address. Both app schemes count as the package.
    const std::pair<std::string, const char*> cases[] = {
        {"ms-appx-web:///Web/plain.html", "object,object"},
        {"data:text/html,<p>data</p>", "undefined,undefined"},
        {"file://" + (temp.Path() / "page.html").string(), "undefined,undefined"},
        {"ms-appx:///Web/plain.html", "object,object"},
    };
    for (const auto& [uri, seen] : cases) {
        LoadAndWait(uri);
        EXPECT_EQ(Eval("typeof T + ',' + typeof Probe"), seen) << uri;
    }
}

TEST_F(WebViewTest, EvalCompletesInIssueOrderAndPromisesAndFunctionsCountAsSuccess) {
    LoadAndWait("ms-appx-web:///Web/plain.html");
    // The failing statements stand before the last one on purpose: an eval that throws or does not
    // parse must not hold up or reorder those behind it. The object literal comes back as JSON
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"1 + 1", "2"},
        {"'text'", "text"},
        {"Promise.resolve(5)", ""},
        {"(function () {})", ""},
        {"undefined", ""},
        {"({a: 1})", R"({"a":1})"},
        {"throw new Error('bad')", "threw"},
        {"this is not script", "threw"},
        {"window.order = (window.order || '') + 'x'", "x"},
    };
    std::vector<platform::Task<std::string>> tasks;
    // All nine are issued before the context runs again, so they are pending together and their
    // order can be observed.
    for (const auto& c : cases) tasks.push_back(view->InvokeScriptAsync("eval", {c.first}));
    std::vector<std::size_t> completed;
    // Each completion is seen the moment it arrives.
    std::vector<std::optional<std::string>> answers(std::size(cases));
    // A coroutine lambda reads its captures through the closure object, so watch must remain a
    // named local for as long as the watchers run. The index is a parameter and is copied into
    // each coroutine's frame.
    auto watch = [&](std::size_t i) -> platform::Task<void> {
        try {
            answers[i] = co_await tasks[i];
        } catch (const std::exception& error) {
            answers[i] = std::string("threw");
        }
        // Noted for failures too, so the wait below ends even when an eval throws.
        completed.push_back(i);
    };
    std::vector<platform::Task<void>> watchers;
    for (std::size_t i = 0; i < std::size(cases); ++i) watchers.push_back(watch(i));
    ASSERT_TRUE(RunUntil([&] { return completed.size() == std::size(cases); }, "every eval"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(completed[i], i);
        EXPECT_EQ(answers[i].value_or("none").substr(0, std::string(cases[i].second).size()), cases[i].second) << cases[i].first;
    }
    // Another function name, or any number of arguments other than one, is refused at once: the
    // task is ready without the context having run.
    for (const auto& [function, args] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"alert", {"x"}}, {"eval", {}}, {"eval", {"1", "2"}}}) {
        auto task = view->InvokeScriptAsync(function, args);
        ASSERT_TRUE(task.IsReady()) << function;
        EXPECT_THROW(task.Result(), platform::Error) << function;
    }
}

TEST_F(WebViewTest, HistoryKeysAndButtonsNeverReachWebKit) {
    LoadAndWait("ms-appx-web:///Web/plain.html");
    int offered = 0;
    // Setting handled to true claims the request for the host; the count shows how often the view
    // asked.
    view->SetHistoryRequestHandler([&](bool& handled) {
        ++offered;
        handled = true;
    });
    // A handler connected after the view's own: it sees exactly what the view let through,
    // and stops the synthetic event there.
    int reached = 0;
    auto counter = +[](GtkWidget*, GdkEvent*, gpointer count) -> gboolean {
        ++*static_cast<int*>(count);
        return TRUE;
    };
    const SignalConnection keys(view->Widget(), "key-press-event", G_CALLBACK(counter), &reached);
    const SignalConnection buttons(view->Widget(), "button-press-event", G_CALLBACK(counter), &reached);
    const SignalConnection releases(view->Widget(), "button-release-event", G_CALLBACK(counter), &reached);
    GdkWindow* gdkWindow = gtk_widget_get_window(view->Widget());
    using EventPtr = platform::linux_backend::GOwned<GdkEvent, gdk_event_free>;
    struct Case {
        const char* label;
        GdkEventType type;
        guint code;  // keyval or button
        guint state;
        bool swallowed;
    };
    // Buttons 8 and 9 are the back and forward buttons under X11. The last four cases are near
    // misses, such as Left without Alt or Alt with another arrow, which must pass through
    // untouched.
    const Case cases[] = {
        {"Alt+Left", GDK_KEY_PRESS, GDK_KEY_Left, GDK_MOD1_MASK, true},
        {"Alt+Right", GDK_KEY_PRESS, GDK_KEY_Right, GDK_MOD1_MASK, true},
        {"Alt+keypad Left", GDK_KEY_PRESS, GDK_KEY_KP_Left, GDK_MOD1_MASK, true},
        {"Back key", GDK_KEY_PRESS, GDK_KEY_Back, 0, true},
        {"Forward key", GDK_KEY_PRESS, GDK_KEY_Forward, 0, true},
        {"mouse back press", GDK_BUTTON_PRESS, 8, 0, true},
        {"mouse forward press", GDK_BUTTON_PRESS, 9, 0, true},
        {"mouse back release", GDK_BUTTON_RELEASE, 8, 0, true},
        {"Left alone", GDK_KEY_PRESS, GDK_KEY_Left, 0, false},
        {"Alt+Up", GDK_KEY_PRESS, GDK_KEY_Up, GDK_MOD1_MASK, false},
        {"BackSpace", GDK_KEY_PRESS, GDK_KEY_BackSpace, 0, false},
        {"left button", GDK_BUTTON_PRESS, 1, 0, false},
    };
    for (const auto& c : cases) {
        const EventPtr event(gdk_event_new(c.type));
        if (c.type == GDK_KEY_PRESS) {
            // gdk_event_free drops a reference on the event's window, so the event has to be given
            // one of its own. The button events below need the same.
            event->key.window = GDK_WINDOW(g_object_ref(gdkWindow));
            event->key.keyval = c.code;
            event->key.state = c.state;
        } else {
            event->button.window = GDK_WINDOW(g_object_ref(gdkWindow));
            event->button.button = c.code;
            event->button.state = c.state;
        }
        const int before = reached;
        // Delivers the event directly and returns when the handlers have run, so reached can be
        // compared straight away.
        gtk_widget_event(view->Widget(), event.get());
        EXPECT_EQ(reached == before, c.swallowed) << c.label;
    }
    // Five keys and two button presses make seven; the back release is swallowed without asking
    // the handler.
    EXPECT_EQ(offered, 7);  // each history press, never a release
    EXPECT_EQ(view->Uri(), "ms-appx-web:///Web/plain.html");

    // Without a handler WebKit gets them as usual.
    view->SetHistoryRequestHandler(nullptr);
    const EventPtr back(gdk_event_new(GDK_BUTTON_PRESS));
    back->button.window = GDK_WINDOW(g_object_ref(gdkWindow));
    back->button.button = 8;
    const int before = reached;
    gtk_widget_event(view->Widget(), back.get());
    // The same button 8 press that was swallowed above now gets through to the counter.
    EXPECT_EQ(reached, before + 1);
}

TEST_F(WebViewTest, AWebProcessKilledInTheMiddleOfACallCostsThatCallOnly) {
    bool terminated = false;
    // Declared after the flag it points to, so it is disconnected before the flag goes out of
    // scope.
    const SignalConnection crash(view->View(), "web-process-terminated", G_CALLBACK(+[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer flag) {
                                     *static_cast<bool*>(flag) = true;
                                 }),
                                 &terminated);
    view->Navigate("ms-appx-web:///Web/kill.html");
    ASSERT_TRUE(RunUntil([&] { return terminated; }, "the web process's end"));
    EXPECT_EQ(report, "calling");
    // A new web process gets the objects again and calls as before.
    report.reset();
    view->Navigate("ms-appx-web:///Web/index.html");
    // The first report was cleared above, so a value here can only come from the page in the new
    // process.
    ASSERT_TRUE(RunUntil([&] { return report.has_value(); }, "the page's report after the crash"));
    EXPECT_EQ(nlohmann::json::parse(*report)["textAbsent"], "[null]");
}

TEST_F(WebViewTest, AnEvalPendingWhenTheViewGoesStillCompletesAtItsAwaiter) {
    LoadAndWait("ms-appx-web:///Web/plain.html");
    auto task = view->InvokeScriptAsync("eval", {"1"});
    // The same steps as CloseView but without running the context, so the eval is still under way
    // when its view is destroyed. The task is held here and outlives the view.
    gtk_widget_destroy(window);
    g_object_unref(window);
    // Cleared so that CloseView, called from TearDown, does not destroy the window a second time.
    window = nullptr;
    view.reset();
    // The completion arrives through the main context, so the context has to keep running after
    // the view is gone.
    ASSERT_TRUE(RunUntil([&] { return task.IsReady(); }, "the pending eval"));
    // Either it ran before the view went, or it fails as cancelled; never a hang or a crash.
    try {
        EXPECT_EQ(task.Result(), "1");
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Unavailable) << error.what();
    }
}

TEST_F(WebViewTest, LocalStorageSurvivesANewViewOnTheSameDataFolder) {
    LoadAndWait("ms-appx-web:///Web/plain.html");
    EXPECT_EQ(Eval("localStorage.setItem('kept', 'yes'); localStorage.getItem('kept')"), "yes");
    // The first view is taken down completely before a second one opens the same data folder,
    // which temp keeps until the test ends.
    CloseView();
    OpenView();
    LoadAndWait("ms-appx-web:///Web/plain.html");
    // String() turns the null of a missing key into the text "null", so lost storage shows up
    // plainly in the failure.
    EXPECT_EQ(Eval("String(localStorage.getItem('kept'))"), "yes");
}

}  // namespace

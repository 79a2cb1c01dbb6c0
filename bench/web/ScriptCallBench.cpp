// The synchronous script-call round trip against WebKit's own asynchronous message handler with
// a reply: a page of a temporary package calls a native getter 10,000 times through the script
// objects, then posts 10,000 messages to a handler that replies, awaiting each reply. Both are
// timed inside the page; the ratio (asynchronous time over synchronous time) is printed on a
// line of its own.
//
//   bench_web_script_calls [calls]
//
// Uses $DISPLAY, or starts a private Xvfb when it is unset. Run by hand, on the release build.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/XvfbDisplay.h"
#include "platform/linux/web/WebKitGtkWebView.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace wire = platform::webext::wire;
using platform::linux_backend::ScriptCallResult;
using platform::linux_backend::ServedScriptObject;

std::string Page(long calls) {
    return R"(<!doctype html><script>
(async () => {
  const n = )" + std::to_string(calls) + R"(;
  let sum = 0;
  let start = performance.now();
  for (let i = 0; i < n; ++i) sum += Bench.getValue();
  const sync = performance.now() - start;
  start = performance.now();
  for (let i = 0; i < n; ++i) sum += await window.webkit.messageHandlers.bench.postMessage(i);
  const async = performance.now() - start;
  Bench.report(JSON.stringify({ sync, async, sum }));
})();
</script>)";
}

// Called on the UI thread for each message the page posts; answers at once.
gboolean OnMessage(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
    JSCValue* answer = jsc_value_new_number(jsc_value_get_context(value), 1);
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    const long calls = argc > 1 ? std::atol(argv[1]) : 10000;
    std::unique_ptr<tests::XvfbDisplay> display;
    if (!std::getenv("DISPLAY")) {
        display = std::make_unique<tests::XvfbDisplay>();
        if (!display->Started()) {
            std::fprintf(stderr, "no display: %s\n", display->Reason().c_str());
            return 2;
        }
        g_setenv("DISPLAY", display->Name().c_str(), TRUE);
    }
    g_setenv("NO_AT_BRIDGE", "1", TRUE);
    if (!gtk_init_check(&argc, &argv)) {
        std::fprintf(stderr, "GTK could not open the display\n");
        return 2;
    }
    tests::TempFolder temp("bench-web");
    const auto package = temp.Path() / "package";
    std::filesystem::create_directories(package / "Web");
    tests::WriteFile(package / "Web" / "bench.html", Page(calls));

    std::optional<std::string> report;
    platform::linux_backend::WebKitGtkWebView view(platform::linux_backend::WebViewOptions{
        temp.Path() / "data", TESSARY_WEBEXT_DIR, [&](std::string_view path) -> std::optional<std::filesystem::path> {
            if (path != "/Web/bench.html") return std::nullopt;
            return package / "Web" / "bench.html";
        }});
    view.AddScriptObject("Bench", ServedScriptObject{{{"getValue", {}, wire::Type::Int32}, {"report", {wire::Type::String}, wire::Type::Void}},
                                                   [&](std::string_view, std::string_view method, std::vector<wire::Value>& args) {
                                                       if (method == "report") {
                                                           report = std::get<std::string>(args[0]);
                                                           return ScriptCallResult::Success(std::monostate{});
                                                       }
                                                       return ScriptCallResult::Success(std::int32_t{1});
                                                   }});
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view.View());
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "bench", nullptr);
    g_signal_connect(content, "script-message-with-reply-received::bench", G_CALLBACK(OnMessage), nullptr);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_container_add(GTK_CONTAINER(window), view.Widget());
    gtk_widget_show_all(window);
    view.Navigate("ms-appx-web:///Web/bench.html");
    while (!report) g_main_context_iteration(nullptr, TRUE);
    gtk_widget_destroy(window);

    const auto result = nlohmann::json::parse(*report);
    const double sync = result["sync"].get<double>();
    const double async = result["async"].get<double>();
    std::printf("synchronous getter: %ld calls in %.1f ms, %.2f us per call\n", calls, sync, sync * 1000 / calls);
    std::printf("message handler with reply: %ld calls in %.1f ms, %.2f us per call\n", calls, async, async * 1000 / calls);
    std::printf("script-call ratio (message handler / synchronous, aim >= 10): %.1f\n", sync > 0 ? async / sync : 0.0);
    return 0;
}

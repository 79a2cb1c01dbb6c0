#pragma once
// The web view on WebKitGTK: a WebKitWebView in its own context, with
// - a persistent website data manager under the data folder given (local storage survives
//   restarts), in the sub-folders "WebKit" (data) and "WebKit/Cache";
// - the app's content schemes "ms-appx-web" and "ms-appx" served through the caller's resolver
//   (see PackageSchemes.h);
// - the script objects: served by a ScriptCallServer in this process and defined, in the main
//   frame of documents from the content schemes only, by the web-process extension found in
//   the extension folder. The objects and the socket reach each web process in its
//   initialisation data when it starts, so objects are added before the first navigation;
// - "eval" over webkit_web_view_evaluate_javascript in the main world, completions in issue
//   order on the UI thread;
// - the back and forward keys and mouse buttons swallowed, so the view never moves through its
//   history on them. Other navigation is left to WebKit.
//
// Thread contract: made, used and destroyed on the UI thread (the GTK main loop), after GTK has
// been initialised.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <webkit2/webkit2.h>

#include "platform/linux/GLibHandles.h"
#include "platform/linux/web/OrderedCompletions.h"
#include "platform/linux/web/PackageSchemes.h"
#include "platform/linux/web/ScriptCallServer.h"
#include "platform/linux/web/ServedScriptObject.h"
#include "platform/web/IWebView.h"

namespace platform::linux_backend {

struct WebViewOptions {
    // WebKit's persistent data go below it; created when missing.
    std::filesystem::path dataFolder;
    // The folder of the web-process extension (the build's TESSARY_WEBEXT_DIR, or the
    // installed one); WebKit loads every module in it.
    std::filesystem::path extensionFolder;
    PackageResolver resolver;
};

class WebKitGtkWebView final : public IWebView {
public:
    // Throws platform::Error (Unavailable) when the script-call socket cannot be made.
    explicit WebKitGtkWebView(WebViewOptions options);
    ~WebKitGtkWebView() override;
    WebKitGtkWebView(const WebKitGtkWebView&) = delete;
    WebKitGtkWebView& operator=(const WebKitGtkWebView&) = delete;

    // Only "eval" with one statement is supported: anything else throws NotSupported at the
    // co_await. A script exception throws Unavailable there; a result WebKit cannot hand back
    // (a Promise, a function) counts as success with an empty answer.
    Task<std::string> InvokeScriptAsync(std::string function, std::vector<std::string> arguments) override;

    void SetScriptEnabled(bool enabled) override;
    bool IsScriptEnabled() const;
    // What lies under the view shows through the page's transparent areas.
    void SetDefaultBackgroundTransparent() override;
    // Adds the object under name, replacing one of the same name; see ScriptCallServer.
    void AddScriptObject(std::string name, ServedScriptObject served);
    // The view keeps the object (its binding holds it weakly) until it is replaced or removed.
    void AddScriptObject(std::string name, std::shared_ptr<IScriptObject> object) override;
    bool RemoveScriptObject(std::string_view name);
    void Navigate(std::string uri) override;
    // Asked on each history key or mouse history button press; a press it marks handled, and
    // the release that follows, never reach WebKit.
    void SetHistoryRequestHandler(HistoryRequestHandler handler) override;
    // The URI of the current document ("" before the first navigation).
    std::string Uri() const;

    // The widget to place in the page; the view keeps its own reference.
    GtkWidget* Widget() const noexcept { return GTK_WIDGET(_view.get()); }
    ::WebKitWebView* View() const noexcept { return _view.get(); }
    ScriptCallServer& ScriptCalls() noexcept { return _server; }

private:
    static void OnInitializeWebExtensions(WebKitWebContext* context, gpointer self);
    static gboolean OnKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer self);
    static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
    gboolean OfferHistoryRequest(bool press);

    ScriptCallServer _server;
    std::shared_ptr<OrderedCompletions> _evaluations = std::make_shared<OrderedCompletions>();
    // Cancelled with the view: evaluations still running then fail at their awaiters.
    GObjectPtr<GCancellable> _cancellable;
    GObjectPtr<WebKitWebsiteDataManager> _dataManager;
    GObjectPtr<WebKitWebContext> _context;
    GObjectPtr<::WebKitWebView> _view;
    std::map<std::string, std::shared_ptr<IScriptObject>, std::less<>> _heldObjects;
    HistoryRequestHandler _historyHandler;
    bool _swallowingHistory = false;  // the last history press was handled
    // Disconnected before the objects above are released.
    std::vector<SignalConnection> _signals;
};

}  // namespace platform::linux_backend

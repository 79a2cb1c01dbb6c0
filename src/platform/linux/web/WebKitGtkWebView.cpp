/*
 * Builds a WebKit view in its own context and routes three kinds of traffic through it.
 * Evaluations take a slot, run in WebKit and finish in a callback that fills the slot the
 * coroutine awaits. Script objects are registered with the call server, whose current state is
 * handed over when a web process starts. History keys and buttons are offered to a handler before
 * WebKit sees them. The signal handlers receive a raw pointer to the view object, so they must be
 * disconnected before it goes.
 */
#include "platform/linux/web/WebKitGtkWebView.h"

#include <exception>
#include <system_error>
#include <utility>

#include "platform/core/Error.h"
#include "platform/linux/web/ScriptObjectBinding.h"

namespace platform::linux_backend {

namespace {

constexpr const char* kEvalFunction = "eval";
constexpr guint kMouseBack = 8;
constexpr guint kMouseForward = 9;

// The dedicated keys count with any modifier, the arrows only together with Alt: Alt+Left matches,
// while plain Left stays an ordinary key for the page.
bool IsHistoryKey(const GdkEventKey& event) {
    switch (event.keyval) {
        case GDK_KEY_Back:
        case GDK_KEY_Forward: return true;
        case GDK_KEY_Left:
        case GDK_KEY_Right:
        case GDK_KEY_KP_Left:
        case GDK_KEY_KP_Right: return (event.state & GDK_MOD1_MASK) != 0;
        default: return false;
    }
}

// The answer's text: strings as they are, undefined and null as "", anything else as JSON.
std::string ResultText(JSCValue* value) {
    if (!value || jsc_value_is_undefined(value) || jsc_value_is_null(value)) return {};
    GCharPtr text(jsc_value_is_string(value) ? jsc_value_to_string(value) : jsc_value_to_json(value, 0));
    // JSON conversion gives null for a value JSON cannot express; the plain string form is used
    // then.
    if (!text) text.reset(jsc_value_to_string(value));
    return text ? std::string(text.get()) : std::string();
}

// One evaluation in flight: owned by WebKit's callback, which always runs, also after a cancel.
struct Evaluation {
    std::shared_ptr<OrderedCompletions> completions;
    std::shared_ptr<OrderedCompletions::Slot> slot;
};

// Called on the UI thread when WebKit has the result.
void OnEvaluated(GObject* view, GAsyncResult* result, gpointer data) {
    // Takes back the ownership released in InvokeScriptAsync, so the evaluation is freed whichever
    // branch follows.
    const std::unique_ptr<Evaluation> evaluation(static_cast<Evaluation*>(data));
    GError* raw = nullptr;
    const GObjectPtr<JSCValue> value(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &raw));
    const GErrorPtr error(raw);
    std::string text;
    std::exception_ptr failure;
    if (!error)
        text = ResultText(value.get());
    else if (g_error_matches(error.get(), WEBKIT_JAVASCRIPT_ERROR, WEBKIT_JAVASCRIPT_ERROR_INVALID_RESULT))
        text.clear();  // a Promise, a function: the statement ran
    else if (g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED))
        failure = std::make_exception_ptr(Error(ErrorKind::Unavailable, "The web view was closed before the script ran"));
    else
        failure = std::make_exception_ptr(Error(ErrorKind::Unavailable, "Script failed: " + Message(error)));
    // Uses only what the evaluation owns, not the WebKitGtkWebView, because a cancelled evaluation
    // can report back after that object is destroyed.
    evaluation->completions->Finish(*evaluation->slot, std::move(text), std::move(failure));
}

}  // namespace

WebKitGtkWebView::WebKitGtkWebView(WebViewOptions options)
    : _cancellable(Wrap<GObjectPtr<GCancellable>>(g_cancellable_new(), "g_cancellable_new")) {
    const auto data = options.dataFolder / "WebKit";
    const auto cache = data / "Cache";
    // A failure to create the folders is dropped here and construction goes on.
    std::error_code ignored;
    std::filesystem::create_directories(cache, ignored);
    _dataManager = Wrap<GObjectPtr<WebKitWebsiteDataManager>>(
        webkit_website_data_manager_new("base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr),
        "webkit_website_data_manager_new");
    _context = Wrap<GObjectPtr<WebKitWebContext>>(webkit_web_context_new_with_website_data_manager(_dataManager.get()),
                                                  "webkit_web_context_new_with_website_data_manager");
    webkit_web_context_set_web_extensions_directory(_context.get(), options.extensionFolder.c_str());
    // Connected before the view exists, so the handler is in place when the first web process
    // starts.
    _signals.emplace_back(_context.get(), "initialize-web-extensions", G_CALLBACK(&WebKitGtkWebView::OnInitializeWebExtensions), this);
    RegisterPackageSchemes(_context.get(), options.resolver);

    // A new widget starts with a floating reference; sinking it gives this object a reference of
    // its own, which a container adding the widget cannot take over. The context is passed here
    // because it can be set only at construction.
    _view = Wrap<GObjectPtr<::WebKitWebView>>(
        WEBKIT_WEB_VIEW(g_object_ref_sink(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", _context.get(), nullptr))),
        "webkit_web_view_new");
    // Press and release share one handler, which tells them apart by the event type; a swallowed
    // press needs its release swallowed too.
    _signals.emplace_back(_view.get(), "key-press-event", G_CALLBACK(&WebKitGtkWebView::OnKeyPress), this);
    _signals.emplace_back(_view.get(), "key-release-event", G_CALLBACK(&WebKitGtkWebView::OnKeyPress), this);
    _signals.emplace_back(_view.get(), "button-press-event", G_CALLBACK(&WebKitGtkWebView::OnButton), this);
    _signals.emplace_back(_view.get(), "button-release-event", G_CALLBACK(&WebKitGtkWebView::OnButton), this);
}

WebKitGtkWebView::~WebKitGtkWebView() {
    // Evaluations still running end with the cancelled error, which OnEvaluated turns into
    // Unavailable for their awaiters.
    g_cancellable_cancel(_cancellable.get());
    // A container may keep the widget alive after this object, and its signals would then call
    // into freed memory.
    _signals.clear();
}

void WebKitGtkWebView::OnInitializeWebExtensions(WebKitWebContext* context, gpointer self) {
    auto& view = *static_cast<WebKitGtkWebView*>(self);
    // This is a snapshot: an object added afterwards is not in the data of a process that has
    // already started.
    const GVariantPtr data = view._server.InitializationVariant();
    webkit_web_context_set_web_extensions_initialization_user_data(context, data.get());
}

gboolean WebKitGtkWebView::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
    if (!IsHistoryKey(*event)) return FALSE;
    return static_cast<WebKitGtkWebView*>(self)->OfferHistoryRequest(event->type == GDK_KEY_PRESS);
}

gboolean WebKitGtkWebView::OnButton(GtkWidget*, GdkEventButton* event, gpointer self) {
    if (event->button != kMouseBack && event->button != kMouseForward) return FALSE;
    return static_cast<WebKitGtkWebView*>(self)->OfferHistoryRequest(event->type == GDK_BUTTON_PRESS);
}

// Only a press asks the handler; a release repeats the last answer. A press marked handled returns
// TRUE, which stops the event before WebKit's own handling, and its release returns TRUE as well.
// If the handler leaves it unhandled, or none is set, both return FALSE and WebKit gets them. Keys
// and mouse buttons share the one flag, so the latest press of either decides.
gboolean WebKitGtkWebView::OfferHistoryRequest(bool press) {
    if (press) {
        bool handled = false;
        if (_historyHandler) _historyHandler(handled);
        _swallowingHistory = handled;
    }
    return _swallowingHistory ? TRUE : FALSE;
}

void WebKitGtkWebView::SetHistoryRequestHandler(HistoryRequestHandler handler) { _historyHandler = std::move(handler); }

Task<std::string> WebKitGtkWebView::InvokeScriptAsync(std::string function, std::vector<std::string> arguments) {
    // Refused before a slot is issued, so a rejected call takes no place in the completion order.
    if (function != kEvalFunction || arguments.size() != 1)
        throw Error(ErrorKind::NotSupported, "Only \"eval\" with one statement is supported, not \"" + function + "\"");
    // Issued before the evaluation starts, which fixes this call's place among the others.
    auto slot = _evaluations->Issue();
    const std::string& statement = arguments.front();
    // The length is passed explicitly, and the null world name selects the page's main world. The
    // evaluation gets its own copy of the slot pointer, since the coroutine moves its copy into
    // the await below. Release hands the evaluation to OnEvaluated.
    webkit_web_view_evaluate_javascript(_view.get(), statement.data(), static_cast<gssize>(statement.size()), nullptr, nullptr,
                                        _cancellable.get(), &OnEvaluated,
                                        std::make_unique<Evaluation>(Evaluation{_evaluations, slot}).release());
    std::string result = co_await OrderedCompletions::Await(std::move(slot));
    co_return result;
}

void WebKitGtkWebView::SetScriptEnabled(bool enabled) {
    webkit_settings_set_enable_javascript(webkit_web_view_get_settings(_view.get()), enabled);
}

bool WebKitGtkWebView::IsScriptEnabled() const {
    return webkit_settings_get_enable_javascript(webkit_web_view_get_settings(_view.get()));
}

void WebKitGtkWebView::SetDefaultBackgroundTransparent() {
    const GdkRGBA transparent{0, 0, 0, 0};
    webkit_web_view_set_background_color(_view.get(), &transparent);
}

void WebKitGtkWebView::AddScriptObject(std::string name, ServedScriptObject served) {
    // An object held under this name by the other overload would otherwise stay alive with nothing
    // serving it.
    if (const auto held = _heldObjects.find(name); held != _heldObjects.end()) _heldObjects.erase(held);
    _server.SetObject(std::move(name), std::move(served));
}

void WebKitGtkWebView::AddScriptObject(std::string name, std::shared_ptr<IScriptObject> object) {
    // The name is copied here because the next line moves it. Storing the object afterwards
    // releases one previously held under the name, by which time the server already has the new
    // binding.
    _server.SetObject(name, BindScriptObject(object));
    _heldObjects.insert_or_assign(std::move(name), std::move(object));
}

bool WebKitGtkWebView::RemoveScriptObject(std::string_view name) {
    if (const auto held = _heldObjects.find(name); held != _heldObjects.end()) _heldObjects.erase(held);
    // The server's answer is returned rather than the map's, since objects added with their own
    // dispatch are never held here.
    return _server.RemoveObject(name);
}

void WebKitGtkWebView::Navigate(std::string uri) { webkit_web_view_load_uri(_view.get(), uri.c_str()); }

std::string WebKitGtkWebView::Uri() const {
    const char* uri = webkit_web_view_get_uri(_view.get());
    // WebKit gives null while nothing has been loaded, and a std::string must not be built from
    // null.
    return uri ? uri : "";
}

}  // namespace platform::linux_backend

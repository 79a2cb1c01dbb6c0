// The web-process extension's entry. WebKit loads it into every web process of the view's
// context and hands it the initialisation data; it defines the script objects in the main frame
// of documents from the app's own content schemes, and nowhere else.

#include <webkit2/webkit-web-extension.h>

#include <memory>

#include "platform/webext/ScriptBindings.h"

namespace {

std::unique_ptr<platform::webext::ScriptBindings> g_bindings;

bool IsAppContent(const char* uri) {
    if (!uri) return false;
    const platform::webext::CharRef scheme(g_uri_parse_scheme(uri));
    return scheme && (g_ascii_strcasecmp(scheme.get(), "ms-appx-web") == 0 || g_ascii_strcasecmp(scheme.get(), "ms-appx") == 0);
}

// Called on the web process's main thread each time a frame gets a fresh global object.
void OnWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage*, WebKitFrame* frame, gpointer) {
    if (!g_bindings || !webkit_frame_is_main_frame(frame) || !IsAppContent(webkit_frame_get_uri(frame))) return;
    const platform::webext::ObjectRef<JSCContext> context(webkit_frame_get_js_context_for_script_world(frame, world));
    g_bindings->DefineObjects(context.get());
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension*, const GVariant* userData) {
    try {
        auto data = platform::webext::FromVariant(const_cast<GVariant*>(userData));
        if (!data) {
            g_warning("script objects: the initialisation data is missing or malformed");
            return;
        }
        g_bindings = std::make_unique<platform::webext::ScriptBindings>(std::move(*data));
    } catch (...) {
        g_warning("script objects: the initialisation data could not be taken");
        return;
    }
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(OnWindowObjectCleared), nullptr);
}

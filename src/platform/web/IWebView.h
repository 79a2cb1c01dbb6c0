#pragma once
// The web view as native code drives it: its settings, the native objects its script calls, the
// page it shows, and evaluation of a script function with text arguments (the system calls it
// with "eval" and a one-element list holding the statement). Used on the UI thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/web/IScriptObject.h"

namespace platform {

class IWebView {
public:
    // Offered a history move (back or forward) that the user asked for outside the page's
    // script: the mouse's back and forward buttons, WebKit's history keys. Setting handled
    // keeps the web view where it is.
    using HistoryRequestHandler = std::function<void(bool& handled)>;

    virtual ~IWebView() = default;

    // Issued on the UI thread; completes later on the UI thread, completions in issue order.
    // The answer is the script's result as text (unused by the system). A failure to start the
    // evaluation, or of the evaluation itself, is thrown at the co_await.
    virtual Task<std::string> InvokeScriptAsync(std::string function, std::vector<std::string> arguments) = 0;

    virtual void SetScriptEnabled(bool enabled) = 0;
    // What lies under the web view shows through the page's transparent areas.
    virtual void SetDefaultBackgroundTransparent() = 0;
    // The page's script finds object under name from the next document on; adding a name again
    // replaces its object. The objects exist only in the main frame of documents from the
    // app's own content scheme.
    virtual void AddScriptObject(std::string name, std::shared_ptr<IScriptObject> object) = 0;
    // Starts loading uri (an absolute address); returns at once.
    virtual void Navigate(std::string uri) = 0;
    // Replaces the handler (null: WebKit moves through its history as usual).
    virtual void SetHistoryRequestHandler(HistoryRequestHandler handler) = 0;
};

}  // namespace platform

#pragma once
// The web view as native code reaches the page's script: evaluation of a script function with
// text arguments. The system calls it with "eval" and a one-element list holding the statement.

#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace platform {

class IWebView {
public:
    virtual ~IWebView() = default;

    // Issued on the UI thread; completes later on the UI thread, completions in issue order.
    // The answer is the script's result as text (unused by the system). A failure to start the
    // evaluation, or of the evaluation itself, is thrown at the co_await.
    virtual Task<std::string> InvokeScriptAsync(std::string function, std::vector<std::string> arguments) = 0;
};

}  // namespace platform

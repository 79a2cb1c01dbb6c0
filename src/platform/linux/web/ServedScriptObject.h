#pragma once
// A script object as the UI side serves it: its methods with their typed signatures, and the
// callback that answers a call. The method list travels to the web process, where it becomes the
// object's JavaScript functions; the callback runs on the UI thread, one call at a time.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/webext/ScriptInitData.h"
#include "platform/webext/ScriptWire.h"

namespace platform::linux_backend {

namespace wire = platform::webext::wire;

using ServedScriptMethod = platform::webext::MethodDescription;

// What a call answers: a value of the method's result type, or a failure text that the calling
// script receives as an exception.
using ScriptCallResult = wire::Reply;

// Called on the UI thread with arguments already of the method's types, in its order. A throw
// counts as a failure with the exception's text.
using ScriptDispatch =
    std::function<ScriptCallResult(std::string_view object, std::string_view method, std::vector<wire::Value>& arguments)>;

struct ServedScriptObject {
    std::vector<ServedScriptMethod> methods;
    ScriptDispatch dispatch;
};

}  // namespace platform::linux_backend

#pragma once
// Inside the web process: the script objects as JavaScript sees them. Each method becomes a
// synchronous function that converts its arguments by the method's types, sends one request
// over the script-call socket and turns the reply into a value or a thrown exception.

#include <jsc/jsc.h>

#include <deque>
#include <optional>
#include <string>

#include "platform/webext/ScriptInitData.h"
#include "platform/webext/ScriptWireClient.h"

namespace platform::webext {

class ScriptBindings {
public:
    explicit ScriptBindings(InitData data);
    ScriptBindings(const ScriptBindings&) = delete;
    ScriptBindings& operator=(const ScriptBindings&) = delete;

    // Sets every object as a global of context, replacing what the page had under its name.
    void DefineObjects(JSCContext* context);

    struct Binding {
        ScriptBindings* owner;
        std::string object;
        MethodDescription method;
    };

private:
    // Called by JavaScriptCore on the web process's main thread, inside the page's script.
    static JSCValue* Invoke(GPtrArray* arguments, Binding* binding);
    wire::Reply Call(const wire::Request& request);

    InitData _data;
    // Stable addresses: each JS function holds a pointer to its entry for the life of the process.
    std::deque<Binding> _bindings;
    // Connected at the first call; dropped when it breaks, so the next call connects again.
    std::optional<wire::Client> _client;
};

}  // namespace platform::webext

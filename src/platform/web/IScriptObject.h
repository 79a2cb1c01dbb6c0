#pragma once
// A native object that script calls by name ("WebInterface", "PlayerInterface1", ...). It
// describes its methods with their argument and result types; the web view layer builds the
// object the page sees from that description and calls Invoke with arguments already converted
// to the declared types. Calls arrive on the UI thread, one at a time.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/ScriptValue.h"

namespace platform {

struct ScriptMethod {
    std::string name;
    std::vector<ScriptType> parameters;
    ScriptType result = ScriptType::Void;
};

struct ScriptObjectDescription {
    std::vector<ScriptMethod> methods;  // in the object's slot order

    // The method of that name, or null.
    const ScriptMethod* Find(std::string_view name) const noexcept;
};

class IScriptObject {
public:
    virtual ~IScriptObject() = default;

    virtual ScriptObjectDescription Describe() const = 0;
    // Calls the method with arguments of its declared types. Throws platform::Error (NotFound)
    // for a method the description lacks or an object that is gone, and std::invalid_argument
    // for arguments that do not match it; the web view layer turns any throw into a script
    // exception in the caller.
    virtual ScriptValue Invoke(std::string_view method, std::vector<ScriptValue> arguments) = 0;
};

}  // namespace platform

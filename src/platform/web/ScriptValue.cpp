/*
 * Gives a script value its type tag, a tag its printable name, and a method name its entry in an
 * object's description.
 */
#include "platform/web/IScriptObject.h"
#include "platform/web/ScriptValue.h"

namespace platform {

ScriptType TypeOf(const ScriptValue& value) noexcept {
    // The variant's alternatives are in ScriptType's order.
    return static_cast<ScriptType>(value.index());
}

std::string_view ToString(ScriptType type) noexcept {
    switch (type) {
        case ScriptType::Void: return "Void";
        case ScriptType::Text: return "Text";
        case ScriptType::Bool: return "Bool";
        case ScriptType::Int32: return "Int32";
        case ScriptType::UInt32: return "UInt32";
        case ScriptType::Int64: return "Int64";
        case ScriptType::Double: return "Double";
        case ScriptType::Float: return "Float";
    }
    return "?";
}

// Scans in order, so the first of two equal names wins. The pointer leads into this description's
// own methods and must not outlive them.
const ScriptMethod* ScriptObjectDescription::Find(std::string_view name) const noexcept {
    for (const auto& method : methods)
        if (method.name == name) return &method;
    return nullptr;
}

}  // namespace platform

/*
 * Makes a script object callable over the wire in two stages. Binding reads the object's
 * description once and translates its types into a fixed method list. Later calls enter through
 * the dispatch callback, which converts the arguments, invokes the object and converts the result
 * back. The type and value helpers serve both stages and keep no state.
 */
#include "platform/linux/web/ScriptObjectBinding.h"

#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/Error.h"

namespace platform::linux_backend {

wire::Type ToWireType(ScriptType type) noexcept {
    // Without a default label a compiler can warn when a new enumerator is left out; extend this
    // switch and its inverse below together.
    switch (type) {
        case ScriptType::Void: return wire::Type::Void;
        case ScriptType::Text: return wire::Type::String;
        case ScriptType::Bool: return wire::Type::Bool;
        case ScriptType::Int32: return wire::Type::Int32;
        case ScriptType::UInt32: return wire::Type::UInt32;
        case ScriptType::Int64: return wire::Type::Int64;
        case ScriptType::Double: return wire::Type::Double;
        case ScriptType::Float: return wire::Type::Float;
    }
    // Reached only by a value that is none of the enumerators, such as one made by a cast.
    return wire::Type::Void;
}

ScriptType FromWireType(wire::Type type) noexcept {
    switch (type) {
        case wire::Type::Void: return ScriptType::Void;
        case wire::Type::String: return ScriptType::Text;
        case wire::Type::Bool: return ScriptType::Bool;
        case wire::Type::Int32: return ScriptType::Int32;
        case wire::Type::UInt32: return ScriptType::UInt32;
        case wire::Type::Int64: return ScriptType::Int64;
        case wire::Type::Double: return ScriptType::Double;
        case wire::Type::Float: return ScriptType::Float;
    }
    return ScriptType::Void;
}

// Both variants hold the same alternatives in a different order: convert by the held type.
wire::Value ToWireValue(const ScriptValue& value) {
    // The return type is spelled out because std::visit requires the same result type for each
    // alternative.
    return std::visit([](const auto& held) -> wire::Value { return held; }, value);
}

ScriptValue FromWireValue(const wire::Value& value) {
    return std::visit([](const auto& held) -> ScriptValue { return held; }, value);
}

// The object must not be null: it is dereferenced at once to read its description.
ServedScriptObject BindScriptObject(const std::shared_ptr<IScriptObject>& object) {
    ServedScriptObject served;
    for (const ScriptMethod& method : object->Describe().methods) {
        ServedScriptMethod described{method.name, {}, ToWireType(method.result)};
        for (const ScriptType parameter : method.parameters) described.arguments.push_back(ToWireType(parameter));
        served.methods.push_back(std::move(described));
    }
    served.dispatch = [weak = std::weak_ptr<IScriptObject>(object)](std::string_view objectName, std::string_view method,
                                                                  std::vector<wire::Value>& arguments) {
        // The lock lasts for the whole call, so the object stays alive during Invoke even if its
        // last other owner lets go meanwhile.
        const std::shared_ptr<IScriptObject> target = weak.lock();
        if (!target) return ScriptCallResult::Failure("The object " + std::string(objectName) + " is gone.");
        std::vector<ScriptValue> converted;
        converted.reserve(arguments.size());
        for (const wire::Value& argument : arguments) converted.push_back(FromWireValue(argument));
        // An exception from Invoke is not caught here; it leaves through the callback, which
        // counts as a failed call.
        return ScriptCallResult::Success(ToWireValue(target->Invoke(method, std::move(converted))));
    };
    return served;
}

}  // namespace platform::linux_backend

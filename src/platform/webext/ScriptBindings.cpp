/*
 * Carries a script's method call to the UI process and its answer back. The constructor flattens
 * the object descriptions into one binding per method, and DefineObjects hands each JavaScript
 * function a pointer to its binding. When script calls the function, Invoke converts the
 * arguments, sends them through Call, and turns the reply into a value or an exception.
 */
#include "platform/webext/ScriptBindings.h"

#include <cmath>
#include <exception>
#include <utility>

#include "platform/webext/JsNumbers.h"
#include "platform/webext/WebExtHandles.h"

namespace platform::webext {

namespace {

using BytesRef = Owned<GBytes, g_bytes_unref>;

// A text parameter follows JavaScript's string conversion, except that an absent argument
// reads as "null", as a missing text does at the native boundary.
wire::Value Convert(JSCValue* value, wire::Type type) {
    switch (type) {
        case wire::Type::String: {
            if (!value) return std::string("null");
            // Taken as bytes with a length, so a NUL inside the text doesn't cut it short.
            const BytesRef bytes(jsc_value_to_string_as_bytes(value));
            if (!bytes) return std::string();
            gsize size = 0;
            const auto* data = static_cast<const char*>(g_bytes_get_data(bytes.get(), &size));
            return std::string(data ? data : "", size);
        }
        case wire::Type::Bool: return value ? static_cast<bool>(jsc_value_to_boolean(value)) : false;
        default: break;
    }
    // An absent argument counts as NaN, which becomes 0 for the integer types and stays NaN for
    // Double and Float. A present 3000000000 declared Int32 wraps to -1294967296.
    const double number = value ? jsc_value_to_double(value) : std::nan("");
    switch (type) {
        case wire::Type::Int32: return JsToInt32(number);
        case wire::Type::UInt32: return JsToUint32(number);
        case wire::Type::Int64: return JsToInt64(number);
        case wire::Type::Double: return number;
        case wire::Type::Float: return static_cast<float>(number);
        default: return std::monostate{};
    }
}

JSCValue* ToJs(JSCContext* context, const wire::Value& value) {
    // Every numeric type becomes a JavaScript number, which is a double, so an Int64 beyond 2^53
    // can round: 9007199254740993 arrives as 9007199254740992.
    return std::visit(
        [context](const auto& v) -> JSCValue* {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return jsc_value_new_undefined(context);
            else if constexpr (std::is_same_v<T, std::string>) {
                const BytesRef bytes(g_bytes_new(v.data(), v.size()));
                return jsc_value_new_string_from_bytes(context, bytes.get());
            } else if constexpr (std::is_same_v<T, bool>) return jsc_value_new_boolean(context, v);
            else return jsc_value_new_number(context, static_cast<double>(v));
        },
        value);
}

}  // namespace

ScriptBindings::ScriptBindings(InitData data) : _data(std::move(data)) {
    for (const auto& object : _data.objects)
        for (const auto& method : object.methods) _bindings.push_back(Binding{this, object.name, method});
}

void ScriptBindings::DefineObjects(JSCContext* context) {
    // Runs on across objects without a reset, matching the order in which the constructor filled
    // the deque. With objects of two and three methods, the second object takes entries 2 to 4.
    auto binding = _bindings.begin();
    for (const auto& object : _data.objects) {
        const ObjectRef<JSCValue> instance(jsc_value_new_object(context, nullptr, nullptr));
        for (std::size_t i = 0; i < object.methods.size(); ++i, ++binding) {
            const ObjectRef<JSCValue> function(jsc_value_new_function_variadic(
                context, binding->method.name.c_str(), G_CALLBACK(&ScriptBindings::Invoke), &*binding, nullptr, JSC_TYPE_VALUE));
            jsc_value_object_set_property(instance.get(), binding->method.name.c_str(), function.get());
        }
        jsc_context_set_value(context, object.name.c_str(), instance.get());
    }
}

JSCValue* ScriptBindings::Invoke(GPtrArray* arguments, Binding* binding) {
    JSCContext* context = jsc_context_get_current();
    std::string failure;
    // Nothing may unwind into JavaScriptCore: every failure becomes the script's exception.
    try {
        wire::Request request{binding->object, binding->method.name, {}};
        const auto& types = binding->method.arguments;
        for (std::size_t i = 0; i < types.size(); ++i) {
            // The declared types set the count: a missing argument is passed on as null, and
            // surplus ones are ignored.
            JSCValue* value = arguments && i < arguments->len ? static_cast<JSCValue*>(arguments->pdata[i]) : nullptr;
            request.arguments.push_back(Convert(value, types[i]));
            // A conversion can run page script (toString, valueOf) that throws: that exception stands.
            if (jsc_context_get_exception(context)) return jsc_value_new_undefined(context);
        }
        wire::Reply reply = binding->owner->Call(request);
        if (reply.ok) return ToJs(context, reply.value);
        failure = std::move(reply.failure);
    } catch (const std::exception& error) {
        failure = std::string("the native call failed: ") + error.what();
    } catch (...) {
        failure = "the native call failed";
    }
    // Reached only on failure. The script sees the exception, not the undefined returned after it.
    jsc_context_throw(context, failure.c_str());
    return jsc_value_new_undefined(context);
}

wire::Reply ScriptBindings::Call(const wire::Request& request) {
    try {
        if (!_client) _client.emplace(_data.socketPath, _data.secret);
        return _client->Call(request);
    } catch (...) {
        // After an exception the stream may stand in the middle of a frame, so the connection is
        // not reused. The request is not sent again, since the UI process may already have run it.
        // A failure reply doesn't throw and keeps the connection.
        _client.reset();
        throw;
    }
}

}  // namespace platform::webext

#pragma once
// The methods of one native class as script sees them, built from its member functions: the
// argument and result types come from the C++ signature, so a description cannot disagree with
// the method it calls.
//
//   ScriptMethodTable<JSWebInterface> table;
//   table.Add("getDeviceID", &JSWebInterface::getDeviceID);
//   table.Invoke(object, "getDeviceID", {});
//
// Text parameters take std::optional<std::string> (the text as converted, "null" included);
// a text result of none reaches script as "".

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Error.h"
#include "platform/web/IScriptObject.h"

namespace platform {

namespace detail {

template <typename T>
struct ScriptTypeOf;
template <> struct ScriptTypeOf<void> { static constexpr ScriptType value = ScriptType::Void; };
template <> struct ScriptTypeOf<std::string> { static constexpr ScriptType value = ScriptType::Text; };
template <> struct ScriptTypeOf<std::optional<std::string>> { static constexpr ScriptType value = ScriptType::Text; };
template <> struct ScriptTypeOf<bool> { static constexpr ScriptType value = ScriptType::Bool; };
template <> struct ScriptTypeOf<std::int32_t> { static constexpr ScriptType value = ScriptType::Int32; };
template <> struct ScriptTypeOf<std::uint32_t> { static constexpr ScriptType value = ScriptType::UInt32; };
template <> struct ScriptTypeOf<std::int64_t> { static constexpr ScriptType value = ScriptType::Int64; };
template <> struct ScriptTypeOf<double> { static constexpr ScriptType value = ScriptType::Double; };
template <> struct ScriptTypeOf<float> { static constexpr ScriptType value = ScriptType::Float; };

template <typename T>
using Plain = std::remove_cvref_t<T>;

// The argument as the parameter type; a value of another type is refused.
template <typename T>
Plain<T> FromScript(const ScriptValue& value, std::string_view method, std::size_t index) {
    using P = Plain<T>;
    using Held = std::conditional_t<std::is_same_v<P, std::optional<std::string>>, std::string, P>;
    if (const auto* held = std::get_if<Held>(&value)) return P(*held);
    throw std::invalid_argument(std::string(method) + ": argument " + std::to_string(index + 1) + " is " +
                                std::string(ToString(TypeOf(value))) + ", not " +
                                std::string(ToString(ScriptTypeOf<P>::value)));
}

template <typename R>
ScriptValue ToScript(R&& result) {
    using P = Plain<R>;
    if constexpr (std::is_same_v<P, std::optional<std::string>>)
        return ScriptValue(std::in_place_type<std::string>, result.value_or(std::string()));
    else
        return ScriptValue(std::in_place_type<P>, std::forward<R>(result));
}

}  // namespace detail

template <typename Object>
class ScriptMethodTable {
public:
    template <typename R, typename... A>
    ScriptMethodTable& Add(std::string name, R (Object::*method)(A...)) {
        _description.methods.push_back(
            {name, {detail::ScriptTypeOf<detail::Plain<A>>::value...}, detail::ScriptTypeOf<detail::Plain<R>>::value});
        _calls.push_back([method, name](Object& object, const std::vector<ScriptValue>& arguments) {
            if (arguments.size() != sizeof...(A))
                throw std::invalid_argument(name + ": " + std::to_string(arguments.size()) + " arguments, expected " +
                                            std::to_string(sizeof...(A)));
            return Call(object, method, name, arguments, std::index_sequence_for<A...>{});
        });
        return *this;
    }

    const ScriptObjectDescription& Description() const noexcept { return _description; }

    ScriptValue Invoke(Object& object, std::string_view name, const std::vector<ScriptValue>& arguments) const {
        for (std::size_t i = 0; i < _description.methods.size(); ++i)
            if (_description.methods[i].name == name) return _calls[i](object, arguments);
        throw Error(ErrorKind::NotFound, "No script method \"" + std::string(name) + "\"");
    }

private:
    using CallFn = std::function<ScriptValue(Object&, const std::vector<ScriptValue>&)>;

    template <typename R, typename... A, std::size_t... I>
    static ScriptValue Call(Object& object, R (Object::*method)(A...), const std::string& name,
                            const std::vector<ScriptValue>& arguments, std::index_sequence<I...>) {
        // Converted first, all of them, so a refused argument calls nothing.
        std::tuple<detail::Plain<A>...> converted{detail::FromScript<A>(arguments[I], name, I)...};
        if constexpr (std::is_void_v<R>) {
            (object.*method)(std::move(std::get<I>(converted))...);
            return ScriptValue();
        } else {
            return detail::ToScript((object.*method)(std::move(std::get<I>(converted))...));
        }
    }

    ScriptObjectDescription _description;
    std::vector<CallFn> _calls;
};

}  // namespace platform

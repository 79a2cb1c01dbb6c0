#pragma once
// The values that cross between script and a native script object, by declared type. The web
// view layer converts each script argument to the type its method declares (text by the
// script's string conversion, so null and an absent argument arrive as "null"; numbers and
// bool as the script converts them) before the call, and the result back after it.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class ScriptType { Void, Text, Bool, Int32, UInt32, Int64, Double, Float };

// Void is the result of a method that answers nothing (undefined in script).
using ScriptValue = std::variant<std::monostate, std::string, bool, std::int32_t, std::uint32_t, std::int64_t,
                                 double, float>;

ScriptType TypeOf(const ScriptValue& value) noexcept;
std::string_view ToString(ScriptType type) noexcept;

}  // namespace platform

#include "platform/web/ScriptArgument.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace platform {

namespace {

// An integral double in [0, 2^64) as an integer; 2^63 and above do not convert directly.
std::uint64_t NonNegativeToUint64(double magnitude) noexcept {
    const double half = std::ldexp(1.0, 63);
    return magnitude >= half ? static_cast<std::uint64_t>(magnitude - half) + (std::uint64_t{1} << 63)
                             : static_cast<std::uint64_t>(magnitude);
}

// The number truncated toward zero and reduced modulo 2^bits into [0, 2^bits); 0 for NaN and
// the infinities. fmod is exact, so no step rounds.
std::uint64_t Modulo(double number, int bits) noexcept {
    if (!std::isfinite(number)) return 0;
    const double reduced = std::fmod(std::trunc(number), std::ldexp(1.0, bits));
    const std::uint64_t magnitude = NonNegativeToUint64(std::fabs(reduced));
    std::uint64_t wrapped = reduced < 0 ? std::uint64_t{0} - magnitude : magnitude;
    if (bits < 64) wrapped &= (std::uint64_t{1} << bits) - 1;
    return wrapped;
}

// Math.fround: the nearest float; beyond the largest float's rounding range, an infinity.
float ToFloat(double number) noexcept {
    if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) {
        const double overflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        const float magnitude = std::fabs(number) >= overflow ? std::numeric_limits<float>::infinity()
                                                              : std::numeric_limits<float>::max();
        return std::copysign(magnitude, static_cast<float>(number > 0 ? 1 : -1));
    }
    return static_cast<float>(number);
}

}  // namespace

std::int32_t ToInt32(double number) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(Modulo(number, 32)));
}

std::uint32_t ToUint32(double number) noexcept { return static_cast<std::uint32_t>(Modulo(number, 32)); }

std::int64_t ToInt64(double number) noexcept { return static_cast<std::int64_t>(Modulo(number, 64)); }

ScriptValue ConvertArgument(const ScriptArgument& argument, ScriptType type) {
    switch (type) {
        case ScriptType::Text: return argument.text;
        case ScriptType::Bool: return argument.boolean;
        case ScriptType::Int32: return ToInt32(argument.number);
        case ScriptType::UInt32: return ToUint32(argument.number);
        case ScriptType::Int64: return ToInt64(argument.number);
        case ScriptType::Double: return argument.number;
        case ScriptType::Float: return ToFloat(argument.number);
        case ScriptType::Void: break;
    }
    throw std::invalid_argument("A parameter cannot be of type " + std::string(ToString(type)));
}

std::vector<ScriptValue> ConvertArguments(const ScriptMethod& method, const std::vector<ScriptArgument>& arguments) {
    std::vector<ScriptValue> values;
    values.reserve(method.parameters.size());
    for (std::size_t i = 0; i < method.parameters.size(); ++i)
        values.push_back(ConvertArgument(i < arguments.size() ? arguments[i] : ScriptArgument::Absent(),
                                         method.parameters[i]));
    return values;
}

}  // namespace platform

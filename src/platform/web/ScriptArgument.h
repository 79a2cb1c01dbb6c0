#pragma once
// Script arguments turned into the types a method declares. The web process reads each argument
// with the script engine's own conversions (String(v), Number(v), Boolean(v)) and sends those;
// the declared type then picks one of them:
//
//   Text   String(v): a script null arrives as "null"; an absent argument counts as "null"
//   Bool   Boolean(v)
//   Int32  ToInt32(Number(v)), UInt32 ToUint32(Number(v)): truncated, wrapped modulo 2^32,
//          NaN and the infinities give 0
//   Int64  the same at 64 bits
//   Double Number(v); Float Number(v) rounded to the nearest float
//
// Arguments beyond the declared parameters are ignored, as script functions ignore them.

#include <limits>
#include <string>
#include <vector>

#include "platform/web/IScriptObject.h"
#include "platform/web/ScriptValue.h"

namespace platform {

struct ScriptArgument {
    std::string text;                                       // String(v)
    double number = std::numeric_limits<double>::quiet_NaN();  // Number(v)
    bool boolean = false;                                    // Boolean(v)

    // What an argument the caller left out reads as.
    static ScriptArgument Absent() { return {"null", std::numeric_limits<double>::quiet_NaN(), false}; }
};

ScriptValue ConvertArgument(const ScriptArgument& argument, ScriptType type);
// One value per declared parameter, absent ones filled as Absent() gives.
std::vector<ScriptValue> ConvertArguments(const ScriptMethod& method, const std::vector<ScriptArgument>& arguments);

// The script's integer conversions of a number.
std::int32_t ToInt32(double number) noexcept;
std::uint32_t ToUint32(double number) noexcept;
std::int64_t ToInt64(double number) noexcept;

}  // namespace platform

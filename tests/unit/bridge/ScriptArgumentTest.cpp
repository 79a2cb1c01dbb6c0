// Script arguments by declared type, as the script engine converts them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/web/ScriptArgument.h"

namespace tests {
namespace {

using platform::ScriptArgument;
using platform::ScriptType;
using platform::ScriptValue;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Integers are made by dropping the fraction and then wrapping modulo 2^32 or 2^64. For example
// -3.9 becomes -3, which as uint32 is 4294967296 - 3 = 4294967293.
TEST(ScriptArgument, IntegerConversionsWrapAndTruncate) {
    struct Case {
        double number;
        std::int32_t int32;
        std::uint32_t uint32;
        std::int64_t int64;
    };
    // ldexp gives exact powers of two, so the rows at the wrap points carry no rounding.
    const double two32 = std::ldexp(1.0, 32);
    const double two63 = std::ldexp(1.0, 63);
    // Large values keep only their low bits. 1e20 less 5 * 2^64 is 7766279631452241920, which is
    // below 2^63 and so stays positive as int64. 2^63 and -2^63 leave the same remainder and both
    // give INT64_MIN, while their low 32 bits are 0. NaN and the infinities have no integer value
    // and give 0.
    const Case cases[] = {
        {0, 0, 0, 0},
        {-0.0, 0, 0, 0},
        {3.9, 3, 3, 3},
        {-3.9, -3, 4294967293u, -3},
        {-1, -1, 4294967295u, -1},
        {2147483648.0, INT32_MIN, 2147483648u, 2147483648},
        {two32 + 5, 5, 5, 4294967301},
        {-two32 - 5, -5, 4294967291u, -4294967301},
        {9007199254740993.0, 0, 0, 9007199254740992},  // the double is 2^53
        {two63, 0, 0, INT64_MIN},
        {-two63, 0, 0, INT64_MIN},
        {1e20, 1661992960, 1661992960u, 7766279631452241920},
        {NaN, 0, 0, 0},
        {Inf, 0, 0, 0},
        {-Inf, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ToInt32(c.number), c.int32) << c.number;
        EXPECT_EQ(platform::ToUint32(c.number), c.uint32) << c.number;
        EXPECT_EQ(platform::ToInt64(c.number), c.int64) << c.number;
    }
}

// A script argument carries three readings of one value, in the order text, number, truth. The
// declared type decides which reading is used; the text is not parsed again.
TEST(ScriptArgument, EachDeclaredTypeTakesItsConversion) {
    // As the web process would read the script values null, "12.7", true, 1e40 and an object.
    const ScriptArgument null{"null", 0, false};
    const ScriptArgument text{"12.7", 12.7, true};
    const ScriptArgument yes{"true", 1, true};
    // 1e40 is beyond the float range and becomes infinity. As a double it is a multiple of 2^64,
    // so wrapping to int64 leaves 0.
    const ScriptArgument huge{"1e+40", 1e40, true};
    // An object has no number, hence NaN, yet counts as true. That is why it gives 0 as int64 but
    // true as bool.
    const ScriptArgument object{"[object Object]", NaN, true};
    struct Case {
        const char* label;
        ScriptArgument argument;
        ScriptType type;
        ScriptValue expected;
    };
    // An absent argument matches null as text and as bool, but as a floating number it is NaN,
    // where null carries 0.
    const Case cases[] = {
        {"null as text", null, ScriptType::Text, std::string("null")},
        {"null as bool", null, ScriptType::Bool, false},
        {"null as int32", null, ScriptType::Int32, std::int32_t{0}},
        {"text as int32", text, ScriptType::Int32, std::int32_t{12}},
        {"text as double", text, ScriptType::Double, 12.7},
        {"text as float", text, ScriptType::Float, 12.7f},
        {"true as uint32", yes, ScriptType::UInt32, std::uint32_t{1}},
        {"true as text", yes, ScriptType::Text, std::string("true")},
        {"huge as float", huge, ScriptType::Float, std::numeric_limits<float>::infinity()},
        {"huge as int64", huge, ScriptType::Int64, std::int64_t{0}},
        {"object as text", object, ScriptType::Text, std::string("[object Object]")},
        {"object as int64", object, ScriptType::Int64, std::int64_t{0}},
        {"object as bool", object, ScriptType::Bool, true},
        {"absent as text", ScriptArgument::Absent(), ScriptType::Text, std::string("null")},
        {"absent as bool", ScriptArgument::Absent(), ScriptType::Bool, false},
        {"absent as float", ScriptArgument::Absent(), ScriptType::Float, std::nanf("")},
    };
    for (const auto& c : cases) {
        const ScriptValue value = platform::ConvertArgument(c.argument, c.type);
        // The value must hold the alternative of the declared type, not merely an equal number.
        EXPECT_EQ(platform::TypeOf(value), c.type) << c.label;
        // NaN is not equal to itself, so a NaN result is compared by asking whether the expected
        // value is NaN too.
        if (const auto* f = std::get_if<float>(&value); f && std::isnan(*f))
            EXPECT_TRUE(std::isnan(std::get<float>(c.expected))) << c.label;
        else
            EXPECT_EQ(value, c.expected) << c.label;
    }
    // Void describes a result only; no argument can be converted to it.
    EXPECT_THROW(platform::ConvertArgument(null, ScriptType::Void), std::invalid_argument);
}

TEST(ScriptArgument, MissingArgumentsCountAsNullAndExtraOnesAreIgnored) {
    const platform::ScriptMethod method{"openFileSelector", {ScriptType::Text, ScriptType::Int32}, ScriptType::Void};
    EXPECT_EQ(platform::ConvertArguments(method, {}),
              (std::vector<ScriptValue>{std::string("null"), std::int32_t{0}}));
    const ScriptArgument title{"Pick", NaN, true};
    const ScriptArgument one{"1", 1, true};
    // The result has the length of the parameter list, so the third argument is dropped. The NaN
    // of the title does no harm, because a Text parameter reads only the text.
    EXPECT_EQ(platform::ConvertArguments(method, {title, one, one}),
              (std::vector<ScriptValue>{std::string("Pick"), std::int32_t{1}}));
}

}  // namespace
}  // namespace tests

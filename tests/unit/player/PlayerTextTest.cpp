/*
 * Checks how a track number is read from the script's text and how control characters are taken
 * out of a string.
 */
#include "player/PlayerText.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <stdexcept>

namespace {

using TessaryIPTV::JS::PlayerText;

TEST(PlayerText, ParsesTrackNumbersAsTheScriptWritesThem) {
    struct Case {
        const char* input;
        std::optional<int> expected;  // none: refused
    };
    // Outer spaces, one sign and leading zeros are accepted, and "0042" is decimal 42, not octal.
    // One past the largest value, 2147483648, is refused and does not wrap to a negative number.
    const Case cases[] = {
        {"2", 2},           {" 2 ", 2},       {"+7", 7},           {"-1", -1},         {"0042", 42},
        {"2147483647", std::numeric_limits<int>::max()},           {"-2147483648", std::numeric_limits<int>::min()},
        {"2147483648", std::nullopt},        {"", std::nullopt},  {" ", std::nullopt}, {"abc", std::nullopt},
        {"2.0", std::nullopt},               {"1e3", std::nullopt}, {"+-1", std::nullopt}, {"- 1", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.expected)
            EXPECT_EQ(PlayerText::ParseInt32(c.input), *c.expected) << c.input;
        else
            EXPECT_ANY_THROW(PlayerText::ParseInt32(c.input)) << c.input;
    }
}

TEST(PlayerText, ControlAndCaseRules) {
    // The characters are removed with nothing in their place, so the two lines become one. DEL
    // (7F) counts as a control character too.
    EXPECT_EQ(PlayerText::RemoveControlCharacters("Agent/1.0\r\nX-Injected: 1\x7f\t"), "Agent/1.0X-Injected: 1");
}

}  // namespace

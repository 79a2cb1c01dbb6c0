#include <string>

#include <gtest/gtest.h>

#include "platform/core/Utf8.h"

namespace {

constexpr const char* R = "\xEF\xBF\xBD";  // U+FFFD

struct Case { std::string input; bool valid; std::string sanitized; };

const Case Cases[] = {
    {"", true, ""},
    {"plain ASCII", true, "plain ASCII"},
    {std::string("a\0b", 3), true, std::string("a\0b", 3)},
    {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},  // é € 😀
    {"\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},                                          // U+10FFFF
    {"\xEF\xBF\xBF", true, "\xEF\xBF\xBF"},                                                  // U+FFFF
    {"\xC3", false, R},                                    // truncated at the end
    {"\xC3(", false, std::string(R) + "("},                // truncated before ASCII
    {"\x80", false, R},                                    // lone continuation
    {"\xC0\xAF", false, std::string(R) + R},               // overlong '/'
    {"\xC1\xBF", false, std::string(R) + R},
    {"\xE0\x80\xAF", false, std::string(R) + R + R},       // overlong three-byte
    {"\xF0\x80\x80\xAF", false, std::string(R) + R + R + R},
    {"\xED\xA0\x80", false, std::string(R) + R + R},       // surrogate U+D800
    {"\xED\xBF\xBF", false, std::string(R) + R + R},       // surrogate U+DFFF
    {"\xF4\x90\x80\x80", false, std::string(R) + R + R + R},  // above U+10FFFF
    {"\xF5\x80\x80\x80", false, std::string(R) + R + R + R},
    {"\xFF\xFE", false, std::string(R) + R},
    {"\xE2\x82", false, R},                                // maximal subpart: one replacement
    {"\xF0\x9F\x98", false, R},
    {"\xF0\x9F\x98" "A\xE2\x82\xAC", false, std::string(R) + "A\xE2\x82\xAC"},
    {"\xE2\x82\xC3\xA9", false, std::string(R) + "\xC3\xA9"},
};

TEST(Utf8, ValidityAndSanitizing) {
    for (const auto& c : Cases) {
        EXPECT_EQ(platform::IsValidUtf8(c.input), c.valid) << testing::PrintToString(c.input);
        EXPECT_EQ(platform::Utf8Sanitize(c.input), c.sanitized) << testing::PrintToString(c.input);
        EXPECT_TRUE(platform::IsValidUtf8(platform::Utf8Sanitize(c.input)));
    }
}

}  // namespace

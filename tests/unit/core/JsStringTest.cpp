#include <string>

#include <gtest/gtest.h>

#include "platform/core/JsString.h"

namespace {

struct Case { std::string input; std::string escaped; };

// Control characters other than CR and LF are written as \u00xx with lower-case hex digits.
const Case Cases[] = {
    {"", ""},
    {"plain text 123", "plain text 123"},
    {"'); alert(1); ('", "\\'); alert(1); (\\'"},
    {"\"); alert(1); (\"", "\\\"); alert(1); (\\\""},
    {"\\'", "\\\\\\'"},
    {"C:\\path\\file", "C:\\\\path\\\\file"},
    {"</script><script>alert(1)</script>", "</script><script>alert(1)</script>"},
    {"a\r\nb", "a\\r\\nb"},
    {"a\tb\x0b\x0c\x1b\x1f", "a\\u0009b\\u000b\\u000c\\u001b\\u001f"},
    {std::string("nul\0end", 7), "nul\\u0000end"},
    {"\x7F", "\x7F"},
    {"line\xE2\x80\xA8para\xE2\x80\xA9", "line\\u2028para\\u2029"},
    {"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80"},
    {"\xC3", "\xEF\xBF\xBD"},
    {"\xC3'", "\xEF\xBF\xBD\\'"},  // the quote after a stray lead byte is still escaped
    {"\xE2\x80", "\xEF\xBF\xBD"},  // a truncated U+2028 is not a separator
    {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    {"\xC0\xA7", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong quote stays harmless
};

TEST(JsEscape, HostileTexts) {
    for (const auto& c : Cases) EXPECT_EQ(platform::JsEscape(c.input), c.escaped) << testing::PrintToString(c.input);
}

}  // namespace

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/AsciiText.h"
#include "services/common/BlankText.h"

using TessaryIPTV::JS::Common::IsBlank;
using TessaryIPTV::JS::Common::TrimWhiteSpace;

TEST(BlankText, TrimsAsciiAndUnicodeWhiteSpaceOnly) {
    struct Case {
        const char* input;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", ""},
        {" \t\r\n\v\f", ""},
        {"  a b \n", "a b"},
        {"\xC2\xA0http://x\xE3\x80\x80", "http://x"},            // no-break space, ideographic space
        {"\xE2\x80\xA8\xE2\x80\x8A" "a" "\xC2\x85", "a"},           // line separator, hair space, NEL
        {"\xE2\x80\x8B" "a", "\xE2\x80\x8B" "a"},                   // zero-width space is no white space
        {"a\xC2", "a\xC2"},                                          // a cut sequence stays
        {"\x1F" "a", "\x1F" "a"},                                    // other controls stay
        {"\xC2\xA0\xC2\xA0", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimWhiteSpace(c.input), c.trimmed) << c.input;
}

TEST(BlankText, NoneAndWhiteSpaceAreBlank) {
    EXPECT_TRUE(IsBlank(std::nullopt));
    EXPECT_TRUE(IsBlank(std::string()));
    EXPECT_TRUE(IsBlank(std::string(" \xC2\xA0\t")));
    EXPECT_FALSE(IsBlank(std::string("null")));
    EXPECT_FALSE(IsBlank(std::string(" x ")));
}

TEST(AsciiText, LowersAsciiOnly) {
    EXPECT_EQ(platform::ToLowerAscii("HTTP://\xC3\x9C"), "http://\xC3\x9C");
    EXPECT_EQ(platform::ToLowerAscii(".TessaryBAK"), ".tessarybak");
}

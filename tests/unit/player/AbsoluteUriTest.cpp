/*
 * Turns addresses into their normal absolute form and checks the result against tables of input
 * and expected text. The first test goes through FromReference, which either returns the normal
 * form or throws std::invalid_argument. The second calls RemoveDotSegments directly on bare paths,
 * with or without a leading slash. A failing row prints its input.
 */
#include "player/AbsoluteUri.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

namespace {

using TessaryIPTV::JS::AbsoluteUri;

TEST(AbsoluteUri, WritesTheNormalForm) {
    struct Case {
        const char* input;
        std::optional<std::string> expected;  // none: the text has no absolute form
    };
    // An escape that is already valid stays as written, while a percent sign without two hex
    // digits after it becomes %25: "%41%zz%" gives "%41%25zz%25". Scheme and host are lowered,
    // user info keeps its case, and a port stays even where it is the scheme's default.
    const Case cases[] = {
        {"HTTP://Example.COM:8080/a b/\xC3\xBC?q=1 2", "http://example.com:8080/a%20b/%C3%BC?q=1%202"},
        {"http://example.com/%41%zz%", "http://example.com/%41%25zz%25"},
        {"http://example.com/a/./b/../c", "http://example.com/a/c"},
        {"http://example.com/../../x", "http://example.com/x"},
        {"http://example.com/a/..", "http://example.com/"},
        {"http://Example.com", "http://example.com/"},
        {"http://example.com?x", "http://example.com/?x"},
        {"  http://example.com/x  ", "http://example.com/x"},
        {"http://example.com/\"<>\\^`{|}", "http://example.com/%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"http://example.com/p?a=<b>#frag ment", "http://example.com/p?a=%3Cb%3E#frag%20ment"},
        {"http://User:Pw@Example.com/", "http://User:Pw@example.com/"},
        {"https://[::1]:443/x", "https://[::1]:443/x"},
        {"http://127.0.0.1:8080/clip.ts", "http://127.0.0.1:8080/clip.ts"},
        {"http:relative/../path", "http:/path"},
        {"://x", std::nullopt},
        {"://", std::nullopt},
        {"httpclip.ts", std::nullopt},
        {"http//example.com/x", std::nullopt},
        {"http://", std::nullopt},
        {"http://example.com:80a/", std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.expected) {
            EXPECT_EQ(AbsoluteUri::FromReference(c.input), *c.expected) << c.input;
        } else {
            EXPECT_THROW(AbsoluteUri::FromReference(c.input), std::invalid_argument) << c.input;
        }
    }
}

TEST(AbsoluteUri, RemovesDotSegmentsAsTheStandardDoes) {
    struct Case {
        const char* input;
        const char* expected;
    };
    // In the first row "." drops out and the two ".." take away c and b, leaving "/a/g". A ".." at
    // the end leaves the slash of the parent, and ".b" is an ordinary name.
    const Case cases[] = {
        {"/a/b/c/./../../g", "/a/g"}, {"mid/content=5/../6", "mid/6"}, {"/./", "/"},   {"/.", "/"},
        {"/a/b/..", "/a/"},           {"/a/b/../", "/a/"},            {"/a/.b/", "/a/.b/"}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(AbsoluteUri::RemoveDotSegments(c.input), c.expected) << c.input;
}

}  // namespace

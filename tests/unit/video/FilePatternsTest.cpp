// The picker's patterns match an extension in any case, and only that extension.

#include <gtest/gtest.h>
#include <fnmatch.h>

#include "platform/linux/ui/picker/FilePatterns.h"

using platform::linux_backend::CaseInsensitivePattern;

// Each letter becomes a bracket pair of both cases and digits stay bare. The leading dot is
// optional in the input. A star inside the extension is put in brackets so that it matches only a
// literal star, and an empty extension gives an empty pattern, not "*.".
TEST(FilePatterns, PatternsAreBuiltPerLetter) {
    struct Case {
        const char* extension;
        const char* expected;
    } const cases[] = {
        {".m3u", "*.[mM]3[uU]"},
        {".M3U8", "*.[mM]3[uU]8"},
        {"mkv", "*.[mM][kK][vV]"},
        {".a*b", "*.[aA][*][bB]"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CaseInsensitivePattern(c.extension), c.expected) << c.extension;
}

TEST(FilePatterns, PatternsMatchWithoutRegardToCase) {
    struct Case {
        const char* extension;
        const char* name;
        bool matches;
    } const cases[] = {
        {".m3u", "list.m3u", true},
        {".m3u", "LIST.M3U", true},
        {".m3u", "List.M3u", true},
        {".m3u", "list.m3u8", false},
        {".m3u8", "list.M3U8", true},
        {".m3u8", "list.m3u", false},
        {".mp4", "film.mp4.part", false},
        {".mp4", "mp4", false},
        {".a*b", "x.A*B", true},
        {".a*b", "x.aXb", false},
        {".ts", "Tom's show.TS", true},
    };
    for (const auto& c : cases) {
        const std::string pattern = CaseInsensitivePattern(c.extension);
        // fnmatch returns 0 on a match and has to cover the whole name, so *.[mM]3[uU] rejects
        // list.m3u8 because of the trailing 8.
        EXPECT_EQ(fnmatch(pattern.c_str(), c.name, 0) == 0, c.matches) << c.extension << " on " << c.name;
    }
}

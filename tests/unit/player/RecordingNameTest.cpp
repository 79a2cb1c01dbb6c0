#include "player/RecordingName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using TessaryIPTV::JS::RecordingName;

TEST(RecordingName, IdsKeepOnlyWhatAFileNameAndTheOutputChainCarry) {
    struct Case {
        std::string id;
        std::string expected;
    };
    const Case cases[] = {
        {"news-1", "news-1"},
        {"Match_2027.final", "Match_2027.final"},
        {"", ""},
        // Chain syntax: quotes, braces, commas and '=' go, so no second destination can be named.
        {"x\"},dst=std{access=file,mux=ts,dst=\"/tmp/evil.ts\"}", "xdststdaccessfilemuxtsdsttmpevil.ts"},
        {"x'},dst=display{", "xdstdisplay"},
        // Path syntax: no folder part and no leading dot survive.
        {"../../outside/evil", "outsideevil"},
        {"/etc/passwd", "etcpasswd"},
        {"a\\..\\b", "a..b"},
        {".hidden", "hidden"},
        {"...", ""},
        {"a/./b", "a.b"},
        // Beyond ASCII letters and digits nothing is kept, control characters included.
        {"Spiel \xC3\xBC" "ber Kopf", "SpielberKopf"},
        {"tab\there\nnext\r", "tabherenext"},
        {std::string("nul\0byte", 8), "nulbyte"},
        {"$(touch x);`y`|z&", "touchxyz"},
        {"50% #1 ~me", "501me"},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordingName::SafeId(c.id), c.expected) << c.id;
}

TEST(RecordingName, NamesAreLocalTimeDashIdDotTs) {
    const platform::DateTime time(2027, 3, 4, 5, 6, 7, 89, platform::DateTimeKind::Local);
    struct Case {
        std::optional<std::string> id;
        std::string expected;
    };
    const Case cases[] = {
        {"news-1", "04032027050607089-news-1.ts"},
        {std::nullopt, "04032027050607089-.ts"},
        {"", "04032027050607089-.ts"},
        {"{}", "04032027050607089-.ts"},
        {"23:59", "04032027050607089-2359.ts"},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordingName::FileName(time, c.id), c.expected) << c.id.value_or("<none>");

    const platform::DateTime lateInTheDay(1999, 12, 31, 23, 59, 59, 999, platform::DateTimeKind::Local);
    EXPECT_EQ(RecordingName::FileName(lateInTheDay, "x"), "31121999235959999-x.ts");
}

// The mover copies under the name plus ".temp" and may add " (N)": a name near the limit could
// never move. The id is cut so that the longest such name still fits.
TEST(RecordingName, LongIdsAreCutSoTheMoversNamesFit) {
    const platform::DateTime time(2027, 1, 1, 0, 0, 0, 0, platform::DateTimeKind::Local);
    struct Case {
        std::string id;
        std::size_t idKept;
    };
    const Case cases[] = {
        {std::string(300, 'a'), RecordingName::MaxIdLength},
        {std::string(RecordingName::MaxIdLength + 1, 'b'), RecordingName::MaxIdLength},
        {std::string(RecordingName::MaxIdLength, 'c'), RecordingName::MaxIdLength},
        {std::string(10, 'd'), 10},
        // Dropped characters do not count against the room.
        {std::string(500, '/') + std::string(200, 'e'), 200},
    };
    for (const auto& c : cases) {
        const std::string name = RecordingName::FileName(time, c.id);
        EXPECT_EQ(RecordingName::SafeId(c.id).size(), c.idKept);
        EXPECT_LE(name.size() + std::string(" (99).temp").size(), 255u) << name;
    }
    EXPECT_EQ(RecordingName::FileName(time, std::string(300, 'a')).size() + std::string(" (99).temp").size(), 255u);
}

TEST(RecordingName, FoldersWithChainSyntaxCannotBeCarried) {
    struct Case {
        const char* path;
        bool carried;
    };
    const Case cases[] = {
        {"/home/anna/.local/share/TessaryPlay/LocalState/Recordings", true},
        {"/media/Disk 2/Aufnahmen (alt)/Sport, Fussball=1 #a $b", true},
        {"/home/anna/Recordings \"x\"", false},
        {"/home/anna/it's", false},
        {"/home/anna/{a}", false},
        {"/home/anna/a}", false},
        {"/home/anna/a\\b", false},
        {"/home/anna/a\nb", false},
        {"/home/anna/a\tb", false},
        {"/home/anna/a\x7F", false},
        {"", true},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordingName::ChainCarries(c.path), c.carried) << c.path;
}

}  // namespace

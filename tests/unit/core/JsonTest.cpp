/*
 * Pins down the exact text that WriteIndented and WriteCompact produce for a Json value. The
 * indented form uses CR LF and two blanks a level, the compact form no white space between tokens,
 * and both share the same rules for strings. Comparisons are byte for byte, so a change in member
 * order, line ends or escapes fails here.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/json/Json.h"

namespace {

using platform::Json;
using platform::WriteCompact;
using platform::WriteIndented;

// Removes real line breaks only. A line break inside a JSON string is written as a backslash and a
// letter, so it is left alone.
std::string WithoutLineBreaks(std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

TEST(JsonWriter, IndentedListOfObjectsUsesCrLfAndTwoSpaces) {
    Json list = Json::array();
    // Members are expected in the order given here: "createdAt" stays last, where sorting by name
    // would put it first. The second object has fewer members, and nothing is written for those it
    // lacks.
    list.push_back({{"name", "a.tessaryBAK"}, {"path", "/data/Backups/a.tessaryBAK"},
                    {"size", std::uint64_t{12}}, {"createdAt", std::int64_t{1622851200000}}});
    list.push_back({{"path", "/data/Recordings/r.ts"}, {"size", std::uint64_t{0}}});
    EXPECT_EQ(WriteIndented(list),
              "[\r\n"
              "  {\r\n"
              "    \"name\": \"a.tessaryBAK\",\r\n"
              "    \"path\": \"/data/Backups/a.tessaryBAK\",\r\n"
              "    \"size\": 12,\r\n"
              "    \"createdAt\": 1622851200000\r\n"
              "  },\r\n"
              "  {\r\n"
              "    \"path\": \"/data/Recordings/r.ts\",\r\n"
              "    \"size\": 0\r\n"
              "  }\r\n"
              "]");
}

TEST(JsonWriter, IndentedTrackEntryKeepsMemberOrderAndNull) {
    Json list = Json::array();
    // A null member is written as null and not left out, so readers still find the key.
    list.push_back({{"id", "2"}, {"name", nullptr}, {"language", nullptr}, {"selected", 1}});
    EXPECT_EQ(WriteIndented(list),
              "[\r\n  {\r\n    \"id\": \"2\",\r\n    \"name\": null,\r\n    \"language\": null,\r\n"
              "    \"selected\": 1\r\n  }\r\n]");
}

TEST(JsonWriter, IndentedResultObjectFlattensToOneLine) {
    const Json result = {{"status", -1}, {"errorMessage", "it's a \\ path\r\nline"}, {"content64", nullptr}};
    // The two blanks of indentation remain after the line breaks go, which explains the gaps
    // before each key. The CR LF inside errorMessage survives as \r\n, so flattening changes no
    // value.
    EXPECT_EQ(WithoutLineBreaks(WriteIndented(result)),
              "{  \"status\": -1,  \"errorMessage\": \"it's a \\\\ path\\r\\nline\",  \"content64\": null}");
}

TEST(JsonWriter, EmptyAndNestedContainers) {
    struct Case { Json value; const char* indented; const char* compact; };
    // Empty containers stay on one line at any depth. Arrays are built with Json::array because a
    // bare brace list of pairs that start with a text would become an object.
    const Case cases[] = {
        {Json::array(), "[]", "[]"},
        {Json::object(), "{}", "{}"},
        {Json{{"a", Json::array()}, {"b", Json::object()}}, "{\r\n  \"a\": [],\r\n  \"b\": {}\r\n}",
         "{\"a\":[],\"b\":{}}"},
        {Json::array({1, Json::array({2, 3})}), "[\r\n  1,\r\n  [\r\n    2,\r\n    3\r\n  ]\r\n]", "[1,[2,3]]"},
        {Json("x"), "\"x\"", "\"x\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteIndented(c.value), c.indented) << c.compact;
        EXPECT_EQ(WriteCompact(c.value), c.compact);
    }
}

TEST(JsonWriter, StringEscaping) {
    struct Case { std::string input; const char* written; };
    const Case cases[] = {
        {"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", "\"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\""},  // as it is
        {"a\r\nb\tc", "\"a\\r\\nb\\tc\""},
        {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
        {std::string("\x01\x1F", 2), "\"\\u0001\\u001f\""},
        {"\xE2\x80\xA8", "\"\xE2\x80\xA8\""},  // U+2028 is legal JSON text
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WriteCompact(Json(c.input)), c.written) << c.input;
        EXPECT_EQ(WriteIndented(Json(c.input)), c.written) << c.input;
    }
}

TEST(JsonWriter, InvalidUtf8BecomesReplacementCharacter) {
    // The literal is split because "\xC3b" would be read as one longer hex escape. Each bad byte
    // turns into one U+FFFD, the valid b between them is kept, and writing does not throw.
    const Json value = {{"name", "a\xC3" "b\xFF"}};
    EXPECT_EQ(WriteCompact(value), "{\"name\":\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\"}");
    EXPECT_EQ(WriteIndented(value), "{\r\n  \"name\": \"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\"\r\n}");
}

TEST(JsonWriter, Numbers) {
    // The unsigned maximum exceeds what a signed 64-bit integer holds and what a double holds
    // exactly, so its digits come out right only if it is kept as unsigned.
    const Json value = Json::array({std::numeric_limits<std::uint64_t>::max(), std::numeric_limits<std::int64_t>::min(),
                                    0, 1.5, true, false, nullptr});
    EXPECT_EQ(WriteCompact(value), "[18446744073709551615,-9223372036854775808,0,1.5,true,false,null]");
}

}  // namespace

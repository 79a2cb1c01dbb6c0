// The cast-device list as the script reads it. Names and icon addresses come from the network:
// quotes, backslashes, script and broken UTF-8 in them stay inside JSON strings.

#include <gtest/gtest.h>

#include "platform/json/Json.h"
#include "player/CastDevicesJson.h"

namespace {

using TessaryIPTV::JS::CastDevicesJson;
using TessaryIPTV::JS::CastDeviceTexts;
using Text = std::optional<std::string>;

TEST(CastDevicesJson, IndentedArrayInListOrderWithTheActiveEntryMarked) {
    const std::vector<CastDeviceTexts> devices = {
        {"Living Room", "chromecast", "http://192.0.2.7:8008/setup/icon.png"},
        {"Kitchen", "chromecast", std::nullopt},
    };
    // The text is compared whole, so it fixes the key order, the indent of two spaces, the CR LF
    // breaks and the absence of a break after the last bracket. A missing icon is written as null
    // and its key stays.
    EXPECT_EQ(CastDevicesJson::Create(devices, Text("Kitchen")),
              "[\r\n"
              "  {\r\n"
              "    \"name\": \"Living Room\",\r\n"
              "    \"displayName\": \"Living Room\",\r\n"
              "    \"type\": \"chromecast\",\r\n"
              "    \"iconUrl\": \"http://192.0.2.7:8008/setup/icon.png\",\r\n"
              "    \"flags\": 0,\r\n"
              "    \"isActive\": 0\r\n"
              "  },\r\n"
              "  {\r\n"
              "    \"name\": \"Kitchen\",\r\n"
              "    \"displayName\": \"Kitchen\",\r\n"
              "    \"type\": \"chromecast\",\r\n"
              "    \"iconUrl\": null,\r\n"
              "    \"flags\": 0,\r\n"
              "    \"isActive\": 1\r\n"
              "  }\r\n"
              "]");
}

TEST(CastDevicesJson, ActiveOnlyForTheExactName) {
    const std::vector<CastDeviceTexts> devices = {{"TV", "chromecast", std::nullopt}};
    struct Case {
        Text selected;
        int isActive;
    };
    // The comparison ignores neither case nor surrounding spaces, and without a selected name no
    // entry is active.
    const Case cases[] = {{"TV", 1}, {"tv", 0}, {" TV", 0}, {"TV ", 0}, {"", 0}, {std::nullopt, 0}};
    for (const auto& c : cases) {
        const auto json = CastDevicesJson::Create(devices, c.selected);
        // Create returns an optional, so it is asserted before it is dereferenced below.
        ASSERT_TRUE(json) << c.selected.value_or("(null)");
        EXPECT_EQ(platform::Json::parse(*json)[0]["isActive"], c.isActive) << c.selected.value_or("(null)");
    }
}

TEST(CastDevicesJson, NetworkTextsStayInsideJsonStrings) {
    // Holds quotes, a backslash, a line feed and a closing script tag, each of which would break a
    // JSON string or the script around it if written raw. Parsing the result must give back the
    // same bytes.
    const std::string hostile = "\"); PlayerGateway.onEnded(1); (\"\\\n</script>";
    const std::vector<CastDeviceTexts> devices = {
        {hostile, "chromecast", "javascript:alert(\"x\")"},
        {"Bad \xC3 UTF-8", "chromecast", std::nullopt},
    };
    // The same text is also the selected name. The entry is marked active, so the match is made on
    // the plain name and not on its escaped form.
    const auto json = CastDevicesJson::Create(devices, hostile);
    ASSERT_TRUE(json);
    const auto parsed = platform::Json::parse(*json);
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0]["name"], hostile);
    EXPECT_EQ(parsed[0]["displayName"], hostile);
    EXPECT_EQ(parsed[0]["iconUrl"], "javascript:alert(\"x\")");
    EXPECT_EQ(parsed[0]["isActive"], 1);
    // The byte C3 opens a sequence of two bytes, but a space follows. That one byte is replaced by
    // the three bytes of U+FFFD, and the space and the rest of the name are kept.
    EXPECT_EQ(parsed[1]["name"], "Bad \xEF\xBF\xBD UTF-8") << "broken UTF-8 becomes U+FFFD";
    EXPECT_EQ(json->find('\n') , json->find("\r\n") + 1) << "line breaks are CR LF, the name's LF an escape";
}

TEST(CastDevicesJson, EntriesWithoutNameOrTypeAreLeftOut) {
    const std::vector<CastDeviceTexts> devices = {
        {std::nullopt, "chromecast", std::nullopt},
        {"Named", std::nullopt, std::nullopt},
        {"Kept", "chromecast", std::nullopt},
    };
    // A missing name or type drops the whole entry, while a missing icon does not: Kept has none
    // either and is still listed.
    const auto json = CastDevicesJson::Create(devices, std::nullopt);
    ASSERT_TRUE(json);
    const auto parsed = platform::Json::parse(*json);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0]["name"], "Kept");
    // An empty list is still a valid result, a bare pair of brackets without line breaks, so the
    // script can parse it like any other.
    EXPECT_EQ(CastDevicesJson::Create({}, std::nullopt), "[]");
}

}  // namespace

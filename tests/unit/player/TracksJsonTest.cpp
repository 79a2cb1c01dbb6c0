/*
 * Checks the JSON array that describes a player's tracks to the script. Number ids are written as
 * strings, and the selected track is given as text too, so marking it is a comparison of two
 * texts.
 */
#include <gtest/gtest.h>

#include "player/JSVLCMediaPlayer.h"

namespace {

using TessaryIPTV::JS::JSVLCMediaPlayer;
using TessaryIPTV::JS::TrackDescriptionList;

TEST(TracksJson, IndentedArrayWithTheSelectedEntryMarked) {
    const TrackDescriptionList tracks = {{257, "Track 1 - [English]"}, {258, std::nullopt}, {3, "Spur \xC3\xBC \"x\""}};
    // The text "258" marks the second entry although it has no name, which is written as null.
    // Language repeats the name, quotes are escaped and UTF-8 letters are written as they are.
    EXPECT_EQ(JSVLCMediaPlayer::createTracksJson(tracks, "258"),
              "[\r\n"
              "  {\r\n"
              "    \"id\": \"257\",\r\n"
              "    \"name\": \"Track 1 - [English]\",\r\n"
              "    \"language\": \"Track 1 - [English]\",\r\n"
              "    \"selected\": 0\r\n"
              "  },\r\n"
              "  {\r\n"
              "    \"id\": \"258\",\r\n"
              "    \"name\": null,\r\n"
              "    \"language\": null,\r\n"
              "    \"selected\": 1\r\n"
              "  },\r\n"
              "  {\r\n"
              "    \"id\": \"3\",\r\n"
              "    \"name\": \"Spur \xC3\xBC \\\"x\\\"\",\r\n"
              "    \"language\": \"Spur \xC3\xBC \\\"x\\\"\",\r\n"
              "    \"selected\": 0\r\n"
              "  }\r\n"
              "]");
}

TEST(TracksJson, SelectionMatchesTheIdTextExactly) {
    const TrackDescriptionList tracks = {{2, "A"}};
    // The first three would equal 2 if read as numbers, but none is the text "2", so the track
    // stays unselected.
    for (const auto* selected : {" 2", "02", "+2", ""}) {
        const auto json = JSVLCMediaPlayer::createTracksJson(tracks, std::string(selected));
        ASSERT_TRUE(json);
        EXPECT_NE(json->find("\"selected\": 0"), std::string::npos) << selected;
    }
    EXPECT_NE(JSVLCMediaPlayer::createTracksJson(tracks, std::nullopt)->find("\"selected\": 0"), std::string::npos);
}

}  // namespace

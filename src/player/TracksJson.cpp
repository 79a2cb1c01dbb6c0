/*
 * Writes track entries as JSON objects for the script, and answers with empty text where there is
 * nothing to list.
 */
#include "player/TracksJson.h"

#include "platform/json/Json.h"

namespace TessaryIPTV::JS {

namespace {

constexpr const char* kId = "id";
constexpr const char* kName = "name";
constexpr const char* kLanguage = "language";
constexpr const char* kSelected = "selected";

}  // namespace

std::optional<std::string> TracksJson::Create(const TrackDescriptionList& list,
                                              const std::optional<std::string>& selectedID) {
    try {
        platform::Json tracks = platform::Json::array();
        for (const auto& entry : list) {
            try {
                // The selection is compared as text, so a selectedID of "02" does not select track
                // 2.
                const std::string id = std::to_string(entry.id);
                platform::Json track = platform::Json::object();
                track[kId] = id;
                track[kName] = entry.name ? platform::Json(*entry.name) : platform::Json(nullptr);
                // The name also serves as the language; both are null for a track without a name.
                track[kLanguage] = track[kName];
                track[kSelected] = selectedID && *selectedID == id ? 1 : 0;
                // Added once all its keys are set, so a failure above leaves no half-filled object
                // in the array.
                tracks.push_back(std::move(track));
            } catch (...) {
                // An entry that cannot be written is left out.
            }
        }
        return platform::WriteIndented(tracks);
    } catch (...) {
        return std::nullopt;
    }
}

std::string TracksJson::Answer(const std::optional<TrackDescriptionList>& list,
                               const std::optional<std::string>& selectedID) {
    if (!list || list->empty()) return "";
    return Create(*list, selectedID).value_or("");
}

}  // namespace TessaryIPTV::JS

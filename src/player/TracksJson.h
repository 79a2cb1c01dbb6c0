#pragma once
// The track lists as the script reads them: libvlc's track descriptions, copied, written as an
// indented JSON array.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace TessaryIPTV::JS {

// One entry of libvlc's track description list, copied.
struct TrackDescription {
    std::int32_t id = 0;
    std::optional<std::string> name;
};
using TrackDescriptionList = std::vector<TrackDescription>;

class TracksJson {
public:
    // An indented JSON array, none when it cannot be written. An entry is selected when
    // selectedID equals its id text exactly; an entry that cannot be written is left out.
    static std::optional<std::string> Create(const TrackDescriptionList& list,
                                             const std::optional<std::string>& selectedID);
    // What a track getter answers: "" for no list, an empty one, or one that cannot be written.
    static std::string Answer(const std::optional<TrackDescriptionList>& list,
                              const std::optional<std::string>& selectedID);
};

}  // namespace TessaryIPTV::JS

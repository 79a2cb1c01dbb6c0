#pragma once
// The cast-device list as the script reads it: the renderers' texts, copied, written as an
// indented JSON array. Names and icon addresses come from the network, so they reach the script
// only inside this JSON.

#include <optional>
#include <string>
#include <vector>

namespace TessaryIPTV::JS {

// One renderer item's texts; none where libvlc gave none.
struct CastDeviceTexts {
    std::optional<std::string> name;
    std::optional<std::string> type;
    std::optional<std::string> iconUri;
};

class CastDevicesJson {
public:
    // An indented JSON array in list order, none when it cannot be written. An entry is active
    // when selectedName equals its name exactly; an entry without a name or a type is left out.
    static std::optional<std::string> Create(const std::vector<CastDeviceTexts>& list,
                                             const std::optional<std::string>& selectedName);
};

}  // namespace TessaryIPTV::JS

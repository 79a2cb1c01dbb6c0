#include "platform/json/Json.h"

namespace platform {

std::string WriteCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string WriteIndented(const Json& value) {
    // The writer breaks lines with LF only; a string value never holds a raw LF (it is written
    // as the escape \n), so every LF in the text is a line break.
    const std::string text = value.dump(2, ' ', false, Json::error_handler_t::replace);
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        if (c == '\n') result.push_back('\r');
        result.push_back(c);
    }
    return result;
}

}  // namespace platform

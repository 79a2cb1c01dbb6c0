/*
 * Builds a recording's file name from a time and a filtered id, and checks whole paths for
 * characters the chain cannot carry.
 */
#include "player/RecordingName.h"

namespace TessaryIPTV::JS {

namespace {

bool IsPlainNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string RecordingName::SafeId(std::string_view id) {
    std::string safe;
    for (const char c : id) {
        // MaxIdLength comes to 255 - 10 - 3 - 1 - 17 = 224, and each kept character is one ASCII
        // byte.
        if (safe.size() == MaxIdLength) break;
        // "../a.b" becomes "a.b": the leading dots and the slash are dropped, the later dot stays.
        if (IsPlainNameCharacter(c) || (c == '.' && !safe.empty())) safe.push_back(c);
    }
    return safe;
}

std::string RecordingName::FileName(const platform::DateTime& localTime, const std::optional<std::string>& id) {
    return localTime.Format(std::string(TimeFormat)) + std::string(Separator) + SafeId(id.value_or("")) +
           std::string(Extension);
}

bool RecordingName::ChainCarries(std::string_view path) {
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return false;
        switch (c) {
            case '"':
            case '\'':
            case '{':
            case '}':
            case '\\': return false;
            default: break;
        }
    }
    return true;
}

}  // namespace TessaryIPTV::JS

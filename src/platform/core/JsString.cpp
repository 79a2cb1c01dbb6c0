/*
 * Turns arbitrary bytes into the inside of a script string literal: the text is first repaired to
 * valid UTF-8, then walked byte by byte with escapes substituted. Multi-byte characters other than
 * the two line separators are copied unchanged.
 */
#include "platform/core/JsString.h"

#include "platform/core/Utf8.h"

namespace platform {

namespace {

constexpr std::string_view LineSeparator = "\xE2\x80\xA8";       // U+2028
constexpr std::string_view ParagraphSeparator = "\xE2\x80\xA9";  // U+2029

}  // namespace

std::string JsEscape(std::string_view text) {
    static constexpr char HexDigits[] = "0123456789abcdef";
    const std::string clean = Utf8Sanitize(text);
    const std::string_view view(clean);
    std::string escaped;
    escaped.reserve(clean.size() + clean.size() / 8);
    for (std::size_t i = 0; i < view.size(); ++i) {
        const char c = view[i];
        switch (c) {
            case '\\': escaped += "\\\\"; continue;
            case '\'': escaped += "\\'"; continue;
            case '"': escaped += "\\\""; continue;
            case '\r': escaped += "\\r"; continue;
            case '\n': escaped += "\\n"; continue;
            default: break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            escaped += "\\u00";
            escaped.push_back(HexDigits[byte >> 4]);
            escaped.push_back(HexDigits[byte & 0x0F]);
        } else if (view.substr(i, 3) == LineSeparator) {
            // Both end a line inside a script literal in older engines.
            escaped += "\\u2028";
            // Skips the separator's other two bytes; the loop's increment passes the first.
            i += 2;
        } else if (view.substr(i, 3) == ParagraphSeparator) {
            escaped += "\\u2029";
            i += 2;
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

}  // namespace platform

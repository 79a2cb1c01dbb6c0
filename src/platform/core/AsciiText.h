#pragma once
// ASCII-only case folding and hexadecimal digits, for the system's case-blind tests on schemes,
// hosts, extensions and adapter names and for the escapes and colours it parses; bytes beyond
// ASCII (UTF-8) stay as they are, whatever the locale.

#include <string>
#include <string_view>

namespace platform {

inline char ToLowerAscii(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
inline char ToUpperAscii(char c) noexcept { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = ToLowerAscii(c);
    return lower;
}

// The value of one hexadecimal digit; -1 for any other character.
inline int HexDigitValue(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace platform

#pragma once
// ASCII-only case folding, for the system's case-blind tests on schemes, hosts, extensions and
// adapter names; bytes beyond ASCII (UTF-8) stay as they are, whatever the locale.

#include <string>
#include <string_view>

namespace TessaryIPTV::JS::Common {

inline std::string ToLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace TessaryIPTV::JS::Common

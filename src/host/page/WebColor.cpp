/*
 * Turns web colour text into a platform::Color: ParseWebColor strips the '#' characters and cuts
 * the rest into two-character pairs, and ParsePair trims and converts a pair or throws, which
 * abandons the whole colour.
 */
#include "host/page/WebColor.h"

#include "platform/core/AsciiText.h"

#include <stdexcept>
#include <string>

namespace TessaryIPTV {

namespace {

bool IsWhite(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Gets at most two characters from ParseWebColor, so value cannot pass 255 and the final cast
// loses nothing: "fF" gives 15 * 16 + 15 = 255, while " 7" trims to one digit and gives 7.
std::uint8_t ParsePair(std::string_view pair) {
    std::size_t begin = 0, end = pair.size();
    while (begin < end && IsWhite(pair[begin])) ++begin;
    while (end > begin && IsWhite(pair[end - 1])) --end;
    if (begin == end) throw std::invalid_argument("No hexadecimal digits in \"" + std::string(pair) + "\"");
    int value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const int digit = platform::HexDigitValue(pair[i]);
        if (digit < 0) throw std::invalid_argument("Not a hexadecimal byte: \"" + std::string(pair) + "\"");
        value = value * 16 + digit;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

platform::Color ParseWebColor(std::string_view webColor) {
    std::string hex;
    for (char c : webColor)
        if (c != '#') hex.push_back(c);
    const std::string_view digits(hex);
    if (digits.size() == 6)
        return {0xFF, ParsePair(digits.substr(0, 2)), ParsePair(digits.substr(2, 2)), ParsePair(digits.substr(4, 2))};
    if (digits.size() < 8) throw std::invalid_argument("Not a web colour: \"" + std::string(webColor) + "\"");
    return {ParsePair(digits.substr(0, 2)), ParsePair(digits.substr(2, 2)), ParsePair(digits.substr(4, 2)),
            ParsePair(digits.substr(6, 2))};
}

}  // namespace TessaryIPTV

#include "services/common/BlankText.h"

#include <array>

namespace TessaryIPTV::JS::Common {

namespace {

// The white space characters beyond ASCII, as UTF-8.
constexpr std::array<std::string_view, 19> kUnicodeWhiteSpace = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80",
};

bool IsAsciiWhiteSpace(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Length of the white space character that text starts with (or, with atEnd, ends with); 0 if none.
std::size_t WhiteSpaceLength(std::string_view text, bool atEnd) noexcept {
    if (text.empty()) return 0;
    if (IsAsciiWhiteSpace(atEnd ? text.back() : text.front())) return 1;
    auto matches = [&](std::string_view space) {
        return atEnd ? text.ends_with(space) : text.starts_with(space);
    };
    for (std::string_view space : kUnicodeWhiteSpace)
        if (matches(space)) return space.size();
    return 0;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) noexcept {
    while (std::size_t n = WhiteSpaceLength(text, false)) text.remove_prefix(n);
    while (std::size_t n = WhiteSpaceLength(text, true)) text.remove_suffix(n);
    return text;
}

}  // namespace TessaryIPTV::JS::Common

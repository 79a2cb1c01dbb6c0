/*
 * Rebuilds an absolute URI text piece by piece in one normal form. FromReference trims the text,
 * cuts off the scheme, splits the rest into authority, path and tail, treats each by its own rule
 * and joins them again, throwing when there is no scheme. The path goes through Encode and then
 * RemoveDotSegments; the query and fragment are only encoded, so dots in them stay. No state is
 * kept between calls.
 */
#include "player/AbsoluteUri.h"

#include <stdexcept>

#include "platform/core/AsciiText.h"
#include "services/common/BlankText.h"

namespace TessaryIPTV::JS {

namespace {

bool IsAlpha(char c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
bool IsHex(char c) noexcept { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Unreserved, reserved and '%' (checked separately): everything else is encoded.
bool IsUriCharacter(char c) noexcept {
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=";
    return IsAlpha(c) || IsDigit(c) || kAllowed.find(c) != std::string_view::npos;
}

std::string Encode(std::string_view text) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A '%' is kept only when two hex digits follow: "%41" stays, while "%4" at the end of the
        // text becomes "%254".
        const bool keptEscape = c == '%' && i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2]);
        if (IsUriCharacter(c) || keptEscape) {
            out.push_back(c);
            continue;
        }
        // char may be signed, so a byte such as 0xC3 must become unsigned before it is shifted
        // into a table index.
        const auto byte = static_cast<unsigned char>(c);
        out.push_back('%');
        out.push_back(kHexDigits[byte >> 4]);
        out.push_back(kHexDigits[byte & 0x0F]);
    }
    return out;
}

std::size_t SchemeLength(std::string_view text) noexcept {
    if (text.empty() || !IsAlpha(text.front())) return 0;
    std::size_t i = 1;
    while (i < text.size() && (IsAlpha(text[i]) || IsDigit(text[i]) || text[i] == '+' || text[i] == '-' || text[i] == '.'))
        ++i;
    return i < text.size() && text[i] == ':' ? i : 0;
}

}  // namespace

std::string AbsoluteUri::FromReference(std::string_view text) {
    const std::string_view reference = Common::TrimWhiteSpace(text);
    const std::size_t schemeLength = SchemeLength(reference);
    if (schemeLength == 0) throw std::invalid_argument("a relative URI has no absolute form: " + std::string(text));

    std::string out = platform::ToLowerAscii(reference.substr(0, schemeLength));
    out.push_back(':');
    std::string_view rest = reference.substr(schemeLength + 1);

    const std::size_t pathEnd = rest.find_first_of("?#");
    std::string_view tail = pathEnd == std::string_view::npos ? std::string_view() : rest.substr(pathEnd);
    rest = rest.substr(0, pathEnd);

    bool hasAuthority = false;
    if (rest.substr(0, 2) == "//") {
        hasAuthority = true;
        rest.remove_prefix(2);
        const std::size_t authorityEnd = rest.find('/');
        const std::string_view authority = rest.substr(0, authorityEnd);
        rest = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

        const std::size_t at = authority.rfind('@');
        const std::string_view userInfo = at == std::string_view::npos ? std::string_view() : authority.substr(0, at + 1);
        std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
        std::string_view port;
        const std::size_t colon = hostPort.rfind(':');
        // A ']' after the last colon means that colon is inside an IPv6 literal: "[::1]" has no
        // port, "[::1]:8080" has ":8080".
        if (colon != std::string_view::npos && hostPort.find(']', colon) == std::string_view::npos) {
            port = hostPort.substr(colon);
            hostPort = hostPort.substr(0, colon);
            // port includes its colon; a lone ":" passes and is written back.
            if (port.size() > 1 && port.substr(1).find_first_not_of("0123456789") != std::string_view::npos)
                throw std::invalid_argument("the port is not a number: " + std::string(text));
        }
        if (hostPort.empty()) throw std::invalid_argument("the URI has no host: " + std::string(text));
        // Lower-casing comes before encoding, so the escapes that Encode adds keep their
        // upper-case hex digits.
        out.append("//").append(Encode(userInfo)).append(Encode(platform::ToLowerAscii(hostPort))).append(port);
    }

    std::string path = Encode(rest);
    path = RemoveDotSegments(path);
    if (hasAuthority && path.empty()) path.push_back('/');
    out += path;
    out += Encode(tail);
    return out;
}

// Moves segments from input to output. For "/a/b/../c", output grows to "/a/b", ".." cuts it back
// to "/a", and the result is "/a/c".
std::string AbsoluteUri::RemoveDotSegments(std::string_view path) {
    static constexpr std::string_view kRoot = "/";
    std::string_view input = path;
    std::string output;
    // Erases the slash with the segment. Empty output stays empty, so "/../x" gives "/x".
    const auto dropLastSegment = [&output] {
        const std::size_t lastSlash = output.rfind('/');
        output.erase(lastSlash == std::string::npos ? 0 : lastSlash);
    };
    while (!input.empty()) {
        if (input.starts_with("../")) {
            input.remove_prefix(3);
        } else if (input.starts_with("./") || input.starts_with("/./")) {
            input.remove_prefix(2);
        } else if (input == "/.") {
            input = kRoot;
        } else if (input.starts_with("/../")) {
            input.remove_prefix(3);
            dropLastSegment();
        } else if (input == "/..") {
            input = kRoot;
            dropLastSegment();
        } else if (input == "." || input == "..") {
            input = {};
        } else {
            // The search skips a leading slash, so a segment carries its own and is at least one
            // character long; that makes the loop end.
            const std::size_t next = input.find('/', input.front() == '/' ? 1 : 0);
            const std::string_view segment = input.substr(0, next);
            output.append(segment.data(), segment.size());
            input.remove_prefix(segment.size());
        }
    }
    return output;
}

}  // namespace TessaryIPTV::JS

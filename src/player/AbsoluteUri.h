#pragma once
// The absolute form of a URI reference, as libvlc is given network locations: scheme and host
// lower-cased; characters a URI may not hold (controls, blank, non-ASCII as its UTF-8 bytes,
// "<>\^`{|} and a '%' that starts no %XX) percent-encoded; existing %XX kept; dot segments
// removed; an empty path under an authority written as "/".

#include <string>
#include <string_view>

namespace TessaryIPTV::JS {

class AbsoluteUri {
public:
    // Throws std::invalid_argument for a text that parses only as a relative reference (no
    // scheme; every text beginning "://"), and for an authority whose host is empty or whose
    // port is not a number.
    static std::string FromReference(std::string_view text);

    // RFC 3986, section 5.2.4.
    static std::string RemoveDotSegments(std::string_view path);
};

}  // namespace TessaryIPTV::JS

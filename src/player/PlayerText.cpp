/*
 * Filters control characters byte by byte, and reads whole numbers strictly, telling malformed
 * text from a number that does not fit.
 */
#include "player/PlayerText.h"

#include <charconv>
#include <stdexcept>

#include "services/common/BlankText.h"

namespace TessaryIPTV::JS {

std::string PlayerText::RemoveControlCharacters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would compare as negative and be dropped
        // with the controls.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) kept.push_back(c);
    }
    return kept;
}

std::int32_t PlayerText::ParseInt32(std::string_view text) {
    std::string_view digits = Common::TrimWhiteSpace(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Only digits may follow the one sign, so "+-5", "1.5" and a lone "-" fail here.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        throw std::invalid_argument("not a whole number: " + std::string(text));
    // Parsed with its sign, so the most negative value fits.
    std::string signedDigits(negative ? "-" : "");
    // A plus sign is not put back, because std::from_chars refuses one: "+7" is parsed as "7".
    signedDigits.append(digits);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    // "2147483648" ends here, while "-2147483648" is still a value.
    if (error == std::errc::result_out_of_range) throw std::out_of_range("outside 32 bits: " + std::string(text));
    if (error != std::errc() || end != signedDigits.data() + signedDigits.size())
        throw std::invalid_argument("not a whole number: " + std::string(text));
    return value;
}

}  // namespace TessaryIPTV::JS

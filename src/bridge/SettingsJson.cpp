/*
 * Converts single JSON values from the settings into text or a boolean by testing the value's
 * kind, branch by branch. The text form accepts every kind; the boolean form throws for what it
 * cannot read.
 */
#include "bridge/SettingsJson.h"

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "platform/core/AsciiText.h"
#include "services/common/BlankText.h"

namespace TessaryIPTV::JS::SettingsJson {

std::string ValueText(const platform::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return std::string();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number()) return value.dump();
    return platform::WriteIndented(value);
}

bool ValueBoolean(const platform::Json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<std::int64_t>() != 0;
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() != 0;
    if (value.is_number_float()) return value.get<double>() != 0.0;
    // Only the two words count: " TRUE " is trimmed and lowered to "true" and gives true, while
    // the string "1" throws although the number 1 gives true.
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        const std::string_view trimmed = Common::TrimWhiteSpace(text);
        const std::string lower = platform::ToLowerAscii(trimmed);
        if (lower == "true") return true;
        if (lower == "false") return false;
        // Quotes the text as received, before trimming.
        throw std::invalid_argument("String '" + text + "' was not recognized as a valid Boolean.");
    }
    // Reached by null, objects and arrays.
    throw std::invalid_argument("The JSON value " + value.dump() + " is not a boolean.");
}

}  // namespace TessaryIPTV::JS::SettingsJson

#pragma once
// The JSON document model and the two writers the system uses.

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::ordered_json;

// Members in insertion order, no white space. Invalid UTF-8 in strings becomes U+FFFD.
std::string WriteCompact(const Json& value);

// Two spaces per level, one member or element per line, CR LF line breaks, ": " after names,
// non-ASCII written as it is, no final line break, "[]" for an empty array. Invalid UTF-8 in
// strings becomes U+FFFD.
std::string WriteIndented(const Json& value);

}  // namespace platform

#pragma once
// How the pushed settings JSON reads its values: a member as text, and a member as a boolean.

#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace TessaryIPTV::JS::SettingsJson {

// A string gives its characters, null gives "", a number or boolean its text form ("True" and
// "False" for the booleans), an object or array its indented JSON text.
std::string ValueText(const platform::Json& value);

// true and false as they are; a number is true when it is not zero; a string reading "true" or
// "false" in any letter case, surrounding white space allowed. Anything else throws
// std::invalid_argument.
bool ValueBoolean(const platform::Json& value);

}  // namespace TessaryIPTV::JS::SettingsJson

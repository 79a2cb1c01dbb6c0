#pragma once
// File-type filters as glob patterns that match without regard to case: GTK 3 compares its
// patterns case-sensitively, so each letter becomes a bracket of both cases.

#include <string>

namespace platform::linux_backend {

// ".m3u" -> "*.[mM]3[uU]". Glob characters in the extension ([, ], *, ?, \) are bracketed so
// they match themselves. A leading dot is added when the entry has none; "" gives "".
std::string CaseInsensitivePattern(const std::string& extension);

}  // namespace platform::linux_backend

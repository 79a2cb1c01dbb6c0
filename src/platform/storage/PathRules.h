#pragma once
// The path rules of this platform, on texts: '/' is the one separator. The extension follows the
// original platform's rule: from the last '.' of the last segment to the end, dot included; ""
// when the segment has no '.' or ends with it.

#include <string>
#include <string_view>

namespace platform::PathRules {

std::string GetExtension(std::string_view path);
std::string GetFileName(std::string_view path);                  // text after the last '/'
std::string GetFileNameWithoutExtension(std::string_view path);  // GetFileName less GetExtension
// The path less its last segment and the separators before it; "/" for an item directly under
// the root; "" for a bare name and for the root itself.
std::string GetDirectoryName(std::string_view path);
// "/" for an absolute path, "" for a relative one.
std::string GetPathRoot(std::string_view path);

}  // namespace platform::PathRules

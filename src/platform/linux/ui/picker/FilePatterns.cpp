/*
 * Turns a file extension into a glob in one pass, writing brackets around letters and glob
 * characters and copying the rest.
 */
#include "platform/linux/ui/picker/FilePatterns.h"

#include "platform/core/AsciiText.h"

namespace platform::linux_backend {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string CaseInsensitivePattern(const std::string& extension) {
    if (extension.empty()) return {};
    std::string pattern = "*";
    // "7z" has no dot and becomes "*.7[zZ]".
    if (extension.front() != '.') pattern += '.';
    for (const char c : extension) {
        if (IsAsciiLetter(c)) {
            pattern += '[';
            pattern += ToLowerAscii(c);
            pattern += ToUpperAscii(c);
            pattern += ']';
        } else if (c == '[' || c == ']' || c == '*' || c == '?' || c == '\\') {
            pattern += '[';
            pattern += c;
            pattern += ']';
        } else {
            // Bytes outside ASCII land here too and stay case-sensitive.
            pattern += c;
        }
    }
    return pattern;
}

}  // namespace platform::linux_backend

#include "platform/linux/ui/picker/FilePatterns.h"

namespace platform::linux_backend {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string CaseInsensitivePattern(const std::string& extension) {
    if (extension.empty()) return {};
    std::string pattern = "*";
    if (extension.front() != '.') pattern += '.';
    for (const char c : extension) {
        if (IsAsciiLetter(c)) {
            pattern += '[';
            pattern += Lower(c);
            pattern += Upper(c);
            pattern += ']';
        } else if (c == '[' || c == ']' || c == '*' || c == '?' || c == '\\') {
            pattern += '[';
            pattern += c;
            pattern += ']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

}  // namespace platform::linux_backend

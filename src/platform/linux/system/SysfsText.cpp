#include "platform/linux/system/SysfsText.h"

#include <fstream>

namespace platform::linux_backend {

namespace {

// sysfs reports a size of 4096 for every attribute, so the file is read to its end rather than
// by its size; the cap only guards against a path that turns out to be something else.
constexpr std::size_t MaxTextFileBytes = 1 << 20;

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::optional<std::string> ReadSmallTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[4096];
    while (text.size() < MaxTextFileBytes) {
        in.read(chunk, sizeof chunk);
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<std::string> ReadSysfsValue(const std::filesystem::path& path) {
    auto text = ReadSmallTextFile(path);
    if (!text) return std::nullopt;
    while (!text->empty() && IsWhiteSpace(text->back())) text->pop_back();
    return text;
}

std::string_view TrimWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace platform::linux_backend

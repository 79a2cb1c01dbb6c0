/*
 * Turns a requested address into a stream over a packaged file. The path is cut out of the address
 * as plain text, prefixed with the web folder, located in the package and opened for reading.
 * Failures on the way from locating to opening end as one fixed message.
 */
#include "bridge/StreamUriResolver.h"

#include <stdexcept>

#include "platform/storage/StorageFile.h"
#include "platform/web/PackageContent.h"

namespace TessaryIPTV::JS::Common {

namespace {

constexpr std::string_view WebFolderPath = "/Web";

bool IsSchemeCharacter(char c, bool first) noexcept {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (first) return letter;
    return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::string StreamUriResolver::AbsolutePath(std::string_view uri) {
    const std::size_t colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    for (std::size_t i = 0; i < colon; ++i)
        if (!IsSchemeCharacter(uri[i], i == 0)) return {};
    std::string_view rest = uri.substr(colon + 1);
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        const std::size_t pathStart = rest.find('/', 2);
        return pathStart == std::string_view::npos ? std::string("/") : std::string(rest.substr(pathStart));
    }
    return std::string(rest);
}

// Not a coroutine itself, so a missing address throws from the call, not from the await.
platform::Task<platform::InputStream> StreamUriResolver::UriToStreamAsync(const std::optional<std::string>& uri) {
    if (!uri) throw std::runtime_error("");
    return GetContent(AbsolutePath(*uri));
}

// Takes the path by value: the coroutine owns its copy across the wait.
platform::Task<platform::InputStream> StreamUriResolver::GetContent(std::string path) {
    std::optional<platform::InputStream> stream;
    try {
        const platform::StorageFile file(platform::PackageContent::Locate(std::string(WebFolderPath) + path));
        auto open = file.OpenAsync(platform::FileAccessMode::Read);
        const platform::RandomAccessStream opened = co_await std::move(open);
        stream.emplace(opened.GetInputStreamAt(0));
    } catch (...) {
        // The cause is not kept.
    }
    if (!stream) throw std::runtime_error(std::string(InvalidPathMessage));
    co_return std::move(*stream);
}

}  // namespace TessaryIPTV::JS::Common

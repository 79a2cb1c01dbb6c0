/*
 * Lowers a file's extension and looks it up in a fixed table of MIME types, with a general binary
 * type as the fallback.
 */
#include "platform/linux/web/ContentMimeType.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace platform::linux_backend {

namespace {

// Keys include the dot and must be in lower case, since the extension is lowered before the
// comparison.
constexpr std::pair<std::string_view, std::string_view> kTypes[] = {
    {".html", "text/html"},        {".htm", "text/html"},         {".js", "text/javascript"},
    {".mjs", "text/javascript"},   {".css", "text/css"},          {".json", "application/json"},
    {".map", "application/json"},  {".xml", "application/xml"},   {".txt", "text/plain"},
    {".svg", "image/svg+xml"},     {".png", "image/png"},         {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},       {".gif", "image/gif"},         {".webp", "image/webp"},
    {".ico", "image/x-icon"},      {".bmp", "image/bmp"},         {".woff", "font/woff"},
    {".woff2", "font/woff2"},      {".ttf", "font/ttf"},          {".otf", "font/otf"},
    {".wasm", "application/wasm"}, {".mp4", "video/mp4"},         {".webm", "video/webm"},
    {".mp3", "audio/mpeg"},        {".wav", "audio/wav"},         {".ogg", "audio/ogg"},
    {".vtt", "text/vtt"},
};

}  // namespace

std::string ContentMimeType(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The characters go through unsigned char because tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only the last extension counts: "PAGE.HTML" is found as ".html", while "a.tar.gz" is looked
    // up as ".gz" and falls through.
    for (const auto& [known, type] : kTypes)
        if (extension == known) return std::string(type);
    return "application/octet-stream";
}

}  // namespace platform::linux_backend

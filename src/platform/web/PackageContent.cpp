#include "platform/web/PackageContent.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>
#include <utility>

#include "platform/core/AsciiText.h"
#include "platform/core/Error.h"
#include "platform/core/SafeJoin.h"

#ifndef TESSARY_PACKAGE_DIR
#define TESSARY_PACKAGE_DIR "/usr/share/tessary-play/package"
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

fs::path& RootSetting() {
    static fs::path root;
    return root;
}

struct MimeEntry {
    std::string_view extension;
    std::string_view type;
};

constexpr MimeEntry MimeTypes[] = {
    {".html", "text/html"},         {".htm", "text/html"},          {".js", "text/javascript"},
    {".mjs", "text/javascript"},    {".css", "text/css"},           {".json", "application/json"},
    {".map", "application/json"},   {".txt", "text/plain"},         {".xml", "application/xml"},
    {".svg", "image/svg+xml"},      {".png", "image/png"},          {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},        {".gif", "image/gif"},          {".webp", "image/webp"},
    {".ico", "image/x-icon"},       {".woff", "font/woff"},         {".woff2", "font/woff2"},
    {".ttf", "font/ttf"},           {".otf", "font/otf"},           {".mp3", "audio/mpeg"},
    {".wav", "audio/wav"},          {".mp4", "video/mp4"},          {".webm", "video/webm"},
    {".wasm", "application/wasm"},  {".bmp", "image/bmp"},          {".ogg", "audio/ogg"},
    {".vtt", "text/vtt"},
};

}  // namespace

fs::path PackageContent::PackageRoot() {
    std::lock_guard lock(RootMutex());
    return RootSetting().empty() ? fs::path(TESSARY_PACKAGE_DIR) : RootSetting();
}

void PackageContent::SetPackageRoot(fs::path root) {
    std::lock_guard lock(RootMutex());
    RootSetting() = std::move(root);
}

std::string PackageContent::DecodePath(std::string_view encoded) {
    std::string decoded;
    decoded.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            decoded.push_back(encoded[i]);
            continue;
        }
        const int high = i + 2 < encoded.size() ? HexDigitValue(encoded[i + 1]) : -1;
        const int low = i + 2 < encoded.size() ? HexDigitValue(encoded[i + 2]) : -1;
        if (high < 0 || low < 0)
            throw Error(ErrorKind::InvalidName, "Refused path \"" + std::string(encoded) + "\": broken escape");
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return decoded;
}

fs::path PackageContent::Locate(std::string_view addressPath) {
    std::string decoded = DecodePath(addressPath);
    // An address's path starts with its one "/"; what follows is relative to the package.
    if (decoded.empty() || decoded.front() != '/')
        throw Error(ErrorKind::InvalidName, "Refused path \"" + std::string(addressPath) + "\": not absolute");
    const fs::path file = SafeJoinRelative(PackageRoot(), std::string_view(decoded).substr(1));
    std::error_code error;
    if (!fs::is_regular_file(file, error))
        throw Error(ErrorKind::NotFound, "No package file \"" + std::string(addressPath) + "\"");
    return file;
}

PackageFile PackageContent::Open(std::string_view addressPath) {
    const fs::path file = Locate(addressPath);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(ErrorKind::NotFound, "Cannot open package file \"" + file.string() + "\"");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw Error(ErrorKind::Io, "Cannot read package file \"" + file.string() + "\"");
    return {std::move(bytes), MimeTypeOf(file)};
}

std::string PackageContent::MimeTypeOf(const fs::path& file) {
    const std::string extension = ToLowerAscii(file.extension().string());
    for (const auto& entry : MimeTypes)
        if (entry.extension == extension) return std::string(entry.type);
    return "application/octet-stream";
}

}  // namespace platform

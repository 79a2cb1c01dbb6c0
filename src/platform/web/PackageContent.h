#pragma once
// The app package's read-only files, as the packaged-content addresses reach them. Every path
// from an address goes through the one safe package join: the path is percent-decoded exactly
// once, then joined below the package root by SafeJoinRelative, which refuses empty, "." and
// ".." segments, backslash, NUL, and symbolic links that lead out of the package. So an encoded
// separator ("..%2f") is refused as well, and "%252e" stays the name "%2e". Only regular files.
// Refusals and missing files throw platform::Error (InvalidName, NotFound).

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

struct PackageFile {
    std::string bytes;
    std::string mimeType;
};

class PackageContent {
public:
    // The package folder: the one set by the process entry, else the installed package folder.
    static std::filesystem::path PackageRoot();
    // Set once by the process entry (--package DIR) and by tests; empty restores the default.
    static void SetPackageRoot(std::filesystem::path root);

    // The file of an address's path ("/Web/index.html", escaped as the address holds it).
    static std::filesystem::path Locate(std::string_view addressPath);
    static PackageFile Open(std::string_view addressPath);

    // Percent-decoding of one path; a '%' that starts no %XX is refused (InvalidName).
    static std::string DecodePath(std::string_view encoded);
    // The MIME type of a file name by its extension (ASCII case ignored);
    // "application/octet-stream" for an unknown one.
    static std::string MimeTypeOf(const std::filesystem::path& file);
};

}  // namespace platform

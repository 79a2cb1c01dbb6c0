#pragma once
// A file the user picked: its token in the remembered-access list and what the page tells the
// script about it.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct PickedFile {
    // "FUTURE:" and the decimal form of a signed 32-bit hash of the file's path.
    std::string token;
    // The file's name without its last extension, and that extension with its dot ("" when
    // none); both valid UTF-8 (an invalid sequence becomes U+FFFD) for showing.
    std::string name;
    std::string extension;
    bool operator==(const PickedFile&) const = default;
};

// The token for key (the file's full path, byte for byte): the same in every run, so picking
// the same file again replaces its entry.
std::string PickedFileToken(std::string_view key);

// Remembers the file at path in the remembered-access list under its token (an entry with that
// token is replaced) and answers the pick. A failure of the list throws platform::Error.
PickedFile RememberPickedFile(const std::filesystem::path& path);

// The extensions a picker request offers: the playlists for file type 1, mediaExtensions for
// any other.
std::vector<std::string> PickerFileTypes(std::int32_t filesType, const std::vector<std::string>& mediaExtensions);

// The script text that tells the page about a pick:
// Main.onFileSelected('<token>',<filesType>,'<name>','<extension>'); with every text escaped.
std::string FileSelectedScript(const PickedFile& file, std::int32_t filesType);

}  // namespace platform

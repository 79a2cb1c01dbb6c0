#pragma once
// The name and folder of a recording file. Both end up inside libvlc's stream-output chain,
// which libvlc parses twice and where braces ignore quotes, so only text that the chain carries
// as it is may reach it: an id is cut down to a plain file-name part, and a folder holding a
// character the chain reads as syntax is refused.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace TessaryIPTV::JS {

class RecordingName {
public:
    // Local date and time at the start of every recording's name.
    static constexpr std::string_view TimeFormat = "ddMMyyyyHHmmssfff";
    static constexpr std::string_view Separator = "-";
    static constexpr std::string_view Extension = ".ts";
    // The longest file name the file systems take, in bytes.
    static constexpr std::size_t MaxFileName = 255;
    // The most the recordings mover adds to a name: a free-name variant and its copy suffix.
    static constexpr std::string_view LongestMoverSuffix = " (99).temp";
    // Room left for the id: the whole name plus the mover's suffix fits in MaxFileName.
    static constexpr std::size_t MaxIdLength = MaxFileName - LongestMoverSuffix.size() - Extension.size() -
                                               Separator.size() - TimeFormat.size();

    // The id as it may stand in a file name and in the chain: ASCII letters, digits, '-', '_'
    // and '.' where it does not lead, the rest dropped; then cut to MaxIdLength.
    static std::string SafeId(std::string_view id);
    // "<local time>-<safe id>.ts"; no id counts as an empty one.
    static std::string FileName(const platform::DateTime& localTime, const std::optional<std::string>& id);
    // Whether a path can stand quoted in the chain: none of '"', '\'', '{', '}', '\\' and no
    // control character.
    static bool ChainCarries(std::string_view path);
};

}  // namespace TessaryIPTV::JS

// AppHelper: the media file types the file picker offers.

#include <array>
#include <string>
#include <string_view>

#include "services/app/AppHelper.h"

namespace TessaryIPTV::JS::Common {

namespace {

// The size is spelled out and must follow the list: an entry too many does not compile, and an
// entry too few leaves an empty extension at the end, which the getters would hand on.
constexpr std::array<std::string_view, 43> AudioFilesExts = {
    ".aac", ".aacp", ".ac3",  ".aif", ".aiff", ".amr", ".aob",  ".apc",   ".ape", ".at3", ".au",
    ".caf", ".dss",  ".dts",  ".eac3", ".flac", ".fap", ".htk", ".gsm",   ".ircam", ".m4a", ".m4b",
    ".mid", ".mka",  ".mlp",  ".mmf", ".mp3",  ".mpc", ".nist", ".oma",   ".pvf", ".qcp", ".ra",
    ".rm",  ".rma",  ".snd",  ".svx", ".tta",  ".voc", ".w64",  ".wav",   ".wma", ".wv",
};

// No extension here also stands in the audio list, so GetMediaFilesExts need not look for
// duplicates. ".mp2" and ".ogg" count as video, so GetAudioFilesExts does not return them.
constexpr std::array<std::string_view, 62> VideoFilesExts = {
    ".3g2",  ".3gp",   ".3gp2", ".3gpp", ".amv",  ".anm",  ".asf",     ".asr",  ".avi",  ".cmp",  ".dv",
    ".dvr-ms", ".duk", ".es",   ".evo",  ".f4v",  ".flv",  ".gxf",     ".h263", ".h264", ".iso",  ".m2p",
    ".m2t",  ".m2ts",  ".m2v",  ".m4s",  ".m4v",  ".mj2",  ".mjpeg",   ".mkv",  ".mov",  ".movie", ".mp2",
    ".mp4",  ".mp4v",  ".mpeg", ".mqv",  ".mts",  ".mtv",  ".mxf",     ".nsv",  ".nuv",  ".ogg",  ".ogm",
    ".ogv",  ".pmf",   ".ps",   ".pva",  ".rec",  ".rl2",  ".rmvb",    ".ts",   ".trp",  ".swf",  ".sndanim",
    ".vc1",  ".vcd",   ".vdr",  ".vob",  ".webm", ".wmv",  ".wtv",
};

// N is deduced from the array, so one function serves both lists. What the vector already holds
// stays in front.
template <std::size_t N>
void Append(std::vector<std::string>& to, const std::array<std::string_view, N>& from) {
    for (std::string_view ext : from) to.emplace_back(ext);
}

}  // namespace

std::vector<std::string> AppHelper::GetAudioFilesExts() const {
    std::vector<std::string> exts;
    Append(exts, AudioFilesExts);
    return exts;
}

std::vector<std::string> AppHelper::GetVideoFilesExts() const {
    std::vector<std::string> exts;
    Append(exts, VideoFilesExts);
    return exts;
}

std::vector<std::string> AppHelper::GetMediaFilesExts() const {
    std::vector<std::string> exts;
    // 62 + 43 = 105 entries, allocated once for both appends.
    exts.reserve(VideoFilesExts.size() + AudioFilesExts.size());
    // The video extensions come first, and each list keeps its own order.
    Append(exts, VideoFilesExts);
    Append(exts, AudioFilesExts);
    return exts;
}

}  // namespace TessaryIPTV::JS::Common

#include "platform/ui/picked/PickedFile.h"

#include "platform/core/JsString.h"
#include "platform/core/Utf8.h"
#include "platform/storage/FutureAccessList.h"
#include "platform/storage/PathRules.h"
#include "platform/storage/StorageFile.h"

namespace platform {

namespace {

constexpr std::string_view kTokenPrefix = "FUTURE:";
constexpr std::uint32_t kFnvOffset = 2166136261u;
constexpr std::uint32_t kFnvPrime = 16777619u;
constexpr std::int32_t kPlaylists = 1;

// FNV-1a over the bytes: fixed, unlike std::hash, so a token means the same file in every run.
std::int32_t Hash32(std::string_view key) {
    std::uint32_t hash = kFnvOffset;
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace

std::string PickedFileToken(std::string_view key) { return std::string(kTokenPrefix) + std::to_string(Hash32(key)); }

PickedFile RememberPickedFile(const std::filesystem::path& path) {
    const StorageFile file(path);
    const std::string fileName = file.Name();
    PickedFile picked{PickedFileToken(file.Path()), Utf8Sanitize(PathRules::GetFileNameWithoutExtension(fileName)),
                      Utf8Sanitize(PathRules::GetExtension(fileName))};
    FutureAccessList::AddOrReplace(picked.token, file);
    return picked;
}

std::vector<std::string> PickerFileTypes(std::int32_t filesType, const std::vector<std::string>& mediaExtensions) {
    if (filesType == kPlaylists) return {".m3u", ".m3u8"};
    return mediaExtensions;
}

std::string FileSelectedScript(const PickedFile& file, std::int32_t filesType) {
    return "Main.onFileSelected('" + JsEscape(file.token) + "'," + std::to_string(filesType) + ",'" +
           JsEscape(file.name) + "','" + JsEscape(file.extension) + "');";
}

}  // namespace platform

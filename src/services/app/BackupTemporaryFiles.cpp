/*
 * Names the temporary files that backup writes go through, recognises such names again and deletes
 * those that earlier writes left behind. WriteBackupFile first calls RemoveLeftovers, then takes a
 * name from NameFor and keeps a Held for it until the write is over. The Held objects enter their
 * names in a process-wide set under a mutex, and RemoveLeftovers passes over the names in it.
 * NameFor and IsTemporaryName must agree on the name's form, so a change to one needs the same
 * change in the other.
 */
#include "services/app/BackupTemporaryFiles.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "services/app/AppHelper.h"
#include "services/common/Guarded.h"

namespace TessaryIPTV::JS::Common {

namespace {

constexpr std::string_view TemporarySuffix = ".tmp";
// Counts hex digits, not bytes: NameFor draws 8 random bytes for them.
constexpr std::size_t UniqueDigits = 16;
constexpr std::string_view LogRemoveLeftovers = "Error in RemoveBackupLeftovers";

// The names of the temporary files that writes of this process are using (each name is random).
struct HeldPaths {
    // Guards names; each user locks it for a single set operation and never across a wait.
    std::mutex mutex;
    std::set<std::string> names;
};

HeldPaths& Registry() {
    static HeldPaths held;
    return held;
}

bool IsHeld(const std::string& name) {
    HeldPaths& held = Registry();
    std::lock_guard lock(held.mutex);
    return held.names.contains(name);
}

bool IsUpperHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::string BackupTemporaryFiles::NameFor(const std::string& backupName) {
    std::random_device entropy;
    std::uint8_t bytes[UniqueDigits / 2];
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(entropy());
    // "a.tessaryBAK" becomes, for example, "a.tessaryBAK.0123456789ABCDEF.tmp". The digits must be
    // upper case, as IsTemporaryName accepts no others.
    return backupName + "." + platform::HexUpper(bytes) + std::string(TemporarySuffix);
}

// Takes the name apart from its end: suffix, 16 digits, dot, backup extension. It is this strict
// because RemoveLeftovers deletes what passes, in a folder where the user may keep other files.
bool BackupTemporaryFiles::IsTemporaryName(std::string_view name) {
    if (!name.ends_with(TemporarySuffix)) return false;
    name.remove_suffix(TemporarySuffix.size());
    // Room for the digits and the dot before them; it also keeps the subtraction below from
    // wrapping.
    if (name.size() < UniqueDigits + 1) return false;
    const std::string_view digits = name.substr(name.size() - UniqueDigits);
    if (!std::all_of(digits.begin(), digits.end(), IsUpperHexDigit)) return false;
    name.remove_suffix(UniqueDigits);
    if (!name.ends_with('.')) return false;
    name.remove_suffix(1);
    // Strictly longer, so at least one character must precede the extension.
    return name.size() > AppHelper::BackupFileExtension.size() && name.ends_with(AppHelper::BackupFileExtension);
}

// Must be constructed before the file is created, or a clean-up running in between could see the
// file without its name in the set.
BackupTemporaryFiles::Held::Held(std::string name) : _name(std::move(name)) {
    HeldPaths& held = Registry();
    std::lock_guard lock(held.mutex);
    held.names.insert(_name);
}

BackupTemporaryFiles::Held::~Held() {
    HeldPaths& held = Registry();
    std::lock_guard lock(held.mutex);
    held.names.erase(_name);
}

platform::Task<void> BackupTemporaryFiles::RemoveLeftovers(platform::StorageFolder folder) {
    std::vector<platform::StorageFile> files;
    try {
        files = co_await folder.GetFilesAsync();
    } catch (...) {
        // The list stays empty then, so nothing is removed and the caller's write goes on.
        LogFailure(AppHelper::TAG, LogRemoveLeftovers, LogWhen::Debug);
    }
    const platform::DateTime now = platform::DateTime::UtcNow();
    for (const platform::StorageFile& file : files) {
        // The set knows only this process; the age test below spares recent files of any other.
        if (!IsTemporaryName(file.Name()) || IsHeld(file.Name())) continue;
        // One try for each file, so one that cannot be read or deleted does not stop the rest.
        try {
            const platform::BasicProperties properties = co_await file.GetBasicPropertiesAsync();
            if (now - properties.DateModified <= LeftoverAgeTicks) continue;
            // A write that began meanwhile chose a fresh random name: this one is nobody's.
            co_await file.DeleteAsync();
        } catch (...) {
            LogFailure(AppHelper::TAG, LogRemoveLeftovers, LogWhen::Debug);
        }
    }
}

}  // namespace TessaryIPTV::JS::Common

#pragma once
// The temporary files backup writes go through: "<backup name>.<16 hex digits>.tmp" in the
// backups folder, renamed onto the backup once complete. A crash mid-write leaves one behind;
// the next write into the folder removes those that are older than a minute and that no write
// running in this process holds.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/core/DateTime.h"
#include "platform/storage/StorageFolder.h"

namespace TessaryIPTV::JS::Common {

class BackupTemporaryFiles {
public:
    // Leftovers younger than this may belong to a write in another process.
    static constexpr std::int64_t LeftoverAgeTicks = platform::DateTime::TicksPerMinute;

    // A name that no earlier or concurrent write uses, for the backup named backupName.
    static std::string NameFor(const std::string& backupName);
    // Whether name has the form NameFor gives a backup name (one ending in the backup extension).
    static bool IsTemporaryName(std::string_view name);

    // Marks the temporary file named name as held by a running write for the owner's lifetime.
    class Held {
    public:
        explicit Held(std::string name);
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        std::string _name;
    };

    // Deletes the leftovers in folder; a file that cannot be read or deleted stays. Never throws.
    static platform::Task<void> RemoveLeftovers(platform::StorageFolder folder);
};

}  // namespace TessaryIPTV::JS::Common

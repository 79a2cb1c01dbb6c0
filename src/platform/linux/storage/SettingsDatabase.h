#pragma once
// The app's settings database: the local-settings values, the remembered-access list and the
// folders the downloads-folder service created, in one SQLite file. WAL with synchronous=FULL:
// every write is one transaction and durable once it returns, SIGKILL included. One connection,
// serialised by a mutex, so any thread may call. A file that SQLite finds corrupt or no database,
// or that fails its quick check, is moved aside under a dated name and a fresh database takes its
// place; a file that merely cannot be opened now is left untouched and the constructor throws
// platform::Error (Unavailable). Failures after opening throw platform::Error (Io).

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/ISettingsStore.h"

struct sqlite3;

namespace platform::linux_backend {

class SettingsDatabase final : public ISettingsStore {
public:
    explicit SettingsDatabase(std::filesystem::path file);
    ~SettingsDatabase() override;
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    void PutSetting(std::string_view key, const SettingValue& value) override;
    std::optional<SettingValue> GetSetting(std::string_view key) override;
    bool RemoveSetting(std::string_view key) override;

    void PutGrant(std::string_view token, std::string_view path, GrantKind kind) override;
    std::optional<Grant> GetGrant(std::string_view token) override;
    bool RemoveGrant(std::string_view token) override;
    std::vector<std::string> GrantTokens() override;
    std::vector<Grant> Grants() override;

    void AddCreatedFolder(std::string_view path) override;
    std::vector<std::string> CreatedFolders() override;

    // Where a bad file found at opening was moved; none when the file opened cleanly.
    const std::optional<std::filesystem::path>& SetAsidePath() const noexcept { return _setAside; }

private:
    struct Closer {
        void operator()(sqlite3* db) const noexcept;
    };
    using Connection = std::unique_ptr<sqlite3, Closer>;

    static Connection OpenChecked(const std::filesystem::path& file);

    std::filesystem::path _file;
    std::optional<std::filesystem::path> _setAside;
    std::mutex _mutex;  // guards every use of _db
    Connection _db;
};

}  // namespace platform::linux_backend

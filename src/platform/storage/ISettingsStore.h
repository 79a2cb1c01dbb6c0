#pragma once
// The app's settings database: the local-settings values, the remembered-access list and the
// folders the downloads-folder service created. Durable once a call returns; any thread may call.
// Failures throw platform::Error (Io, or Unavailable while the database cannot be opened).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/LocalSettings.h"

namespace platform {

enum class GrantKind { File = 0, Folder = 1 };

struct Grant {
    std::string path;
    GrantKind kind;
};

class ISettingsStore {
public:
    virtual ~ISettingsStore() = default;

    virtual void PutSetting(std::string_view key, const SettingValue& value) = 0;
    virtual std::optional<SettingValue> GetSetting(std::string_view key) = 0;
    virtual bool RemoveSetting(std::string_view key) = 0;

    // Replaces an entry with the same token in place.
    virtual void PutGrant(std::string_view token, std::string_view path, GrantKind kind) = 0;
    virtual std::optional<Grant> GetGrant(std::string_view token) = 0;
    virtual bool RemoveGrant(std::string_view token) = 0;
    virtual std::vector<std::string> GrantTokens() = 0;  // in insertion order
    virtual std::vector<Grant> Grants() = 0;

    virtual void AddCreatedFolder(std::string_view path) = 0;
    virtual std::vector<std::string> CreatedFolders() = 0;
};

}  // namespace platform

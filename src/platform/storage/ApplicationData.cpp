/*
 * Creates the app's folders on demand and hands out one settings store for the whole process. Each
 * folder look-up goes to the disk again and answers a resolved path, while the store is opened at
 * the first request and then shared until it is reset. The store pointer is touched only under its
 * mutex.
 */
#include "platform/storage/ApplicationData.h"

#include <mutex>
#include <system_error>

#include "platform/core/Error.h"
#include "platform/storage/StorageFacilities.h"
#include "platform/storage/StorageStore.h"
#include "platform/system/AppIdentity.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* LocalFolderName = "LocalState";
constexpr const char* SettingsFileName = "settings.sqlite";

std::mutex g_storeMutex;
std::shared_ptr<ISettingsStore> g_store;  // guarded by g_storeMutex

// Creation comes first because canonical fails on a missing path; a folder that already exists is
// no error.
fs::path EnsureFolder(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) throw Error(ErrorKind::Unavailable, "Cannot create \"" + path.string() + "\": " + error.message());
    fs::path resolved = fs::canonical(path, error);
    if (error) throw Error(ErrorKind::Unavailable, "Cannot resolve \"" + path.string() + "\": " + error.message());
    return resolved;
}

}  // namespace

fs::path ApplicationData::DataFolderPath() {
    return EnsureFolder(StorageFacilities::UserDataDir() / AppIdentity::DataFolderName);
}

StorageFolder ApplicationData::LocalFolder() { return StorageFolder(EnsureFolder(DataFolderPath() / LocalFolderName)); }

void ApplicationData::ResetForTests() { detail::ResetSettingsStore(); }

namespace detail {

std::shared_ptr<ISettingsStore> SettingsStore() {
    std::lock_guard lock(g_storeMutex);
    if (!g_store) g_store = StorageFacilities::OpenSettingsStore(ApplicationData::DataFolderPath() / SettingsFileName);
    return g_store;
}

// Drops only this reference: a caller still holding the old pointer keeps that store alive beside
// the next one.
void ResetSettingsStore() {
    std::lock_guard lock(g_storeMutex);
    g_store.reset();
}

}  // namespace detail

}  // namespace platform

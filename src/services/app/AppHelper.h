#pragma once
// The app's folders and what the web application keeps in them.
//
// Folders: the public folder "TessaryPlay" in the downloads-folder service with its "Recordings"
// and "Backups" folders, found again across runs by fixed remembered-grant tokens, and the
// temporary "Recordings" folder in the app's local folder, found by name. The ensure chain runs
// once at start-up; the three paths it records go to the web-interface object and the players.
//
// Files: backups written and read by name, the backup and recording lists as indented JSON,
// picked files read as text by token, and the media extension lists of the file picker. These
// look their folders up through the grants on every call and keep no state of their own.
//
// Every operation runs on the caller's context (the UI thread in the app) and resumes there after
// each wait. The folder look-ups touch no field, so the recordings mover calls them from the
// worker pool; the ensure chain's fields are the UI thread's alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"
#include "platform/storage/StorageFile.h"
#include "platform/storage/StorageFolder.h"

namespace TessaryIPTV::JS::Common {

class AppHelper {
public:
    static constexpr std::string_view TAG = "AppHelper";

    static constexpr std::string_view AppName = "TessaryPlay";
    static constexpr std::string_view PublicFolderTokenValue = "STATIC_PublicFolderTokenValue";
    static constexpr std::string_view TempRecordingsFolderName = "Recordings";
    static constexpr std::string_view PublicRecordingsFolderName = "Recordings";
    static constexpr std::string_view PublicRecordingsFolderTokenValue = "STATIC_PublicRecordingsFolderTokenValue";
    static constexpr std::string_view BackupsFolderName = "Backups";
    static constexpr std::string_view BackupsFolderTokenValue = "STATIC_BackupsFolderTokenValue";
    static constexpr std::string_view BackupFileExtension = ".tessaryBAK";

    using Text = std::optional<std::string>;
    using Folder = std::optional<platform::StorageFolder>;
    using Files = std::optional<std::vector<platform::StorageFile>>;

    // The process-wide instance the system's own code uses.
    static AppHelper& Instance();

    // A new instance with every field none (activation by class name).
    AppHelper() = default;

    // --- Folders -------------------------------------------------------------------------

    platform::Task<bool> Initialize();
    platform::Task<bool> EnsureAppPublicFolder();
    // Finds or creates the public folder, then its three companions. False only when the public
    // folder can be neither found nor created; a missing companion keeps its path as it was.
    platform::Task<bool> EnsureAppPublicFolderInternal();
    platform::Task<Folder> GetAppPublicFolder();
    platform::Task<Folder> CreateAppPublicFolder();
    // Always true.
    platform::Task<bool> EnsureSubFolders();

    platform::Task<Folder> EnsureTempRecordingsFolder();
    platform::Task<Folder> EnsurePublicRecordingsFolder();
    platform::Task<Folder> EnsureBackupsFolder();

    // Look-ups and creations. None when the folder is missing or on any failure (logged).
    platform::Task<Folder> GetTempRecordingsFolder();
    platform::Task<Folder> CreateTempRecordingsFolder();
    platform::Task<Folder> GetPublicRecordingsFolder();
    platform::Task<Folder> CreatePublicRecordingsFolder();
    platform::Task<Folder> GetBackupsFolder();
    platform::Task<Folder> CreateBackupsFolder();

    // The paths recorded by the ensure chain; none until their folder was found or created.
    Text GetTempRecordingsPath() const { return _tempRecordingsPath; }
    Text GetPublicRecordingsPath() const { return _publicRecordingsPath; }
    Text GetBackupsPath() const { return _publicBackupsPath; }

    const Folder& PublicFolder() const noexcept { return _publicFolder; }
    void PublicFolder(Folder folder) { _publicFolder = std::move(folder); }

    // --- Backups, lists and text files ---------------------------------------------------

    // The whole file remembered under the token, as UTF-8; none for a blank or unknown token.
    platform::Task<Text> ReadTextFile(Text filePathGuid);
    // Writes content as the backup fileName + ".tessaryBAK" and answers its full path. The
    // previous backup of that name is replaced only by a complete, durable new one.
    platform::Task<Text> WriteBackupFile(Text fileName, Text content);
    // The backup named exactly fileName (extension included).
    platform::Task<Text> ReadBackupFile(Text fileName);
    platform::Task<Files> GetBackupFiles();
    platform::Task<Files> GetRecordedFiles();
    // Indented JSON arrays; none when the folder is missing or empty. A file whose properties
    // cannot be read fails the whole list.
    // Name kept as the system spells it.
    platform::Task<Text> GetBackupFilesJosn();
    // Name kept as the system spells it.
    platform::Task<Text> GetRecordedFilesJosn();

    // New arrays on every call.
    std::vector<std::string> GetAudioFilesExts() const;
    std::vector<std::string> GetVideoFilesExts() const;
    std::vector<std::string> GetMediaFilesExts() const;

private:
    Text _publicRecordingsPath;
    Text _publicBackupsPath;
    Text _tempRecordingsPath;
    Folder _publicFolder;
};

}  // namespace TessaryIPTV::JS::Common

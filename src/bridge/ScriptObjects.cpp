/*
 * Pairs script-visible names with the C++ methods they run, one table for each bridged class, and
 * wraps a bridged object together with its table as a script object. Two private builders fill the
 * tables. Two accessors build each table on first use and hand out the same instance from then on.
 * The two factories combine a caller's weak pointer with that shared table, so a new script object
 * costs no new table.
 */
#include "bridge/ScriptObjects.h"

#include "bridge/BoundScriptObject.h"

namespace TessaryIPTV::JS::ScriptObjects {

namespace {

// Fills the web interface's table in one chained expression. The string is the name registered for
// the script and the member pointer is the code behind it. The compiler checks the pointer but not
// the string, so a misspelt name still builds. Spellings such as "getDeviceEthernetMACAdress" are
// part of the script's contract: changing one here alone breaks the pages that call it.
platform::ScriptMethodTable<JSWebInterface> MakeWebInterfaceMethods() {
    using W = JSWebInterface;
    // The entries keep the interface's slot order, not a strictly alphabetical one:
    // readTextFileAsync stands before readTextFile. Add a new method at its slot, not where
    // sorting would put it.
    platform::ScriptMethodTable<W> t;
    // The script interface in slot order.
    t.Add("getBackupsFiles", &W::getBackupsFiles)
        .Add("getDeviceEthernetMACAdress", &W::getDeviceEthernetMACAdress)
        .Add("getDeviceHardwareID", &W::getDeviceHardwareID)
        .Add("getDeviceID", &W::getDeviceID)
        .Add("getDeviceName", &W::getDeviceName)
        .Add("getDeviceWifiMACAdress", &W::getDeviceWifiMACAdress)
        .Add("getHomeMigrationStatus", &W::getHomeMigrationStatus)
        .Add("getIsOfficial", &W::getIsOfficial)
        .Add("getIsXBox", &W::getIsXBox)
        .Add("getLastKeyCode", &W::getLastKeyCode)
        .Add("getOSVersion", &W::getOSVersion)
        .Add("getPlayerType", &W::getPlayerType)
        .Add("getRecordedFiles", &W::getRecordedFiles)
        .Add("getSDKVersionValue", &W::getSDKVersionValue)
        .Add("hasRemoteControl", &W::hasRemoteControl)
        .Add("hasStorageAccessPermission", &W::hasStorageAccessPermission)
        .Add("indicateKeyPressed", &W::indicateKeyPressed)
        .Add("isAppLoaded", &W::isAppLoaded)
        .Add("isTouchSupported", &W::isTouchSupported)
        .Add("logMessage", &W::logMessage)
        .Add("onAppLoaded", &W::onAppLoaded)
        .Add("onReminderItemsChanged", &W::onReminderItemsChanged)
        .Add("onSynchronizeJSEndPoints", &W::onSynchronizeJSEndPoints)
        .Add("onSynchronizeJSTime", &W::onSynchronizeJSTime)
        .Add("openDeviceSettings", &W::openDeviceSettings)
        .Add("openFileSelector", &W::openFileSelector)
        .Add("pullPendingStartupJson", &W::pullPendingStartupJson)
        .Add("readBackupFile", &W::readBackupFile)
        .Add("readTextFileAsync", &W::readTextFileAsync)
        .Add("readTextFile", &W::readTextFile)
        .Add("reloadApp", &W::reloadApp)
        .Add("removeFile", &W::removeFile)
        .Add("requestStorageAccessPermission", &W::requestStorageAccessPermission)
        .Add("setBackground", &W::setBackground)
        .Add("setLastKeyCode", &W::setLastKeyCode)
        .Add("setPendingStartupJson", &W::setPendingStartupJson)
        .Add("setPublicBackupsPath", &W::setPublicBackupsPath)
        .Add("setPublicRecordingsPath", &W::setPublicRecordingsPath)
        .Add("setTempRecordingsPath", &W::setTempRecordingsPath)
        .Add("synchronizeAppSettings", &W::synchronizeAppSettings)
        .Add("terminateApp", &W::terminateApp)
        .Add("writeBackupFile", &W::writeBackupFile);
    // Returned by value; the accessor's static takes it over, so no reference to this local leaves
    // the function.
    return t;
}

// Works like the builder above, for the player class. An entry holds a pointer to a member and no
// player, which is why one table can serve several players at once.
platform::ScriptMethodTable<JSVLCMediaPlayer> MakePlayerMethods() {
    using P = JSVLCMediaPlayer;
    // refreshCastDevices and refreshCastDevicesInternal are separate entries bound to separate
    // methods. The second stays last, after the contract's own operations, so that their positions
    // do not shift.
    platform::ScriptMethodTable<P> t;
    // The player contract in its order, then the class interface's one operation.
    t.Add("onAppLoaded", &P::onAppLoaded)
        .Add("setTempRecordingsPath", &P::setTempRecordingsPath)
        .Add("setPublicRecordingsPath", &P::setPublicRecordingsPath)
        .Add("stopAndDeAttach", &P::stopAndDeAttach)
        .Add("resumeAndAttach", &P::resumeAndAttach)
        .Add("releaseResources", &P::releaseResources)
        .Add("setDisplayRect", &P::setDisplayRect)
        .Add("showPlayerBackground", &P::showPlayerBackground)
        .Add("play", &P::play)
        .Add("startRecording", &P::startRecording)
        .Add("stopRecording", &P::stopRecording)
        .Add("stop", &P::stop)
        .Add("pause", &P::pause)
        .Add("resume", &P::resume)
        .Add("seek", &P::seek)
        .Add("switchAudioTrack", &P::switchAudioTrack)
        .Add("switchSubtitleTrack", &P::switchSubtitleTrack)
        .Add("setActiveCastDevice", &P::setActiveCastDevice)
        .Add("refreshCastDevices", &P::refreshCastDevices)
        .Add("getVideoWidth", &P::getVideoWidth)
        .Add("getVideoHeight", &P::getVideoHeight)
        .Add("getDurationMS", &P::getDurationMS)
        .Add("getCurrentTimeMS", &P::getCurrentTimeMS)
        .Add("getAudioTracks", &P::getAudioTracks)
        .Add("getVideoTracks", &P::getVideoTracks)
        .Add("getSubtitleTracks", &P::getSubtitleTracks)
        .Add("getCastDevices", &P::getCastDevices)
        .Add("getCastDeviceName", &P::getCastDeviceName)
        .Add("setSoundLevelRatio", &P::setSoundLevelRatio)
        .Add("showPlayerUI", &P::showPlayerUI)
        .Add("refreshCastDevicesInternal", &P::refreshCastDevicesInternal);
    // A method missing from the chain above is not in the table, even though the class declares it
    // public.
    return t;
}

}  // namespace

// Returns a reference that stays valid until the program's static objects are destroyed, so
// callers may keep it without copying the table.
const platform::ScriptMethodTable<JSWebInterface>& WebInterfaceMethods() {
    // A function-local static: built by the first call, with the language making concurrent first
    // calls wait for that one build. If the build throws, the next call tries again.
    static const auto table = MakeWebInterfaceMethods();
    return table;
}

// The player counterpart, with the same lifetime and first-call rules. Its table is independent of
// the web interface's, so using one does not build the other.
const platform::ScriptMethodTable<JSVLCMediaPlayer>& PlayerMethods() {
    // Const, so no caller can add or replace an entry after the build.
    static const auto table = MakePlayerMethods();
    return table;
}

// Each call makes a new script object. The weak pointer is passed on without being locked, so
// nothing here checks that the web interface still exists, and the caller must keep its own shared
// pointer for as long as the script needs the object.
std::shared_ptr<platform::IScriptObject> ForWebInterface(std::weak_ptr<JSWebInterface> webInterface) {
    return std::make_shared<BoundScriptObject<JSWebInterface>>(std::move(webInterface), WebInterfaceMethods());
}

// Called once per player: two players give two script objects, each with its own weak pointer,
// over the same table.
std::shared_ptr<platform::IScriptObject> ForPlayer(std::weak_ptr<JSVLCMediaPlayer> player) {
    return std::make_shared<BoundScriptObject<JSVLCMediaPlayer>>(std::move(player), PlayerMethods());
}

}  // namespace TessaryIPTV::JS::ScriptObjects

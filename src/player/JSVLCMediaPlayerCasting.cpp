// Casting to network renderers found by libvlc's renderer discovery.

#include "player/JSVLCMediaPlayer.h"
#include "services/common/Guarded.h"
#include "services/common/JSHelper.h"

namespace TessaryIPTV::JS {

using Common::Guarded;
using Common::LogWhen;

using Common::JSHelper;

// Discovery, the device list and the renderer switch are built by the casting work; until then
// no device is ever listed or active.
void JSVLCMediaPlayer::startDiscovererInternal() {}

void JSVLCMediaPlayer::stopDiscovererInternal() { _renderDiscoverer.reset(); }

bool JSVLCMediaPlayer::setActiveCastDeviceInternal(std::optional<std::string>) { return false; }

bool JSVLCMediaPlayer::setActiveCastDevice(std::optional<std::string> deviceName) {
    return Guarded(
        TAG, "Error in setActiveCastDevice",
        [&] {
            (void)setActiveCastDeviceInternal(JSHelper::FixInputArgument(deviceName));
            return true;
        },
        false, LogWhen::Debug);
}

void JSVLCMediaPlayer::refreshCastDevicesInternal() {
    Guarded(TAG, "Error in refreshCastDevicesInternal", [&] {
        stopDiscovererInternal();
        startDiscovererInternal();
    }, LogWhen::Debug);
}

std::string JSVLCMediaPlayer::getCastDevices() {
    const std::lock_guard lock(_castLockObject);
    return "";
}

std::string JSVLCMediaPlayer::getCastDeviceName() { return JSHelper::FixOutputArgument(_activeCastDeviceName); }

}  // namespace TessaryIPTV::JS

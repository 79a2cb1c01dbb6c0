/*
 * Gives the process its one shared media controls object, made on first use and made again once
 * its last holder has let go. A test for an override comes first; otherwise the session bus is
 * tried, and a platform Error on the way leads to controls without a desktop side.
 */
#include "platform/linux/media/SessionMediaControls.h"

#include <unistd.h>

#include <mutex>

#include "platform/core/Error.h"
#include "platform/linux/GLibHandles.h"
#include "platform/linux/media/MprisMediaControls.h"
#include "platform/linux/media/NullMediaControls.h"
#include "platform/media/MediaControlsOverride.h"
#include "platform/system/AppIdentity.h"

namespace platform {

namespace linux_backend {

namespace {

std::string SessionBusAddress() {
    ErrorSlot error;
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, error.Out());
    if (!address) throw Error(ErrorKind::Unavailable, "no session bus: " + error.Message());
    return GCharPtr(address).get();
}

}  // namespace

std::string MprisBusName() {
    return std::string(AppIdentity::MprisBusNamePrefix) + ".instance" + std::to_string(getpid());
}

std::shared_ptr<MediaControlsState> MakeSessionMediaControls() {
    try {
        // Both steps can throw Error, for a missing bus address or a failed connection, and both
        // end in the fallback below.
        return MprisMediaControls::Connect(SessionBusAddress(), MprisBusName());
    } catch (const Error& failure) {
        g_message("The media controls stay off the desktop: %s", failure.what());
        return std::make_shared<NullMediaControls>();
    }
}

}  // namespace linux_backend

// One object per view, and this process has one view: it lives while a player holds it.
std::shared_ptr<IMediaControls> IMediaControls::ForCurrentView() {
    if (auto replaced = MediaControlsOverride::Current()) return replaced;
    static std::mutex mutex;
    static std::weak_ptr<IMediaControls> current;
    // Held while the object is made, so two first callers cannot both try to own the same bus
    // name.
    std::lock_guard lock(mutex);
    if (auto existing = current.lock()) return existing;
    std::shared_ptr<IMediaControls> made = linux_backend::MakeSessionMediaControls();
    current = made;
    return made;
}

}  // namespace platform

/*
 * Attaches the callback type by type and records each success, so a refusal halfway, or
 * destruction, undoes just what was attached.
 */
#include "player/VlcEventSubscription.h"

#include <string>

#include "platform/core/Error.h"

namespace TessaryIPTV::JS {

VlcEventSubscription::VlcEventSubscription(libvlc_event_manager_t* manager,
                                           const std::vector<libvlc_event_type_t>& types,
                                           libvlc_callback_t callback, void* data)
    : _manager(manager), _callback(callback), _data(data) {
    if (!_manager) throw platform::Error(platform::ErrorKind::Unavailable, "libvlc gave no event manager");
    // Room is made before the first attach: push_back then cannot throw and leave an attached
    // event unrecorded.
    _attached.reserve(types.size());
    for (const auto type : types) {
        if (libvlc_event_attach(_manager, type, _callback, _data) != 0) {
            // The destructor does not run for an object whose constructor throws, so the earlier
            // types are detached here.
            DetachAll();
            throw platform::Error(platform::ErrorKind::Unavailable,
                                  "libvlc_event_attach refused event " + std::to_string(type));
        }
        _attached.push_back(type);
    }
}

VlcEventSubscription::~VlcEventSubscription() { DetachAll(); }

void VlcEventSubscription::DetachAll() noexcept {
    for (const auto type : _attached) libvlc_event_detach(_manager, type, _callback, _data);
    _attached.clear();
}

}  // namespace TessaryIPTV::JS

#pragma once
// Attaches one callback to a list of events of a libvlc event manager, and detaches them all, in
// the same order, when it is destroyed. Once detached the callback is not running and is never
// called again (libvlc sends events under the manager's lock), so the callback's data may go.

#include <vector>

#include <vlc/vlc.h>

namespace TessaryIPTV::JS {

class VlcEventSubscription {
public:
    // Throws platform::Error (Unavailable) when libvlc refuses an attachment; what was attached
    // by then is detached again.
    VlcEventSubscription(libvlc_event_manager_t* manager, const std::vector<libvlc_event_type_t>& types,
                         libvlc_callback_t callback, void* data);
    ~VlcEventSubscription();
    VlcEventSubscription(const VlcEventSubscription&) = delete;
    VlcEventSubscription& operator=(const VlcEventSubscription&) = delete;

private:
    void DetachAll() noexcept;

    libvlc_event_manager_t* _manager;
    libvlc_callback_t _callback;
    void* _data;
    std::vector<libvlc_event_type_t> _attached;
};

}  // namespace TessaryIPTV::JS

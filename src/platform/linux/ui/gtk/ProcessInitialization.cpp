#include "platform/ui/ProcessInitialization.h"

#include <X11/Xlib.h>

#include "platform/core/Error.h"

namespace platform {

void InitializeProcess() {
    // Xlib's own locking, before any other Xlib call: GTK, WebKit and libvlc's video output
    // reach the display from different threads.
    if (XInitThreads() == 0) throw Error(ErrorKind::Unavailable, "XInitThreads failed");
}

}  // namespace platform

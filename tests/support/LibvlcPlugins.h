#pragma once
// Keeps libvlc's plugins loaded for the life of the test process.

#include <vlc/vlc.h>

namespace tests {

// libvlc unloads its plugins (dlclose) when its last instance is released; what the plugins and
// the libraries they pulled in (libavcodec, ...) still hold then looks leaked to LeakSanitizer.
// One idle instance kept for the life of the test process keeps them loaded.
inline void KeepLibvlcPluginsLoaded() {
    static libvlc_instance_t* const keeper = [] {
        const char* options[] = {"--vout=dummy", "--aout=dummy"};
        return libvlc_new(2, options);
    }();
    (void)keeper;
}

}  // namespace tests

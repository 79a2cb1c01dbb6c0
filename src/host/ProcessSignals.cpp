/*
 * Ignores two write-related signals process-wide; programs started through exec inherit that
 * setting.
 */
#include "host/ProcessSignals.h"

#include <csignal>

namespace TessaryIPTV {

void IgnoreWriteSignals() noexcept {
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace TessaryIPTV

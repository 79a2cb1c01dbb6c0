#pragma once
// Write failures stay write failures: a write to a closed socket or pipe fails with EPIPE and a
// write past the file-size limit with EFBIG, instead of SIGPIPE or SIGXFSZ ending the whole
// process (in the middle of a backup or a recording move, say). Set once by the process entry.

namespace TessaryIPTV {

void IgnoreWriteSignals() noexcept;

}  // namespace TessaryIPTV

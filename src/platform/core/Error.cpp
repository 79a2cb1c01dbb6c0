/*
 * Maps each failure kind to a string literal spelled like its enumerator, so callers can keep the
 * pointer and never free it.
 */
#include "platform/core/Error.h"

namespace platform {

const char* ToString(ErrorKind kind) noexcept {
    switch (kind) {
        case ErrorKind::NotFound: return "NotFound";
        case ErrorKind::InUse: return "InUse";
        case ErrorKind::InvalidName: return "InvalidName";
        case ErrorKind::AlreadyExists: return "AlreadyExists";
        case ErrorKind::Unavailable: return "Unavailable";
        case ErrorKind::Io: return "Io";
        case ErrorKind::OutOfRange: return "OutOfRange";
        case ErrorKind::NotSupported: return "NotSupported";
    }
    // Reached only by a value cast from outside the enumerators.
    return "Unknown";
}

}  // namespace platform

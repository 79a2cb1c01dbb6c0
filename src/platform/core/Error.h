#pragma once
// The platform layer's one failure type. The layer fails loudly; the system's own code catches
// at its boundary and answers its neutral value.

#include <stdexcept>
#include <string>

namespace platform {

enum class ErrorKind { NotFound, InUse, InvalidName, AlreadyExists, Unavailable, Io, OutOfRange, NotSupported };

const char* ToString(ErrorKind kind) noexcept;

class Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& what) : std::runtime_error(what), _kind(kind) {}
    ErrorKind Kind() const noexcept { return _kind; }

private:
    ErrorKind _kind;
};

}  // namespace platform

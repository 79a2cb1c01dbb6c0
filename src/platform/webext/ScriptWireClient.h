#pragma once
// The calling end of the script-call socket, as the web process uses it: connect and present
// the secret, then one blocking call at a time. After sending a request it spins on a
// non-blocking read for a short bound before it blocks in poll(), so an answer that comes
// quickly costs no scheduler wake-up. No main loop runs while it waits. Header-only, for the
// extension; the UI side's tests drive the server with it too.

#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/UniqueFd.h"
#include "platform/webext/ScriptWire.h"

namespace platform::webext::wire {

using UniqueFd = ::platform::UniqueFd;

inline std::system_error SystemError(const char* step) { return std::system_error(errno, std::generic_category(), step); }

// Fills address with path; a path too long for sun_path throws ProtocolError.
inline socklen_t UnixAddress(std::string_view path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof(address.sun_path)) throw ProtocolError("socket path too long: " + std::string(path));
    path.copy(address.sun_path, path.size());
    return static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
}

class Client {
public:
    static constexpr std::chrono::microseconds kDefaultSpin{200};

    // Connects to path and sends the hello. Throws std::system_error or ProtocolError.
    Client(std::string_view path, std::string_view secret, std::chrono::microseconds spin = kDefaultSpin)
        : _fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)), _spin(spin) {
        if (!_fd) throw SystemError("socket");
        sockaddr_un address;
        const socklen_t length = UnixAddress(path, address);
        while (::connect(_fd.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0)
            if (errno != EINTR) throw SystemError("connect");
        SendAll(Frame(secret));
    }

    // One request, one reply. A connection that breaks throws; the client is then unusable.
    Reply Call(const Request& request) {
        SendAll(Frame(EncodeRequest(request)));
        return DecodeReply(ReadFrame());
    }

    // Sends bytes as they stand, for tests that break the protocol on purpose.
    void SendRaw(std::string_view bytes) { SendAll(bytes); }
    std::string ReadFrame() {
        for (;;) {
            if (auto payload = _in.Next(kMaxFrame)) return std::move(*payload);
            Receive();
        }
    }
    int Fd() const noexcept { return _fd.Get(); }

private:
    void SendAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(_fd.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0) {
                if (errno == EINTR) continue;
                throw SystemError("send");
            }
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
    }

    // Reads what has arrived: non-blocking reads until the spin bound, then a blocking poll.
    void Receive() {
        char buffer[16384];
        const auto spinUntil = std::chrono::steady_clock::now() + _spin;
        bool spinning = _spin.count() > 0;
        for (;;) {
            const ssize_t got = ::recv(_fd.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
            if (got > 0) {
                _in.Append(buffer, static_cast<std::size_t>(got));
                return;
            }
            if (got == 0) throw ProtocolError("the UI process closed the connection");
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) throw SystemError("recv");
            if (spinning && std::chrono::steady_clock::now() < spinUntil) continue;
            spinning = false;
            pollfd wait{_fd.Get(), POLLIN, 0};
            if (::poll(&wait, 1, -1) < 0 && errno != EINTR) throw SystemError("poll");
        }
    }

    UniqueFd _fd;
    std::chrono::microseconds _spin;
    FrameBuffer _in;
};

}  // namespace platform::webext::wire

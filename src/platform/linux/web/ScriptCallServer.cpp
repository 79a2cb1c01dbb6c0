/*
 * Answers script calls that arrive as framed requests on a Unix socket, all driven by watches on
 * one GLib main context. Accept creates a Connection for each peer; Read collects its bytes,
 * Process cuts them into frames, Answer runs the named native method and Flush sends the reply. A
 * connection's first frame must be the secret, which InitData hands out together with the socket
 * path and the objects' methods. One reply at a time is in flight per connection, and OnWritable
 * resumes both sending and processing when the socket had been full.
 */
#include "platform/linux/web/ScriptCallServer.h"

#include <errno.h>
#include <glib-unix.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/core/Error.h"
#include "platform/core/Utf8.h"

namespace platform::linux_backend {

namespace {

constexpr const char* kSocketName = "call.sock";

std::string MakeSecret() {
    std::string secret(wire::kSecretSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(secret.data()), static_cast<int>(secret.size())) != 1)
        throw Error(ErrorKind::Unavailable, "No random bytes for the script-call secret");
    return secret;
}

// The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
// sides. Its running time does not depend on where the bytes differ.
bool SecretMatches(std::string_view presented, std::string_view secret) {
    return presented.size() == secret.size() && CRYPTO_memcmp(presented.data(), secret.data(), secret.size()) == 0;
}

std::string Qualified(std::string_view object, std::string_view method) {
    return std::string(object) + "." + std::string(method);
}

}  // namespace

// One accepted peer. Its address is the callback data of its watches, so it lives behind a
// unique_ptr and must stay in place until they are gone. The closing flag only marks it; the watch
// callbacks do the actual removal.
struct ScriptCallServer::Connection {
    ScriptCallServer* server;
    wire::UniqueFd fd;
    wire::FrameBuffer in;
    std::string out;
    bool authenticated = false;
    bool closing = false;
    // Destroyed before the descriptor they watch.
    GSourcePtr readSource;
    GSourcePtr writeSource;
};

ScriptCallServer::ScriptCallServer(GMainContext* context)
    : _socketPath((_folder.Path() / kSocketName).string()),
      _secret(MakeSecret()),
      _context(RefMainContext(context)),
      _listenFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    if (!_listenFd) throw Error(ErrorKind::Unavailable, "The script-call socket could not be made");
    sockaddr_un address;
    socklen_t length = 0;
    try {
        // An address that cannot be built is reported as Unavailable, like the other socket
        // failures of this constructor.
        length = wire::UnixAddress(_socketPath, address);
    } catch (const wire::ProtocolError& error) {
        throw Error(ErrorKind::Unavailable, error.what());
    }
    if (::bind(_listenFd.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(_listenFd.Get(), 16) != 0)
        throw Error(ErrorKind::Unavailable, "The script-call socket could not listen at " + _socketPath);
    _listenSource = Watch(_listenFd.Get(), G_IO_IN, &ScriptCallServer::OnListenReady, this);
}

ScriptCallServer::~ScriptCallServer() = default;

void ScriptCallServer::SetObject(std::string name, ServedScriptObject served) {
    // Replacing an object swaps the pointer and leaves the old object unaltered, so a call still
    // running on it is not disturbed.
    _objects[std::move(name)] = std::make_shared<const ServedScriptObject>(std::move(served));
}

bool ScriptCallServer::RemoveObject(std::string_view name) {
    const auto found = _objects.find(name);
    if (found == _objects.end()) return false;
    _objects.erase(found);
    return true;
}

platform::webext::InitData ScriptCallServer::InitData() const {
    // This is a snapshot: objects set or removed afterwards do not change data already handed out.
    platform::webext::InitData data{_socketPath, _secret, {}};
    for (const auto& [name, served] : _objects) data.objects.push_back({name, served->methods});
    return data;
}

GVariantPtr ScriptCallServer::InitializationVariant() const {
    return TakeVariant(platform::webext::ToVariant(InitData()), "Building the script objects' initialisation data");
}

GSourcePtr ScriptCallServer::Watch(int fd, GIOCondition condition, gboolean (*callback)(gint, GIOCondition, gpointer),
                                   gpointer data) {
    auto source = Wrap<GSourcePtr>(g_unix_fd_source_new(fd, condition), "g_unix_fd_source_new");
    // Script calls are dispatched ahead of sources of default priority on the same context.
    g_source_set_priority(source.get(), G_PRIORITY_HIGH);
    // No destroy notification is given, so data must outlive the source.
    g_source_set_callback(source.get(), G_SOURCE_FUNC(callback), data, nullptr);
    g_source_attach(source.get(), _context.get());
    return source;
}

gboolean ScriptCallServer::OnListenReady(gint, GIOCondition, gpointer self) {
    static_cast<ScriptCallServer*>(self)->Accept();
    return G_SOURCE_CONTINUE;
}

gboolean ScriptCallServer::OnReadable(gint, GIOCondition, gpointer data) {
    auto& connection = *static_cast<Connection*>(data);
    // Taken before Close, which destroys the connection; nothing may touch connection after that.
    ScriptCallServer& server = *connection.server;
    server.Read(connection);
    if (!connection.closing) return G_SOURCE_CONTINUE;
    server.Close(connection);
    return G_SOURCE_REMOVE;
}

gboolean ScriptCallServer::OnWritable(gint, GIOCondition, gpointer data) {
    auto& connection = *static_cast<Connection*>(data);
    ScriptCallServer& server = *connection.server;
    server.Flush(connection);
    // Part of the reply is still waiting, so this same watch stays in place.
    if (!connection.closing && !connection.out.empty()) return G_SOURCE_CONTINUE;
    // Flush dropped this watch once everything was out; requests that arrived meanwhile are
    // answered now.
    if (!connection.closing) server.Process(connection);
    if (connection.closing) server.Close(connection);
    return G_SOURCE_REMOVE;
}

void ScriptCallServer::Accept() {
    // One wake-up can stand for several waiting peers, so accepting goes on until accept4 has no
    // more to give.
    for (;;) {
        wire::UniqueFd fd(::accept4(_listenFd.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!fd) {
            if (errno == EINTR) continue;
            return;  // EAGAIN, or a peer gone before it was accepted
        }
        auto connection = std::make_unique<Connection>();
        connection->server = this;
        connection->fd = std::move(fd);
        connection->readSource = Watch(connection->fd.Get(), GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR),
                                       &ScriptCallServer::OnReadable, connection.get());
        _connections.push_back(std::move(connection));
    }
}

void ScriptCallServer::Read(Connection& connection) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::recv(connection.fd.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            connection.in.Append(buffer, static_cast<std::size_t>(got));
            // A completely filled buffer suggests that more is waiting; a shorter read ends the
            // loop, and the watch reports whatever comes later.
            if (static_cast<std::size_t>(got) == sizeof buffer) continue;
            break;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The end of the stream, or a broken one. Whole requests that came before it are still
        // answered (their effects happen as the script asked); the replies go nowhere.
        connection.closing = true;
        break;
    }
    // Process does nothing while closing is set, so the flag is lowered for the call and raised
    // again afterwards. If Process sets it itself, for example on a wrong secret, that is kept
    // too.
    const bool ended = connection.closing;
    connection.closing = false;
    Process(connection);
    connection.closing = connection.closing || ended;
}

void ScriptCallServer::Process(Connection& connection) {
    try {
        // While a reply is still going out, the next request waits for it.
        while (!connection.closing && connection.out.empty()) {
            // Until the secret has been accepted, frames are held to the limit for the hello
            // frame.
            auto payload = connection.in.Next(connection.authenticated ? wire::kMaxFrame : wire::kMaxHelloFrame);
            if (!payload) return;
            if (!connection.authenticated) {
                // The first frame is the bare secret and gets no reply; a mismatch ends the
                // connection without an answer.
                if (!SecretMatches(*payload, _secret)) {
                    connection.closing = true;
                    return;
                }
                connection.authenticated = true;
                continue;
            }
            auto request = wire::DecodeRequest(*payload);
            // The loop condition guarantees that out is empty here, so no unsent bytes are
            // overwritten.
            connection.out = wire::Frame(wire::EncodeReply(Answer(request)));
            // If everything goes out at once, the loop takes the next request. Otherwise out keeps
            // the rest, the loop stops and OnWritable carries on later.
            Flush(connection);
        }
    } catch (const wire::ProtocolError&) {
        // A malformed frame or request ends the whole connection, whereas a failed call is
        // answered with a failure and the connection stays open.
        connection.closing = true;
    }
}

ScriptCallResult ScriptCallServer::Answer(wire::Request& request) {
    // Lookups use the names exactly as received; the sanitised forms serve only for messages.
    const auto found = _objects.find(request.object);
    if (found == _objects.end()) return ScriptCallResult::Failure("No script object is named " + Utf8Sanitize(request.object));
    // Held for the call, so a call that removes or replaces its own object still returns safely.
    const std::shared_ptr<const ServedScriptObject> served = found->second;
    const std::string name = Utf8Sanitize(Qualified(request.object, request.method));
    const auto method = std::find_if(served->methods.begin(), served->methods.end(),
                                     [&](const ServedScriptMethod& m) { return m.name == request.method; });
    if (method == served->methods.end()) return ScriptCallResult::Failure("No script method is named " + name);
    // With both ends given, std::equal also compares the counts, so a method with two arguments
    // refuses a call with one or three.
    const bool typesMatch = std::equal(method->arguments.begin(), method->arguments.end(), request.arguments.begin(),
                                       request.arguments.end(),
                                       [](wire::Type type, const wire::Value& value) { return wire::TypeOf(value) == type; });
    if (!typesMatch) return ScriptCallResult::Failure(name + " was called with arguments of other types than it takes");
    ScriptCallResult result;
    // Whatever dispatch throws becomes a failure reply, so it neither unwinds through GLib's C
    // code nor ends the connection.
    try {
        // An empty dispatch is turned into an ordinary failure by the handler below.
        if (!served->dispatch) throw Error(ErrorKind::NotSupported, name + " has no native side");
        result = served->dispatch(request.object, request.method, request.arguments);
    } catch (const std::exception& error) {
        result = ScriptCallResult::Failure(error.what());
    } catch (...) {
        result = ScriptCallResult::Failure(name + " failed");
    }
    if (!result.ok) return ScriptCallResult::Failure(Utf8Sanitize(result.failure));
    // The declared result type is checked as strictly as the arguments. method still points into
    // served, which is held even if the call removed the object.
    if (wire::TypeOf(result.value) != method->result)
        return ScriptCallResult::Failure(name + " answered a " + wire::TypeName(wire::TypeOf(result.value)) + " where it returns a " +
                                         wire::TypeName(method->result));
    if (auto* text = std::get_if<std::string>(&result.value)) *text = Utf8Sanitize(*text);
    return result;
}

void ScriptCallServer::Flush(Connection& connection) {
    while (!connection.out.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into EPIPE; the SIGPIPE raised otherwise
        // ends the process by default.
        const ssize_t sent = ::send(connection.fd.Get(), connection.out.data(), connection.out.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            // A send may take only part: 40 of 100 bytes sent leaves the last 60 for the next
            // round.
            connection.out.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A watch already in place is kept, as when OnWritable's own flush meets a full socket
            // again, so a connection has one write watch at most.
            if (!connection.writeSource)
                connection.writeSource = Watch(connection.fd.Get(), G_IO_OUT, &ScriptCallServer::OnWritable, &connection);
            return;
        }
        // The peer is gone (EPIPE, ECONNRESET): this reply is lost, nothing else.
        connection.out.clear();
        connection.closing = true;
        return;
    }
    // With nothing left to send the watch must go, since a writable socket would wake the loop
    // again and again.
    connection.writeSource.reset();
}

// Erasing the entry destroys the connection with its watches and descriptor, so the caller's
// reference is dangling on return.
void ScriptCallServer::Close(Connection& connection) {
    const auto found = std::find_if(_connections.begin(), _connections.end(),
                                    [&](const std::unique_ptr<Connection>& c) { return c.get() == &connection; });
    if (found != _connections.end()) _connections.erase(found);
}

}  // namespace platform::linux_backend

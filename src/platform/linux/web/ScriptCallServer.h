#pragma once
// The UI process's end of the synchronous script calls. It listens on a Unix-domain socket in a
// private folder; a web process connects, presents the per-run secret (a connection that does
// not is closed) and then sends one request at a time. Each request is answered on the UI
// thread by a high-priority source watching the socket: the object is looked up by name at each
// call, so a call on an object that was removed, or never added, fails cleanly.
//
// The server never waits for a web process: it reads what has arrived and keeps the rest of a
// frame for later, and it writes without blocking (MSG_NOSIGNAL, the remainder on a write
// watch). A web process that goes away in the middle of a call costs that call only.
//
// Thread contract: made, used and destroyed on the thread that runs its main context. Never
// destroy it from inside one of its calls.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/GLibHandles.h"
#include "platform/linux/web/PrivateSocketFolder.h"
#include "platform/linux/web/ServedScriptObject.h"
#include "platform/webext/ScriptInitData.h"
#include "platform/webext/ScriptWireClient.h"

namespace platform::linux_backend {

class ScriptCallServer {
public:
    // Listens at once. Calls are answered on context (the default main context for null).
    // Throws platform::Error (Unavailable) when the socket or the secret cannot be made.
    explicit ScriptCallServer(GMainContext* context = nullptr);
    ~ScriptCallServer();
    ScriptCallServer(const ScriptCallServer&) = delete;
    ScriptCallServer& operator=(const ScriptCallServer&) = delete;

    // Adds the object under name, replacing one of the same name.
    void SetObject(std::string name, ServedScriptObject served);
    // False when no object had that name.
    bool RemoveObject(std::string_view name);

    const std::string& SocketPath() const noexcept { return _socketPath; }
    const std::string& Secret() const noexcept { return _secret; }
    // The socket, the secret and the objects as they stand, for a web process about to start.
    platform::webext::InitData InitData() const;
    GVariantPtr InitializationVariant() const;

    // Connections accepted and not yet closed, with or without the secret.
    std::size_t ConnectionCount() const noexcept { return _connections.size(); }

    struct Connection;

private:
    static gboolean OnListenReady(gint fd, GIOCondition condition, gpointer self);
    static gboolean OnReadable(gint fd, GIOCondition condition, gpointer connection);
    static gboolean OnWritable(gint fd, GIOCondition condition, gpointer connection);

    void Accept();
    void Read(Connection& connection);
    void Process(Connection& connection);
    void Flush(Connection& connection);
    void Close(Connection& connection);
    ScriptCallResult Answer(wire::Request& request);
    GSourcePtr Watch(int fd, GIOCondition condition, gboolean (*callback)(gint, GIOCondition, gpointer), gpointer data);

    PrivateSocketFolder _folder;
    std::string _socketPath;
    std::string _secret;
    GMainContextPtr _context;
    std::map<std::string, std::shared_ptr<const ServedScriptObject>, std::less<>> _objects;
    // Destroyed in this order: the connections, the listening watch, the listening socket.
    wire::UniqueFd _listenFd;
    GSourcePtr _listenSource;
    std::vector<std::unique_ptr<Connection>> _connections;
};

}  // namespace platform::linux_backend

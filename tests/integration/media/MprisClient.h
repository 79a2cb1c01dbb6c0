#pragma once
// A D-Bus client of the test's own, on its own connection: reads the MPRIS object's properties,
// calls its methods and collects its PropertiesChanged signals. Everything runs on the test's
// thread; signals are delivered to a private main context that Changes() drains.

#include <gio/gio.h>

#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/linux/GLibHandles.h"

namespace tests {

using platform::linux_backend::ErrorSlot;
using platform::linux_backend::GCharPtr;
using platform::linux_backend::GMainContextPtr;
using platform::linux_backend::GObjectPtr;
using platform::linux_backend::GVariantPtr;
using platform::linux_backend::ThreadDefaultContext;

class MprisClient {
public:
    static constexpr const char* kPath = "/org/mpris/MediaPlayer2";
    static constexpr const char* kRoot = "org.mpris.MediaPlayer2";
    static constexpr const char* kPlayer = "org.mpris.MediaPlayer2.Player";

    // One signal: the changed properties by name, each value printed in GVariant text form.
    using Change = std::map<std::string, std::string>;

    MprisClient(const std::string& address, std::string service)
        : _service(std::move(service)), _context(g_main_context_new()) {
        ThreadDefaultContext scope(_context.get());
        ErrorSlot error;
        const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
        GDBusConnection* made =
            g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, error.Out());
        if (!made) throw std::runtime_error("test client cannot connect: " + error.Message());
        _connection.reset(made);
        g_dbus_connection_set_exit_on_close(made, FALSE);
        _subscription = g_dbus_connection_signal_subscribe(made, nullptr, "org.freedesktop.DBus.Properties",
                                                           "PropertiesChanged", kPath, nullptr,
                                                           G_DBUS_SIGNAL_FLAGS_NONE, OnSignal, this, nullptr);
    }
    ~MprisClient() {
        g_dbus_connection_signal_unsubscribe(_connection.get(), _subscription);
        ErrorSlot error;
        g_dbus_connection_close_sync(_connection.get(), nullptr, error.Out());
        while (g_main_context_iteration(_context.get(), FALSE)) {
        }
    }
    MprisClient(const MprisClient&) = delete;
    MprisClient& operator=(const MprisClient&) = delete;

    // The property's value, or the D-Bus error's text prefixed "error: ".
    std::string Get(const char* interfaceName, const char* property) {
        ErrorSlot error;
        GVariant* reply = g_dbus_connection_call_sync(
            _connection.get(), _service.c_str(), kPath, "org.freedesktop.DBus.Properties", "Get",
            g_variant_new("(ss)", interfaceName, property), G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1,
            nullptr, error.Out());
        if (!reply) return "error: " + error.Message();
        const GVariantPtr owned(reply);
        GVariant* inner = nullptr;
        g_variant_get(reply, "(v)", &inner);
        const GVariantPtr value(inner);
        return Print(inner);
    }
    std::string Player(const char* property) { return Get(kPlayer, property); }

    // Calls a method without arguments; answers the D-Bus error's text, empty on success.
    std::string Call(const char* interfaceName, const char* method, GVariant* arguments = nullptr) {
        ErrorSlot error;
        GVariant* reply = g_dbus_connection_call_sync(_connection.get(), _service.c_str(), kPath, interfaceName,
                                                      method, arguments, nullptr, G_DBUS_CALL_FLAGS_NONE, -1,
                                                      nullptr, error.Out());
        if (!reply) return error.Message();
        const GVariantPtr owned(reply);
        return {};
    }

    // Sends count calls of a player method without waiting for their answers.
    void SendCalls(const char* method, int count) {
        ThreadDefaultContext scope(_context.get());
        for (int i = 0; i < count; ++i) {
            g_dbus_connection_call(_connection.get(), _service.c_str(), kPath, kPlayer, method, nullptr, nullptr,
                                   G_DBUS_CALL_FLAGS_NONE, -1, nullptr, OnAnswer, this);
            ++_unanswered;
        }
    }
    // Waits until every sent call has an answer (a reply or an error); answers how many replied.
    int WaitForAnswers() {
        while (_unanswered > 0) g_main_context_iteration(_context.get(), TRUE);
        return std::exchange(_replied, 0);
    }

    bool NameHasOwner(const std::string& name) {
        ErrorSlot error;
        GVariant* reply = g_dbus_connection_call_sync(
            _connection.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "NameHasOwner", g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1,
            nullptr, error.Out());
        if (!reply) throw std::runtime_error("NameHasOwner: " + error.Message());
        const GVariantPtr owned(reply);
        gboolean has = FALSE;
        g_variant_get(reply, "(b)", &has);
        return has;
    }

    // Takes a name on the bus, as another program would.
    void OwnName(const std::string& name) {
        ErrorSlot error;
        GVariant* reply = g_dbus_connection_call_sync(
            _connection.get(), "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", name.c_str(), 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
            -1, nullptr, error.Out());
        if (!reply) throw std::runtime_error("RequestName: " + error.Message());
        const GVariantPtr owned(reply);
    }

    // The signals received so far and not yet taken. A round trip to the object first: the object
    // sends its signals before that reply, so every change made before the call is in.
    std::vector<Change> Changes() {
        Player("PlaybackStatus");
        while (g_main_context_iteration(_context.get(), FALSE)) {
        }
        return std::exchange(_changes, {});
    }

    static std::string Print(GVariant* value) {
        return GCharPtr(g_variant_print(value, FALSE)).get();
    }

private:
    static void OnAnswer(GObject* connection, GAsyncResult* result, gpointer data) {
        auto& client = *static_cast<MprisClient*>(data);
        ErrorSlot error;
        if (GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, error.Out())) {
            const GVariantPtr owned(reply);
            ++client._replied;
        }
        --client._unanswered;
    }

    static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                         GVariant* parameters, gpointer data) {
        auto& client = *static_cast<MprisClient*>(data);
        const gchar* interfaceName = nullptr;
        g_variant_get_child(parameters, 0, "&s", &interfaceName);
        const GVariantPtr changed(g_variant_get_child_value(parameters, 1));
        Change change;
        change["(interface)"] = interfaceName;
        GVariantIter entries;
        g_variant_iter_init(&entries, changed.get());
        const gchar* name = nullptr;
        GVariant* value = nullptr;
        while (g_variant_iter_loop(&entries, "{&sv}", &name, &value)) change[name] = Print(value);
        client._changes.push_back(std::move(change));
    }

    std::string _service;
    GMainContextPtr _context;
    GObjectPtr<GDBusConnection> _connection;
    guint _subscription = 0;
    std::vector<Change> _changes;
    int _unanswered = 0;
    int _replied = 0;
};

}  // namespace tests

/*
 * Subscribes to logind's PrepareForSleep signal over D-Bus and turns it into a notification of the
 * application. The constructor connects, subscribes and then waits for one reply from the bus;
 * OnSignal later does the forwarding through the Native it was given as data. A non-zero
 * subscription id marks the monitor as active and tells the destructor that there is something to
 * undo.
 */
#include "platform/linux/ui/gtk/LogindSleepMonitor.h"

#include <gio/gio.h>

#include "platform/linux/GLibHandles.h"

namespace platform::linux_backend {

namespace {
constexpr const char* LogindPath = "/org/freedesktop/login1";
constexpr const char* LogindManager = "org.freedesktop.login1.Manager";
}  // namespace

struct LogindSleepMonitor::Native {
    ApplicationBase* application = nullptr;
    GObjectPtr<GDBusConnection> connection;
    guint subscription = 0;

    static void OnSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                         GVariant* parameters, gpointer data) {
        // g_variant_get needs a matching type, and with no sender set the signal may come from any
        // peer on the bus.
        if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(b)"))) return;
        // A gboolean, not a bool: g_variant_get writes an int-sized value for "b".
        gboolean start = FALSE;
        g_variant_get(parameters, "(b)", &start);
        auto* self = static_cast<Native*>(data);
        if (start)
            self->application->RaiseSuspending();
        else
            self->application->RaiseResuming();
    }
};

LogindSleepMonitor::LogindSleepMonitor(ApplicationBase& application, const LogindBus& bus)
    : _native(std::make_unique<Native>()) {
    // Kept as a plain pointer, so the application must outlive the monitor.
    _native->application = &application;
    ErrorSlot error;
    GDBusConnection* connection =
        bus.address.empty()
            ? g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, error.Out())
            : g_dbus_connection_new_for_address_sync(
                  bus.address.c_str(),
                  static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                    G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                  nullptr, nullptr, error.Out());
    if (!connection) return;  // no system bus: never raised
    _native->connection.reset(connection);
    // Native sits on the heap, so the pointer handed over stays valid until the destructor has
    // unsubscribed.
    _native->subscription = g_dbus_connection_signal_subscribe(
        connection, bus.sender.empty() ? nullptr : bus.sender.c_str(), LogindManager, "PrepareForSleep", LogindPath,
        nullptr, G_DBUS_SIGNAL_FLAGS_NONE, Native::OnSignal, _native.get(), nullptr);
    // One round trip: the bus has the match rule once its answer is back.
    const GVariantPtr reply(g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "GetId", nullptr, nullptr,
                                                  G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr));
}

LogindSleepMonitor::~LogindSleepMonitor() {
    if (_native->subscription != 0)
        g_dbus_connection_signal_unsubscribe(_native->connection.get(), _native->subscription);
}

bool LogindSleepMonitor::IsActive() const noexcept { return _native->subscription != 0; }

}  // namespace platform::linux_backend

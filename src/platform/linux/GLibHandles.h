#pragma once
// Single owners of GLib handles, the twin of src/player/VlcHandles.h: move-only, one release
// each. Wrap refuses NULL where a raw handle is taken over, so call sites need no NULL checks.

#include <gio/gio.h>
#include <glib-object.h>
#include <glib.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/core/Error.h"

namespace platform::linux_backend {

template <typename T, void (*Release)(T*)>
using GOwned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

struct GObjectUnref {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};
struct GFreeDeleter {
    void operator()(gpointer memory) const noexcept { g_free(memory); }
};
// An attached source is detached from its context first, so its callback never runs again.
struct GSourceDestroyUnref {
    void operator()(GSource* source) const noexcept {
        g_source_destroy(source);
        g_source_unref(source);
    }
};

// One full reference to a GObject (GDBusConnection, GtkApplication, ...).
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;
using GVariantPtr = GOwned<GVariant, g_variant_unref>;
using GSourcePtr = std::unique_ptr<GSource, GSourceDestroyUnref>;
using GMainContextPtr = GOwned<GMainContext, g_main_context_unref>;
using GErrorPtr = GOwned<GError, g_error_free>;
// A string GLib allocated (g_strdup, g_variant_dup_string, ...).
using GCharPtr = std::unique_ptr<gchar, GFreeDeleter>;
using GDBusNodeInfoPtr = GOwned<GDBusNodeInfo, g_dbus_node_info_unref>;

// Takes over raw; NULL throws Unavailable naming the step that made it.
template <typename Owner>
Owner Wrap(typename Owner::pointer raw, std::string_view step) {
    if (!raw) throw Error(ErrorKind::Unavailable, std::string(step) + " failed");
    return Owner(raw);
}

// A variant as GLib hands it out: a floating one (g_variant_new) is sunk, a full reference is
// taken over as it is.
inline GVariantPtr TakeVariant(GVariant* variant, std::string_view step) {
    if (!variant) throw Error(ErrorKind::Unavailable, std::string(step) + " failed");
    return GVariantPtr(g_variant_take_ref(variant));
}

// A new reference to context (the default context for NULL).
inline GMainContextPtr RefMainContext(GMainContext* context) {
    return GMainContextPtr(g_main_context_ref(context ? context : g_main_context_default()));
}

// The text of a GError for a platform::Error message.
inline std::string Message(const GErrorPtr& error) { return error ? error->message : "unknown error"; }

// One signal handler connection; it is disconnected when the owner goes. The instance is held
// weakly: an instance finalised first has dropped its handlers already, and nothing is left to do.
class SignalConnection {
public:
    SignalConnection() noexcept { g_weak_ref_init(&_instance, nullptr); }
    // Connects handler (with data) to signal of instance, a GObject. An unknown signal throws
    // Unavailable.
    SignalConnection(gpointer instance, const char* signal, GCallback handler, gpointer data) : SignalConnection() {
        _handler = g_signal_connect_data(instance, signal, handler, data, nullptr, GConnectFlags(0));
        if (_handler == 0) throw Error(ErrorKind::Unavailable, std::string("Connecting to signal \"") + signal + "\" failed");
        g_weak_ref_set(&_instance, instance);
    }
    SignalConnection(SignalConnection&& other) noexcept : SignalConnection() { Take(other); }
    SignalConnection& operator=(SignalConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            Take(other);
        }
        return *this;
    }
    SignalConnection(const SignalConnection&) = delete;
    SignalConnection& operator=(const SignalConnection&) = delete;
    ~SignalConnection() {
        Disconnect();
        g_weak_ref_clear(&_instance);
    }

    bool Connected() const noexcept { return _handler != 0; }

    void Disconnect() noexcept {
        if (_handler == 0) return;
        if (gpointer instance = g_weak_ref_get(&_instance)) {
            g_signal_handler_disconnect(instance, _handler);
            g_object_unref(instance);
        }
        g_weak_ref_set(&_instance, nullptr);
        _handler = 0;
    }

private:
    void Take(SignalConnection& other) noexcept {
        gpointer instance = g_weak_ref_get(&other._instance);
        g_weak_ref_set(&_instance, instance);
        if (instance) g_object_unref(instance);
        _handler = std::exchange(other._handler, 0);
        g_weak_ref_set(&other._instance, nullptr);
    }

    GWeakRef _instance;
    gulong _handler = 0;
};

// The out-parameter of a GLib call that can fail; frees what the call left in it.
class ErrorSlot {
public:
    ErrorSlot() = default;
    ~ErrorSlot() { g_clear_error(&_error); }
    ErrorSlot(const ErrorSlot&) = delete;
    ErrorSlot& operator=(const ErrorSlot&) = delete;

    GError** Out() {
        g_clear_error(&_error);
        return &_error;
    }
    std::string Message() const { return _error ? _error->message : "unknown error"; }

private:
    GError* _error = nullptr;
};

// Makes the context the calling thread's default until the scope ends, so that the GIO objects
// made meanwhile deliver their calls and signals there.
class ThreadDefaultContext {
public:
    explicit ThreadDefaultContext(GMainContext* context) : _context(context) { g_main_context_push_thread_default(_context); }
    ~ThreadDefaultContext() { g_main_context_pop_thread_default(_context); }
    ThreadDefaultContext(const ThreadDefaultContext&) = delete;
    ThreadDefaultContext& operator=(const ThreadDefaultContext&) = delete;

private:
    GMainContext* _context;
};

// One object registration on a D-Bus connection; destroying it unregisters the object.
class DBusObjectRegistration {
public:
    DBusObjectRegistration() = default;
    DBusObjectRegistration(GDBusConnection* connection, guint id) : _connection(connection), _id(id) {}
    ~DBusObjectRegistration() { Reset(); }
    DBusObjectRegistration(DBusObjectRegistration&& other) noexcept
        : _connection(std::exchange(other._connection, nullptr)), _id(std::exchange(other._id, 0)) {}
    DBusObjectRegistration& operator=(DBusObjectRegistration&& other) noexcept {
        if (this != &other) {
            Reset();
            _connection = std::exchange(other._connection, nullptr);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    DBusObjectRegistration(const DBusObjectRegistration&) = delete;
    DBusObjectRegistration& operator=(const DBusObjectRegistration&) = delete;

    void Reset() {
        if (_id != 0) g_dbus_connection_unregister_object(_connection, _id);
        _connection = nullptr;
        _id = 0;
    }

private:
    GDBusConnection* _connection = nullptr;  // not owned: the registration dies before it
    guint _id = 0;
};

}  // namespace platform::linux_backend

#pragma once
// Single owners of the GLib handles that the MPRIS backend holds. Each wraps a handle that its
// maker has already checked for NULL.

#include <gio/gio.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace platform::linux_backend::mpris {

template <typename T, void (*Release)(T*)>
using GOwned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

template <typename T>
void UnrefObject(T* object) {
    g_object_unref(object);
}

template <typename T>
void FreeMemory(T* memory) {
    g_free(memory);
}

using CharsOwner = GOwned<gchar, FreeMemory<gchar>>;
using MainContextOwner = GOwned<GMainContext, g_main_context_unref>;
using ConnectionOwner = GOwned<GDBusConnection, UnrefObject<GDBusConnection>>;
using NodeInfoOwner = GOwned<GDBusNodeInfo, g_dbus_node_info_unref>;
using VariantOwner = GOwned<GVariant, g_variant_unref>;

// Takes a new variant, floating or not, into an owner.
inline VariantOwner SinkVariant(GVariant* variant) { return VariantOwner(g_variant_ref_sink(variant)); }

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

// Makes the context the calling thread's default until the scope ends, so that the GDBus objects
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

// One object registration on a connection; destroying it unregisters the object.
class ObjectRegistration {
public:
    ObjectRegistration() = default;
    ObjectRegistration(GDBusConnection* connection, guint id) : _connection(connection), _id(id) {}
    ~ObjectRegistration() { Reset(); }
    ObjectRegistration(ObjectRegistration&& other) noexcept
        : _connection(std::exchange(other._connection, nullptr)), _id(std::exchange(other._id, 0)) {}
    ObjectRegistration& operator=(ObjectRegistration&& other) noexcept {
        if (this != &other) {
            Reset();
            _connection = std::exchange(other._connection, nullptr);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ObjectRegistration(const ObjectRegistration&) = delete;
    ObjectRegistration& operator=(const ObjectRegistration&) = delete;

    void Reset() {
        if (_id != 0) g_dbus_connection_unregister_object(_connection, _id);
        _connection = nullptr;
        _id = 0;
    }

private:
    GDBusConnection* _connection = nullptr;  // not owned: the registration dies before it
    guint _id = 0;
};

}  // namespace platform::linux_backend::mpris

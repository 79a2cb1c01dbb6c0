/*
 * Publishes the media controls on D-Bus as an MPRIS player, from a thread with its own main
 * context. Connect starts that thread and waits until the object is published or has failed. After
 * that, client calls arrive on the bus thread and become button presses or property reads, while
 * changes made through the setters go out as PropertiesChanged signals from the setter's thread.
 * The destructor stops the loop and joins the thread, which withdraws the name and closes the
 * connection before it ends.
 */
#include "platform/linux/media/MprisMediaControls.h"

#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/core/Error.h"
#include "platform/linux/GLibHandles.h"
#include "platform/linux/media/MprisIntrospection.h"
#include "platform/linux/media/MprisValues.h"

namespace platform::linux_backend {

using namespace mpris;

namespace {

constexpr const char* kBusService = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
// Flag for RequestName: fail at once instead of waiting in line behind the present owner.
constexpr guint32 kDoNotQueue = 4;
constexpr guint32 kPrimaryOwner = 1;

struct ButtonMethod {
    const char* method;
    MediaButton button;
};
// Methods that map to one button whatever the status; PlayPause depends on the status and is
// handled in ButtonOf.
constexpr ButtonMethod kButtonMethods[] = {
    {"Play", MediaButton::Play},
    {"Pause", MediaButton::Pause},
    {"Stop", MediaButton::Stop},
    {"Next", MediaButton::Next},
    {"Previous", MediaButton::Previous},
};

// The button a player method presses, if it presses one. PlayPause toggles by the status shown.
std::optional<MediaButton> ButtonOf(const char* method, const MediaControlsSnapshot& state) {
    for (const auto& entry : kButtonMethods) {
        if (std::strcmp(method, entry.method) == 0) return entry.button;
    }
    if (std::strcmp(method, "PlayPause") == 0) {
        // While Playing, PlayPause gives Pause; in every other status, Closed and Paused among
        // them, it gives Play. Whether that button is enabled is decided later by PressButton.
        return state.status == MediaPlaybackStatus::Playing ? MediaButton::Pause : MediaButton::Play;
    }
    return std::nullopt;
}

// Calls the bus daemon itself and blocks for the reply, with GLib's default timeout (-1). Floating
// arguments are consumed by the call, so callers pass a fresh g_variant_new and free nothing. A
// reply of another type than replyType counts as a failure and throws.
GVariantPtr CallBus(GDBusConnection* connection, const char* method, GVariant* arguments, const char* replyType) {
    ErrorSlot error;
    GVariant* reply = g_dbus_connection_call_sync(connection, kBusService, kBusPath, kBusService, method, arguments,
                                                  G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
                                                  error.Out());
    if (!reply) throw Error(ErrorKind::Unavailable, std::string("D-Bus ") + method + ": " + error.Message());
    return GVariantPtr(reply);
}

}  // namespace

// The bus thread's side of the controls: the connection, what is registered on it, and the
// handshake with the thread that called Connect. The owner holds it and joins the thread before it
// goes, so Run may use it throughout.
struct MprisMediaControls::Bus {
    explicit Bus(MediaControlsState& controls) : owner(controls), context(g_main_context_new()) {}

    // The thread's whole life: publish, tell the constructor how that went, serve, withdraw.
    void Run(const std::string& address, const std::string& busName) {
        // Must be in place before Open: GDBus delivers an object's calls to the context that was
        // the thread's default at registration. Without it they would go to the global default
        // context and not to the loop below.
        ThreadDefaultContext scope(context.get());
        try {
            Open(address, busName);
            Settle({});
        } catch (const std::exception& failure) {
            // No name to give back: requesting it is the last step of Open, so a failure means it
            // was not gained. Cleaning up comes before Settle, so Connect hears of the failure
            // only after the connection is gone.
            Close(nullptr);
            Settle(failure.what());
            return;
        }
        while (!stopping.load()) g_main_context_iteration(context.get(), TRUE);
        Close(busName.c_str());
    }

    // Answers the failure of the start, empty when the object is published.
    std::string WaitSettled() {
        std::unique_lock lock(mutex);
        // The flag covers a thread that settled before this wait began, as well as spurious
        // wakeups.
        settledChanged.wait(lock, [this] { return settled; });
        return failure;
    }

    void Stop() {
        // The flag is set before the wakeup: a blocked iteration returns and the loop then sees
        // it. A wakeup sent between the test and the blocking call is kept by the context, so that
        // call does not sleep through it.
        stopping = true;
        g_main_context_wakeup(context.get());
    }

    void EmitPropertiesChanged(GVariant* floatingBody) {
        // Takes ownership of the floating body, so it is freed here whether or not the signal can
        // be sent. The null destination below makes it a broadcast.
        const GVariantPtr body = TakeVariant(floatingBody, "Building PropertiesChanged");
        ErrorSlot error;
        // A bus that went away leaves the controls unpublished; they keep their values regardless.
        g_dbus_connection_emit_signal(connection.get(), nullptr, kObjectPath, kPropertiesInterface,
                                      "PropertiesChanged", body.get(), error.Out());
    }

    // Its address goes to GDBus as a bare pointer and is cast back to MediaControlsState in the
    // callbacks, so the reference must keep exactly this type.
    MediaControlsState& owner;
    const GMainContextPtr context;
    // Set on the bus thread before Settle and cleared after the owner stopped it.
    GDBusNodeInfoPtr introspection;
    // Written before Settle takes the mutex and read by setters after WaitSettled has taken it;
    // that order lets EmitPropertiesChanged read it without a lock.
    GObjectPtr<GDBusConnection> connection;
    // Unregistered before the connection is closed.
    DBusObjectRegistration rootObject;
    DBusObjectRegistration playerObject;

private:
    void Open(const std::string& address, const std::string& busName) {
        introspection = ParseIntrospection();
        ErrorSlot error;
        const auto flags = static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION);
        GDBusConnection* made =
            g_dbus_connection_new_for_address_sync(address.c_str(), flags, nullptr, nullptr, error.Out());
        if (!made) throw Error(ErrorKind::Unavailable, "cannot reach the session bus: " + error.Message());
        connection.reset(made);
        // Losing the bus must not end the program; with this on, GDBus raises SIGTERM when the
        // other end closes.
        g_dbus_connection_set_exit_on_close(made, FALSE);
        rootObject = Register(kRootInterface);
        playerObject = Register(kPlayerInterface);
        // The objects are registered first, so a client that sees the name appear finds them
        // already answering.
        const GVariantPtr reply =
            CallBus(made, "RequestName", g_variant_new("(su)", busName.c_str(), kDoNotQueue), "(u)");
        guint32 answer = 0;
        g_variant_get(reply.get(), "(u)", &answer);
        // If another connection holds the name, the bus answers 3 rather than 1, and the start
        // fails here.
        if (answer != kPrimaryOwner) throw Error(ErrorKind::Unavailable, "the bus name " + busName + " is taken");
    }

    DBusObjectRegistration Register(const char* interfaceName) {
        // There is no property setter because the introspection data declares every property
        // read-only.
        static const GDBusInterfaceVTable vtable = {OnMethodCall, OnGetProperty, nullptr, {}};
        GDBusInterfaceInfo* interface = g_dbus_node_info_lookup_interface(introspection.get(), interfaceName);
        ErrorSlot error;
        const guint id = g_dbus_connection_register_object(connection.get(), kObjectPath, interface, &vtable,
                                                           &owner, nullptr, error.Out());
        if (id == 0) throw Error(ErrorKind::Unavailable, "cannot publish the MPRIS object: " + error.Message());
        return DBusObjectRegistration(connection.get(), id);
    }

    // busName: the name to give back, or null when it was never owned.
    void Close(const char* busName) {
        // The registrations keep the connection as an unowned pointer, so they must be reset while
        // it is still alive.
        rootObject.Reset();
        playerObject.Reset();
        if (connection) {
            // Both may fail when the bus has gone; the name then went with it.
            if (busName) {
                try {
                    CallBus(connection.get(), "ReleaseName", g_variant_new("(s)", busName), "(u)");
                } catch (const Error&) {
                }
            }
            ErrorSlot error;
            g_dbus_connection_close_sync(connection.get(), nullptr, error.Out());
            connection.reset();
        }
        // Calls that arrived meanwhile hold the connection; running them lets them go.
        while (g_main_context_iteration(context.get(), FALSE)) {
        }
    }

    void Settle(std::string failureText) {
        {
            // Text and flag change under one lock, so the waiter never sees the flag without its
            // text.
            std::lock_guard lock(mutex);
            settled = true;
            failure = std::move(failureText);
        }
        settledChanged.notify_all();
    }

    // Called on the bus thread for both interfaces.
    static void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar* interfaceName,
                             const gchar* method, GVariant*, GDBusMethodInvocation* invocation, gpointer data) {
        auto& controls = *static_cast<MediaControlsState*>(data);
        // The callback is entered from C code, which an exception must not cross; a throwing
        // button handler becomes an error reply instead. Each path answers the invocation once,
        // and answering hands it back to GDBus.
        try {
            if (std::strcmp(interfaceName, kPlayerInterface) == 0) {
                if (std::strcmp(method, "OpenUri") == 0) {
                    g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.NotSupported",
                                                               "This player opens no URIs");
                    return;
                }
                // A button the controls do not offer does nothing, as do Seek and SetPosition.
                if (const auto button = ButtonOf(method, controls.Snapshot())) controls.PressButton(*button);
            }
            // Raise and Quit do nothing: CanRaise and CanQuit are false.
            g_dbus_method_invocation_return_value(invocation, nullptr);
        } catch (const std::exception& failure) {
            g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed", failure.what());
        }
    }

    // Called on the bus thread for both interfaces.
    static GVariant* OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar* interfaceName,
                                   const gchar* property, GError** error, gpointer data) {
        const auto& controls = *static_cast<const MediaControlsState*>(data);
        GVariant* value = nullptr;
        try {
            value = std::strcmp(interfaceName, kRootInterface) == 0 ? RootProperty(property)
                                                                    : PlayerProperty(property, controls.Snapshot());
        } catch (const std::exception& failure) {
            g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_FAILED, "%s", failure.what());
            return nullptr;
        }
        // GDBus expects either a value or a set error, so a null value for an unknown name is
        // turned into one.
        if (!value) g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", property);
        return value;
    }

    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::condition_variable settledChanged;
    bool settled = false;  // guarded by mutex
    std::string failure;   // guarded by mutex
};

std::shared_ptr<MprisMediaControls> MprisMediaControls::Connect(const std::string& busAddress,
                                                                const std::string& busName) {
    auto controls = std::make_shared<MprisMediaControls>(Key{}, busName);
    Bus* bus = controls->_bus.get();
    // The address and name are copied into the thread, since Run still uses the name long after
    // Connect has returned. The bare bus pointer holds because the destructor joins.
    controls->_thread = std::thread([bus, busAddress, busName] { bus->Run(busAddress, busName); });
    const std::string failure = bus->WaitSettled();
    // Throwing drops the last reference, and the destructor joins the thread, which is already on
    // its way out.
    if (!failure.empty()) throw Error(ErrorKind::Unavailable, failure);
    return controls;
}

MprisMediaControls::MprisMediaControls(Key, std::string busName)
    : _busName(std::move(busName)), _bus(std::make_unique<Bus>(*this)) {}

MprisMediaControls::~MprisMediaControls() {
    // The thread cannot wait for itself; say so plainly rather than deadlock.
    if (_thread.get_id() == std::this_thread::get_id()) {
        g_error("The media controls were let go on their own thread, inside a button handler");
    }
    // The join has to finish before the members and the base class go, because the callbacks on
    // that thread use both.
    _bus->Stop();
    if (_thread.joinable()) _thread.join();
}

void MprisMediaControls::OnStateChanged(const MediaControlsSnapshot& before, const MediaControlsSnapshot& after) {
    // Runs on the setter's thread with the state lock released, so the bus thread can take
    // snapshots while the signal is sent.
    const auto changed = ChangedPlayerProperties(before, after);
    if (!changed.empty()) _bus->EmitPropertiesChanged(PlayerPropertiesChanged(changed, after));
}

void MprisMediaControls::OnDisplayUpdated(const MediaControlsSnapshot& after) {
    // Metadata is announced on each Update, even with the same title, as this hook gets no earlier
    // state to compare with.
    _bus->EmitPropertiesChanged(PlayerPropertiesChanged({"Metadata"}, after));
}

}  // namespace platform::linux_backend

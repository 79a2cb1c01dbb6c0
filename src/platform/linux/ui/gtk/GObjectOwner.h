#pragma once
// Move-only owners of GObject references and of GLib signal connections, for the GTK backends.

#include <glib-object.h>

#include <memory>

namespace platform::linux_backend {

struct GObjectUnref {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};

// Owns one reference.
template <typename T>
using GObjectOwner = std::unique_ptr<T, GObjectUnref>;

// Takes an extra reference to an object someone else owns.
template <typename T>
GObjectOwner<T> GObjectRef(T* object) {
    return GObjectOwner<T>(static_cast<T*>(g_object_ref(object)));
}

}  // namespace platform::linux_backend

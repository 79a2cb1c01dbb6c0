#pragma once
// Owners of the GLib handles the extension holds. The extension links no project library, so it
// keeps this small copy instead of src/platform/linux/GLibHandles.h.

#include <glib-object.h>
#include <glib.h>

#include <memory>
#include <type_traits>

namespace platform::webext {

template <typename T, void (*Release)(T*)>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

using VariantRef = Owned<GVariant, g_variant_unref>;
using CharRef = std::unique_ptr<char, std::integral_constant<decltype(&g_free), &g_free>>;

struct ObjectUnref {
    void operator()(gpointer object) const noexcept { g_object_unref(object); }
};
// One full reference to a GObject (JSCValue, JSCContext, ...).
template <typename T>
using ObjectRef = std::unique_ptr<T, ObjectUnref>;

// Child index of a container variant.
inline VariantRef Child(GVariant* container, gsize index) { return VariantRef(g_variant_get_child_value(container, index)); }

}  // namespace platform::webext

#pragma once
// What the UI process hands every web process at start-up, through WebKit's initialisation user
// data: the socket to call, the secret to present, and the script objects with their methods.
// One GVariant of type kInitDataType; both ends include this header, so the format is written once.

#include <glib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/webext/ScriptWire.h"
#include "platform/webext/WebExtHandles.h"

namespace platform::webext {

// (socket path, secret, [(object, [(method, argument types, result type)])])
inline constexpr const char* kInitDataType = "(saya(sa(sayy)))";

struct MethodDescription {
    std::string name;
    std::vector<wire::Type> arguments;
    wire::Type result = wire::Type::Void;
};

struct ObjectDescription {
    std::string name;
    std::vector<MethodDescription> methods;
};

struct InitData {
    std::string socketPath;
    std::string secret;
    std::vector<ObjectDescription> objects;
};

// A floating variant; the caller sinks it.
inline GVariant* ToVariant(const InitData& data) {
    GVariantBuilder objects;
    g_variant_builder_init(&objects, G_VARIANT_TYPE("a(sa(sayy))"));
    for (const auto& object : data.objects) {
        GVariantBuilder methods;
        g_variant_builder_init(&methods, G_VARIANT_TYPE("a(sayy)"));
        for (const auto& method : object.methods) {
            std::string types;
            for (auto type : method.arguments) types.push_back(static_cast<char>(type));
            g_variant_builder_add(&methods, "(s@ayy)", method.name.c_str(),
                                  g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, types.data(), types.size(), 1),
                                  static_cast<guchar>(method.result));
        }
        g_variant_builder_add(&objects, "(sa(sayy))", object.name.c_str(), &methods);
    }
    return g_variant_new("(s@aya(sa(sayy)))", data.socketPath.c_str(),
                         g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, data.secret.data(), data.secret.size(), 1),
                         &objects);
}

namespace detail {
inline std::string Bytes(GVariant* bytes) {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_variant_get_fixed_array(bytes, &size, 1));
    return std::string(data ? data : "", size);
}
}  // namespace detail

// Nothing for a variant of another type or with an unknown value type.
inline std::optional<InitData> FromVariant(GVariant* variant) {
    if (!variant || !g_variant_is_of_type(variant, G_VARIANT_TYPE(kInitDataType))) return std::nullopt;
    InitData data;
    data.socketPath = g_variant_get_string(Child(variant, 0).get(), nullptr);
    data.secret = detail::Bytes(Child(variant, 1).get());
    const VariantRef objects = Child(variant, 2);
    bool valid = true;
    for (gsize i = 0, objectCount = g_variant_n_children(objects.get()); i < objectCount; ++i) {
        const VariantRef object = Child(objects.get(), i);
        const VariantRef methods = Child(object.get(), 1);
        ObjectDescription description{g_variant_get_string(Child(object.get(), 0).get(), nullptr), {}};
        for (gsize j = 0, methodCount = g_variant_n_children(methods.get()); j < methodCount; ++j) {
            const VariantRef method = Child(methods.get(), j);
            MethodDescription entry{g_variant_get_string(Child(method.get(), 0).get(), nullptr), {}, wire::Type::Void};
            for (char tag : detail::Bytes(Child(method.get(), 1).get())) {
                valid = valid && wire::IsType(static_cast<std::uint8_t>(tag));
                entry.arguments.push_back(static_cast<wire::Type>(tag));
            }
            const guchar result = g_variant_get_byte(Child(method.get(), 2).get());
            valid = valid && wire::IsType(result);
            entry.result = static_cast<wire::Type>(result);
            description.methods.push_back(std::move(entry));
        }
        data.objects.push_back(std::move(description));
    }
    if (!valid) return std::nullopt;
    return data;
}

}  // namespace platform::webext

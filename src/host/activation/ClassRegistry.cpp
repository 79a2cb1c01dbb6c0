/*
 * Maps class names to the factories it owns and answers look-ups with plain pointers that last as
 * long as the registry, since entries are never removed or replaced.
 */
#include "host/activation/ClassRegistry.h"

#include <stdexcept>

namespace TessaryIPTV::Activation {

void ClassRegistry::Add(std::unique_ptr<IActivationFactory> factory) {
    std::string name(factory->RuntimeClassName());
    // Reserves the name with an empty entry first, so a duplicate throws and the factory already
    // registered stays in place.
    const auto [where, added] = _factories.try_emplace(name, nullptr);
    if (!added) throw std::logic_error("runtime class registered twice: " + name);
    where->second = std::move(factory);
}

IActivationFactory* ClassRegistry::Find(std::string_view activatableClassId) const {
    const auto found = _factories.find(activatableClassId);
    return found == _factories.end() ? nullptr : found->second.get();
}

std::int32_t ClassRegistry::GetActivationFactory(const char* activatableClassId,
                                                 IActivationFactory** factory) const noexcept {
    // Checked first because both outcomes below write through it.
    if (!factory) return E_POINTER;
    *factory = activatableClassId ? Find(activatableClassId) : nullptr;
    return *factory ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
}

ClassRegistry& ClassRegistry::Module() {
    static ClassRegistry registry;
    return registry;
}

}  // namespace TessaryIPTV::Activation

#pragma once
// The module's runtime classes by name. Each owner of a class adds its entry in the module's
// initialisation (ModuleClasses.h); nothing is added afterwards, so look-ups take no lock.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/activation/IActivationFactory.h"

namespace TessaryIPTV::Activation {

class ClassRegistry {
public:
    // Throws std::logic_error for a name already registered.
    void Add(std::unique_ptr<IActivationFactory> factory);
    IActivationFactory* Find(std::string_view activatableClassId) const;
    // The exported look-up: S_OK and the factory, CLASS_E_CLASSNOTAVAILABLE (and null) for an
    // unknown or null name, E_POINTER for a null out-parameter.
    std::int32_t GetActivationFactory(const char* activatableClassId, IActivationFactory** factory) const noexcept;

    // The module's registry, filled by the guarded initialisation.
    static ClassRegistry& Module();

private:
    std::map<std::string, std::unique_ptr<IActivationFactory>, std::less<>> _factories;
};

}  // namespace TessaryIPTV::Activation

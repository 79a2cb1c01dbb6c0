#pragma once
// Activation by class name, as the module exports it:
//
//   extern "C" int32_t DllGetActivationFactory(const char* activatableClassId, IActivationFactory** factory);
//
// answers S_OK and the class's factory, or CLASS_E_CLASSNOTAVAILABLE for a name the module does
// not serve. Factories belong to the module and live as long as the process; the caller never
// frees one. This header holds only abstract types, so a process that loads the module with
// dlopen calls through it without linking anything of the module.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace TessaryIPTV::Activation {

inline constexpr std::int32_t S_OK = 0;
inline constexpr std::int32_t E_NOTIMPL = static_cast<std::int32_t>(0x80004001u);
inline constexpr std::int32_t E_POINTER = static_cast<std::int32_t>(0x80004003u);
inline constexpr std::int32_t E_FAIL = static_cast<std::int32_t>(0x80004005u);
inline constexpr std::int32_t CLASS_E_CLASSNOTAVAILABLE = static_cast<std::int32_t>(0x80040111u);

// An activated object: its class name, and the interfaces it offers by name.
class IInspectable {
public:
    virtual ~IInspectable() = default;
    virtual std::string GetRuntimeClassName() const = 0;
    // The object's interface of that name, or null. Valid while the object lives.
    virtual void* QueryInterface(std::string_view interfaceName) = 0;

    template <typename Interface>
    Interface* As() {
        return static_cast<Interface*>(QueryInterface(Interface::InterfaceName));
    }
};

class IActivationFactory {
public:
    virtual ~IActivationFactory() = default;
    virtual std::string_view RuntimeClassName() const = 0;
    // A new default-constructed instance; E_NOTIMPL for a class without default construction.
    virtual std::int32_t ActivateInstance(std::shared_ptr<IInspectable>& instance) = 0;
    // The class's static or factory interface of that name, or null.
    virtual void* QueryInterface(std::string_view interfaceName) = 0;

    template <typename Interface>
    Interface* As() {
        return static_cast<Interface*>(QueryInterface(Interface::InterfaceName));
    }
};

using DllGetActivationFactoryFunction = std::int32_t (*)(const char* activatableClassId, IActivationFactory** factory);

}  // namespace TessaryIPTV::Activation

#pragma once
// A factory built from parts: the class name, an optional default construction, and the
// interfaces it offers by name (static or factory interfaces, owned elsewhere for the life of
// the process).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/activation/IActivationFactory.h"

namespace TessaryIPTV::Activation {

class ClassFactory final : public IActivationFactory {
public:
    using Activate = std::function<std::shared_ptr<IInspectable>()>;

    explicit ClassFactory(std::string runtimeClassName, Activate activate = {})
        : _name(std::move(runtimeClassName)), _activate(std::move(activate)) {}

    // Give the interface type itself (not the implementing class), so the stored address is
    // the one the caller's As<Interface>() casts back.
    template <typename Interface>
    ClassFactory& Offer(Interface& implementation) {
        _interfaces[std::string(Interface::InterfaceName)] = &implementation;
        return *this;
    }

    std::string_view RuntimeClassName() const override { return _name; }
    std::int32_t ActivateInstance(std::shared_ptr<IInspectable>& instance) override;
    void* QueryInterface(std::string_view interfaceName) override;

private:
    std::string _name;
    Activate _activate;
    std::map<std::string, void*, std::less<>> _interfaces;
};

// An activated object of a class: answers its class name, and the object itself under that name.
template <typename T>
class ActivatedObject final : public IInspectable {
public:
    ActivatedObject(std::string runtimeClassName, std::shared_ptr<T> object)
        : _name(std::move(runtimeClassName)), _object(std::move(object)) {}
    std::string GetRuntimeClassName() const override { return _name; }
    void* QueryInterface(std::string_view interfaceName) override {
        return interfaceName == _name ? static_cast<void*>(_object.get()) : nullptr;
    }

private:
    std::string _name;
    std::shared_ptr<T> _object;
};

}  // namespace TessaryIPTV::Activation

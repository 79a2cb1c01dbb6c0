/*
 * Activates objects and looks up interfaces for one class, turning a failed construction into a
 * result code instead of an exception.
 */
#include "host/activation/ClassFactory.h"

namespace TessaryIPTV::Activation {

std::int32_t ClassFactory::ActivateInstance(std::shared_ptr<IInspectable>& instance) {
    // Cleared first, so every failure path leaves the caller with null.
    instance.reset();
    if (!_activate) return E_NOTIMPL;
    try {
        instance = _activate();
    } catch (...) {
        return E_FAIL;
    }
    return instance ? S_OK : E_FAIL;
}

void* ClassFactory::QueryInterface(std::string_view interfaceName) {
    const auto found = _interfaces.find(interfaceName);
    return found == _interfaces.end() ? nullptr : found->second;
}

}  // namespace TessaryIPTV::Activation

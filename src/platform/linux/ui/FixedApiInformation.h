#pragma once
// The feature tests' answers on this platform: one fixed table of the names the system asks
// about and this platform offers. Every name not in the table answers false.

#include "platform/ui/IApiInformation.h"

namespace platform::linux_backend {

class FixedApiInformation final : public IApiInformation {
public:
    bool IsTypePresent(std::string_view typeName) const override;
    bool IsEventPresent(std::string_view typeName, std::string_view eventName) const override;
    bool IsMethodPresent(std::string_view typeName, std::string_view methodName) const override;
    bool IsPropertyPresent(std::string_view typeName, std::string_view propertyName) const override;
    bool IsEnumNamedValuePresent(std::string_view enumTypeName, std::string_view valueName) const override;
};

}  // namespace platform::linux_backend

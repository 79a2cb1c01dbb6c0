#pragma once
// Feature tests by name: whether this platform offers a type, or a member or value of one.
// Anything the platform does not list answers false. Safe from any thread.

#include <memory>
#include <string_view>

namespace platform {

class IApiInformation {
public:
    virtual ~IApiInformation() = default;

    virtual bool IsTypePresent(std::string_view typeName) const = 0;
    virtual bool IsEventPresent(std::string_view typeName, std::string_view eventName) const = 0;
    virtual bool IsMethodPresent(std::string_view typeName, std::string_view methodName) const = 0;
    virtual bool IsPropertyPresent(std::string_view typeName, std::string_view propertyName) const = 0;
    virtual bool IsEnumNamedValuePresent(std::string_view enumTypeName, std::string_view valueName) const = 0;
};

namespace ApiInformation {

// The platform's answers (the backend linked into the process) unless a test replaced them.
std::shared_ptr<IApiInformation> Current();
// Test seam: replaces the answers for the whole process; null restores the backend.
void SetForTests(std::shared_ptr<IApiInformation> apiInformation);

}  // namespace ApiInformation

}  // namespace platform

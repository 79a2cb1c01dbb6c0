/*
 * Answers feature queries from a constant table, with no system calls and no mutable state. Each
 * public method fixes the kind of name being asked for and passes it to Listed, which scans the
 * table; offering another feature means adding an entry there.
 */
#include "platform/linux/ui/FixedApiInformation.h"

#include <algorithm>
#include <iterator>

namespace platform::linux_backend {

namespace {

enum class Kind { Type, Event, Method, Property, EnumValue };

struct Entry {
    Kind kind;
    std::string_view type;
    std::string_view member;  // empty for a type
};

// What this platform offers of what the system asks about. Absent on purpose (so not listed):
// UIElement.XYFocusKeyboardNavigation, and the ElementSoundPlayer type with its Play method.
constexpr Entry Offered[] = {
    {Kind::Type, "Windows.System.Profile.HardwareIdentification", ""},
    {Kind::Event, "Windows.UI.Xaml.Application", "EnteredBackground"},
    {Kind::Event, "Windows.UI.Xaml.Application", "LeavingBackground"},
    {Kind::EnumValue, "Windows.System.AppMemoryUsageLevel", "OverLimit"},
    {Kind::Type, "Windows.ApplicationModel.Core.CoreApplication", ""},
    {Kind::Method, "Windows.ApplicationModel.Core.CoreApplication", "RequestRestartAsync"},
};

// Kind, type and member must all match exactly, case included. EnteredBackground is found as an
// event of Windows.UI.Xaml.Application but not as a method of it.
bool Listed(Kind kind, std::string_view type, std::string_view member) {
    return std::any_of(std::begin(Offered), std::end(Offered), [&](const Entry& e) {
        return e.kind == kind && e.type == type && e.member == member;
    });
}

}  // namespace

// Type entries carry an empty member, so the empty string here is part of the match.
bool FixedApiInformation::IsTypePresent(std::string_view typeName) const { return Listed(Kind::Type, typeName, ""); }

bool FixedApiInformation::IsEventPresent(std::string_view typeName, std::string_view eventName) const {
    // An empty name is refused before the lookup, since an empty member is the table's mark for a
    // type.
    return !eventName.empty() && Listed(Kind::Event, typeName, eventName);
}

bool FixedApiInformation::IsMethodPresent(std::string_view typeName, std::string_view methodName) const {
    return !methodName.empty() && Listed(Kind::Method, typeName, methodName);
}

bool FixedApiInformation::IsPropertyPresent(std::string_view typeName, std::string_view propertyName) const {
    // The table holds no Property entry, so this answers false for every name until one is added.
    return !propertyName.empty() && Listed(Kind::Property, typeName, propertyName);
}

bool FixedApiInformation::IsEnumNamedValuePresent(std::string_view enumTypeName, std::string_view valueName) const {
    return !valueName.empty() && Listed(Kind::EnumValue, enumTypeName, valueName);
}

}  // namespace platform::linux_backend

#pragma once
// The script objects of one web view by name. Every call looks its object up afresh and holds
// it for the length of the call, so a call on a name that was removed, or never added, fails
// with NotFound and never reaches a freed object. Adding a name again replaces its object.
// Used on the UI thread; the table takes no lock.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/IScriptObject.h"

namespace platform {

class ScriptObjectTable {
public:
    void Add(std::string name, std::shared_ptr<IScriptObject> object);
    void Remove(std::string_view name);
    // The object's description; NotFound when there is none of that name.
    ScriptObjectDescription Describe(std::string_view name) const;
    ScriptValue Call(std::string_view name, std::string_view method, std::vector<ScriptValue> arguments) const;
    std::vector<std::string> Names() const;

private:
    std::shared_ptr<IScriptObject> Require(std::string_view name) const;

    std::map<std::string, std::shared_ptr<IScriptObject>, std::less<>> _objects;
};

}  // namespace platform

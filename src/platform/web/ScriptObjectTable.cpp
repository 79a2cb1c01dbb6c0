/*
 * Holds shared script objects in a map keyed by name. Describe and Call both go through Require,
 * so an unknown name throws before any object is reached.
 */
#include "platform/web/ScriptObjectTable.h"

#include "platform/core/Error.h"

namespace platform {

void ScriptObjectTable::Add(std::string name, std::shared_ptr<IScriptObject> object) {
    // Refusing null here is what lets Describe and Call dereference the result of Require
    // unchecked.
    if (!object) throw Error(ErrorKind::InvalidName, "No script object given for \"" + name + "\"");
    _objects[std::move(name)] = std::move(object);
}

void ScriptObjectTable::Remove(std::string_view name) {
    // An unknown name is ignored. Only the table's own reference goes, so a call in progress keeps
    // its object.
    if (const auto found = _objects.find(name); found != _objects.end()) _objects.erase(found);
}

std::shared_ptr<IScriptObject> ScriptObjectTable::Require(std::string_view name) const {
    const auto found = _objects.find(name);
    if (found == _objects.end()) throw Error(ErrorKind::NotFound, "No script object \"" + std::string(name) + "\"");
    return found->second;
}

ScriptObjectDescription ScriptObjectTable::Describe(std::string_view name) const { return Require(name)->Describe(); }

ScriptValue ScriptObjectTable::Call(std::string_view name, std::string_view method,
                                    std::vector<ScriptValue> arguments) const {
    // The copy keeps the object alive for the call, even if the call removes its own name.
    const std::shared_ptr<IScriptObject> object = Require(name);
    return object->Invoke(method, std::move(arguments));
}

std::vector<std::string> ScriptObjectTable::Names() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, object] : _objects) names.push_back(name);
    return names;
}

}  // namespace platform

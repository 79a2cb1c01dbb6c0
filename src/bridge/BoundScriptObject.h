#pragma once
// A script object over a native object it does not own: the web view's table holds this, the
// host page owns the object. Once the object is gone, every call fails with NotFound and never
// reaches freed memory.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Error.h"
#include "platform/web/IScriptObject.h"
#include "platform/web/ScriptMethodTable.h"

namespace TessaryIPTV::JS {

template <typename T>
class BoundScriptObject final : public platform::IScriptObject {
public:
    // table lives as long as the process (a function-local static of its owner).
    BoundScriptObject(std::weak_ptr<T> object, const platform::ScriptMethodTable<T>& table)
        : _object(std::move(object)), _table(table) {}

    platform::ScriptObjectDescription Describe() const override { return _table.Description(); }

    platform::ScriptValue Invoke(std::string_view method, std::vector<platform::ScriptValue> arguments) override {
        // Held for the call, so a call that makes the host drop the object still ends safely.
        const std::shared_ptr<T> object = _object.lock();
        if (!object) throw platform::Error(platform::ErrorKind::NotFound, "The script object has been released");
        return _table.Invoke(*object, method, arguments);
    }

private:
    std::weak_ptr<T> _object;
    const platform::ScriptMethodTable<T>& _table;
};

}  // namespace TessaryIPTV::JS

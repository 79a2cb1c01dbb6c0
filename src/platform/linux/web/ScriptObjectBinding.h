#pragma once
// Serves a platform::IScriptObject over the synchronous script channel: its description becomes
// the method list the web process builds the page's object from, and each call is converted from
// the wire's values to the object's and back. The binding holds the object weakly, so a call that
// arrives after the object is gone fails like a call on an unknown object.

#include <memory>

#include "platform/linux/web/ServedScriptObject.h"
#include "platform/web/IScriptObject.h"

namespace platform::linux_backend {

wire::Type ToWireType(ScriptType type) noexcept;
ScriptType FromWireType(wire::Type type) noexcept;
wire::Value ToWireValue(const ScriptValue& value);
ScriptValue FromWireValue(const wire::Value& value);

ServedScriptObject BindScriptObject(const std::shared_ptr<IScriptObject>& object);

}  // namespace platform::linux_backend

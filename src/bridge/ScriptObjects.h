#pragma once
// The script objects the host page adds to its web view: "WebInterface" over the web-interface
// object, and "PlayerInterface1" and "PlayerInterface2" over the players (their 30 contract
// operations in contract order, then refreshCastDevicesInternal). Neither keeps its object
// alive. getSDKVersion is static and not on the object.

#include <memory>

#include "bridge/JSWebInterface.h"
#include "platform/web/IScriptObject.h"
#include "platform/web/ScriptMethodTable.h"
#include "player/JSVLCMediaPlayer.h"

namespace TessaryIPTV::JS::ScriptObjects {

const platform::ScriptMethodTable<JSWebInterface>& WebInterfaceMethods();
const platform::ScriptMethodTable<JSVLCMediaPlayer>& PlayerMethods();

std::shared_ptr<platform::IScriptObject> ForWebInterface(std::weak_ptr<JSWebInterface> webInterface);
std::shared_ptr<platform::IScriptObject> ForPlayer(std::weak_ptr<JSVLCMediaPlayer> player);

}  // namespace TessaryIPTV::JS::ScriptObjects

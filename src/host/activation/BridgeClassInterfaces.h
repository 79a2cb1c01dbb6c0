#pragma once
// The interfaces the bridge's runtime classes offer through their factories: the web-interface
// object's static interface and its factory interface. Abstract only, like ClassInterfaces.h.

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/IPage.h"
#include "platform/web/IWebView.h"

namespace TessaryIPTV::JS {
class JSWebInterface;
}

namespace TessaryIPTV::Activation {

class IJSWebInterfaceStatic {
public:
    static constexpr std::string_view InterfaceName = "TessaryIPTV.JS.IJSWebInterfaceStatic";
    virtual ~IJSWebInterfaceStatic() = default;
    virtual std::string getSDKVersion() = 0;
};

class IJSWebInterfaceFactory {
public:
    static constexpr std::string_view InterfaceName = "TessaryIPTV.JS.IJSWebInterfaceFactory";
    virtual ~IJSWebInterfaceFactory() = default;
    // A new object owned by a shared pointer, exactly as the constructor makes it. The page
    // outlives it.
    virtual std::shared_ptr<JS::JSWebInterface> CreateInstance(platform::IPage* page,
                                                               std::shared_ptr<platform::IWebView> webView) = 0;
};

}  // namespace TessaryIPTV::Activation

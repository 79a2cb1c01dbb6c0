// The bridge's entries of the module's class registry: the web-interface object (static and
// factory interfaces, no default construction) and the packaged-content resolver (default
// construction only).

#include "bridge/JSWebInterface.h"
#include "bridge/StreamUriResolver.h"
#include "host/activation/BridgeClassInterfaces.h"
#include "host/activation/ClassFactory.h"
#include "host/activation/ModuleClasses.h"

namespace TessaryIPTV::Activation {

namespace {

class JSWebInterfaceStatic final : public IJSWebInterfaceStatic {
public:
    std::string getSDKVersion() override { return JS::JSWebInterface::getSDKVersion(); }
};

class JSWebInterfaceFactory final : public IJSWebInterfaceFactory {
public:
    std::shared_ptr<JS::JSWebInterface> CreateInstance(platform::IPage* page,
                                                       std::shared_ptr<platform::IWebView> webView) override {
        return std::make_shared<JS::JSWebInterface>(page, std::move(webView));
    }
};

// Live as long as the process, like the factories that hand them out.
struct BridgeInterfaces {
    JSWebInterfaceStatic webInterfaceStatic;
    JSWebInterfaceFactory webInterfaceFactory;
};

BridgeInterfaces& TheBridgeInterfaces() {
    static BridgeInterfaces interfaces;
    return interfaces;
}

}  // namespace

void RegisterBridgeClasses(ClassRegistry& registry) {
    auto& interfaces = TheBridgeInterfaces();
    auto webInterface = std::make_unique<ClassFactory>("TessaryIPTV.JS.JSWebInterface");
    webInterface->Offer(static_cast<IJSWebInterfaceStatic&>(interfaces.webInterfaceStatic))
        .Offer(static_cast<IJSWebInterfaceFactory&>(interfaces.webInterfaceFactory));
    registry.Add(std::move(webInterface));

    const std::string resolverName(JS::Common::StreamUriResolver::RuntimeClassName);
    registry.Add(std::make_unique<ClassFactory>(resolverName, [resolverName] {
        return std::make_shared<ActivatedObject<JS::Common::StreamUriResolver>>(
            resolverName, std::make_shared<JS::Common::StreamUriResolver>());
    }));
}

}  // namespace TessaryIPTV::Activation

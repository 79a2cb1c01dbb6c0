#pragma once
// One web-interface object on a manual dispatcher, a recording web view and a fake host page.

#include <gtest/gtest.h>

#include <memory>

#include "bridge/JSWebInterface.h"
#include "support/FakeHostPage.h"
#include "support/FakeWebView.h"
#include "support/ManualDispatcher.h"

namespace tests {

class WebInterfaceTest : public ::testing::Test {
protected:
    WebInterfaceTest()
        : page(dispatcher),
          web(std::make_shared<FakeWebView>(dispatcher)),
          bridge(std::make_shared<TessaryIPTV::JS::JSWebInterface>(&page, web)) {}
    ~WebInterfaceTest() override { dispatcher.RunAll(); }

    ManualDispatcher dispatcher;
    FakeHostPage page;
    std::shared_ptr<FakeWebView> web;
    std::shared_ptr<TessaryIPTV::JS::JSWebInterface> bridge;
};

// A page that is no host activity: only the dispatcher.
class PlainPage final : public platform::IPage {
public:
    explicit PlainPage(platform::IUiDispatcher& dispatcher) : _dispatcher(dispatcher) {}
    platform::IUiDispatcher& Dispatcher() override { return _dispatcher; }

private:
    platform::IUiDispatcher& _dispatcher;
};

}  // namespace tests

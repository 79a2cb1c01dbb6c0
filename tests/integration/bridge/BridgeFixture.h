#pragma once
// A web-interface object in the private test home, with a manual dispatcher that the test pumps
// while storage work completes on the worker pool.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "bridge/JSWebInterface.h"
#include "support/FakeHostPage.h"
#include "support/FakeWebView.h"
#include "support/ManualDispatcher.h"
#include "support/TestHome.h"

namespace tests {

class BridgeHomeTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        web = std::make_shared<FakeWebView>(dispatcher);
        bridge = std::make_shared<TessaryIPTV::JS::JSWebInterface>(&page, web);
    }
    void TearDown() override {
        Pump([] { return false; }, std::chrono::milliseconds(0));
        bridge.reset();
        HomeTest::TearDown();
    }

    // Pumps the dispatcher until done() holds. The limit only ends a hung test; nothing is timed.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (dispatcher.RunOne()) continue;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        dispatcher.RunAll();
        return true;
    }

    ManualDispatcher dispatcher;
    FakeHostPage page{dispatcher};
    std::shared_ptr<FakeWebView> web;
    std::shared_ptr<TessaryIPTV::JS::JSWebInterface> bridge;
};

}  // namespace tests

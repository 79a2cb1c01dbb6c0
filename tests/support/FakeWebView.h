#pragma once
// A web view that records every script evaluation and completes it later, as its own item on the
// UI dispatcher, in issue order. Evaluations can be made to fail, as on a page without the
// called script object. It also records the set-up it is given (settings, script objects,
// navigations, in order) and lets a test ask for a history move as the user would.

#include <algorithm>
#include <atomic>
#include <coroutine>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/IUiDispatcher.h"
#include "platform/web/IWebView.h"

namespace tests {

class FakeWebView final : public platform::IWebView {
public:
    explicit FakeWebView(platform::IUiDispatcher& dispatcher) : _dispatcher(dispatcher) {}

    platform::Task<std::string> InvokeScriptAsync(std::string function, std::vector<std::string> arguments) override {
        {
            std::lock_guard lock(_mutex);
            _calls.push_back(function == "eval" && arguments.size() == 1 ? arguments.front()
                                                                        : "<not an eval call: " + function + ">");
        }
        PostToUi hop{&_dispatcher};
        co_await hop;
        if (_fail) throw std::runtime_error("PlayerGateway is not defined");
        co_return std::string();
    }

    std::vector<std::string> Calls() const {
        std::lock_guard lock(_mutex);
        return _calls;
    }
    // The evaluated statements that start with prefix, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (auto& call : Calls())
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        return found;
    }
    bool HasCall(const std::string& call) const {
        const auto calls = Calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _calls.clear();
    }
    void SetFailing(bool fail) { _fail = fail; }

    // Set-up, recorded as "SetScriptEnabled true", "SetDefaultBackgroundTransparent",
    // "AddScriptObject <name>", "Navigate <uri>", "SetHistoryRequestHandler".
    void SetScriptEnabled(bool enabled) override { Record(std::string("SetScriptEnabled ") + (enabled ? "true" : "false")); }
    void SetDefaultBackgroundTransparent() override { Record("SetDefaultBackgroundTransparent"); }
    void AddScriptObject(std::string name, std::shared_ptr<platform::IScriptObject> object) override {
        Record("AddScriptObject " + name);
        scriptObjects[name] = std::move(object);
    }
    void Navigate(std::string uri) override {
        if (failNavigate) throw std::runtime_error("cannot navigate to " + uri);
        Record("Navigate " + uri);
    }
    void SetHistoryRequestHandler(HistoryRequestHandler handler) override {
        Record("SetHistoryRequestHandler");
        _historyHandler = std::move(handler);
    }

    std::vector<std::string> SetUp() const {
        std::lock_guard lock(_mutex);
        return _setUp;
    }
    // The user asks for a history move; answers whether the web view stays where it is.
    bool RequestHistoryMove() {
        bool handled = false;
        if (_historyHandler) _historyHandler(handled);
        return handled;
    }

    std::map<std::string, std::shared_ptr<platform::IScriptObject>> scriptObjects;
    bool failNavigate = false;

private:
    struct PostToUi {
        platform::IUiDispatcher* dispatcher;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { dispatcher->Post([handle] { handle.resume(); }); }
        void await_resume() const noexcept {}
    };

    void Record(std::string entry) {
        std::lock_guard lock(_mutex);
        _setUp.push_back(std::move(entry));
    }

    platform::IUiDispatcher& _dispatcher;
    mutable std::mutex _mutex;
    std::vector<std::string> _calls;
    std::vector<std::string> _setUp;
    HistoryRequestHandler _historyHandler;
    std::atomic<bool> _fail{false};
};

}  // namespace tests

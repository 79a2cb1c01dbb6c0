/*
 * The page under test asks this factory for its elements, and each request is logged in order
 * while the object stays reachable for the test. Panels, video views and the loading panel are
 * made on request and pass through Made, which keeps them at the same index as their log entry for
 * Element to find. The web view and the picker exist from construction, so a test can prepare them
 * before the page asks. Nothing loads by itself: the page registers its handler and the test then
 * calls RaiseLoaded.
 */
#pragma once
// A host page's surface without a display: it records the elements in the order they were
// made, their backgrounds and the console settings asked for, and lets the test raise Loaded.
// Video views are headless, the web view a recording FakeWebView, the picker a FakeFilePicker.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "support/FakeFilePicker.h"
#include "support/FakeWebView.h"
#include "platform/ui/HeadlessElement.h"
#include "platform/ui/HeadlessVideoView.h"
#include "platform/ui/IPageElementFactory.h"

namespace tests {

class FakePanel final : public platform::HeadlessElementOf<platform::IPanel> {
public:
    using Background = std::variant<std::monostate, platform::Color, std::filesystem::path>;
    // The alternative held by the recorded variant tells a colour from an image file, so both
    // kinds share one ordered list.
    void SetBackgroundColor(platform::Color color) override { backgrounds.emplace_back(color); }
    void SetBackgroundImage(const std::filesystem::path& file) override { backgrounds.emplace_back(file); }
    // Every background set, in order.
    std::vector<Background> backgrounds;
};

class FakePageElements final : public platform::IPageElementFactory {
public:
    explicit FakePageElements(platform::IUiDispatcher& dispatcher) : web(std::make_shared<FakeWebView>(dispatcher)) {}

    std::shared_ptr<platform::IPanel> AddPanel(std::string_view name) override {
        auto panel = std::make_shared<FakePanel>();
        panels.push_back(panel);
        Made("panel " + std::string(name), panel);
        return panel;
    }
    std::shared_ptr<platform::IVideoView> AddVideoView(std::string_view name) override {
        auto view = std::make_shared<platform::HeadlessVideoView>();
        videoViews.push_back(view);
        Made("video view " + std::string(name), view);
        return view;
    }
    std::shared_ptr<platform::IWebView> AddWebView(std::string_view name) override {
        // Only the log grows here. Every call returns the same web object, which tests reach
        // through the web field rather than by name.
        order.push_back("web view " + std::string(name));
        return web;
    }
    std::shared_ptr<platform::IElement> AddLoadingPanel(std::string_view name) override {
        // A second request replaces this field; the earlier panel stays in _made.
        loadingPanel = std::make_shared<platform::HeadlessElement>();
        Made("loading panel " + std::string(name), loadingPanel);
        return loadingPanel;
    }
    std::shared_ptr<platform::IFileOpenPicker> FileOpenPicker() override { return picker; }
    // Keeps one handler: a later registration replaces the earlier one.
    void OnLoaded(LoadedHandler handler) override { _loaded = std::move(handler); }
    platform::ElementSize PageSize() const override { return pageSize; }
    void EnableXYFocusKeyboardNavigation() override { settings.push_back("XYFocusKeyboardNavigation"); }
    void SetRequiresPointerNever() override { settings.push_back("RequiresPointer Never"); }
    void SetDesiredBoundsModeUseVisible() override { settings.push_back("DesiredBoundsMode UseVisible"); }

    void RaiseLoaded() {
        // The handler is kept after the call, so Loaded can be raised again; before registration
        // this does nothing.
        if (_loaded) _loaded();
    }

    // The element of that name in the page's markup, as made.
    template <typename T>
    std::shared_ptr<T> Element(const std::string& name) const {
        // Matches on the end of the entry, since the kind comes first, and the earliest match
        // wins. After "panel TopBar" and "panel Bar", asking for "Bar" returns TopBar, so give
        // names that are not endings of earlier ones. The result is null when nothing matches or
        // the element found is not a T.
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i].size() >= name.size() && order[i].compare(order[i].size() - name.size(), name.size(), name) == 0)
                return std::dynamic_pointer_cast<T>(_made[i]);
        return nullptr;
    }

    std::vector<std::string> order;  // "<kind> <name>", in the order made
    std::vector<std::shared_ptr<FakePanel>> panels;
    std::vector<std::shared_ptr<platform::HeadlessVideoView>> videoViews;
    std::shared_ptr<platform::HeadlessElement> loadingPanel;
    std::shared_ptr<FakeWebView> web;
    std::shared_ptr<FakeFilePicker> picker = std::make_shared<FakeFilePicker>();
    std::vector<std::string> settings;
    platform::ElementSize pageSize{1280, 720};

private:
    void Made(std::string entry, std::shared_ptr<platform::IElement> element) {
        order.push_back(std::move(entry));
        // A web view adds to order but not to _made, so the gap is filled with null before the new
        // element goes in. With a panel, a web view and a panel, order has 3 entries and _made has
        // 1; resizing to 2 puts the second panel at index 2, beside its entry.
        _made.resize(order.size() - 1);
        _made.push_back(std::move(element));
    }

    std::vector<std::shared_ptr<platform::IElement>> _made;
    LoadedHandler _loaded;
};

}  // namespace tests

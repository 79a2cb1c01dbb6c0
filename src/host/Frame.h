#pragma once
// The window's content: a frame that shows one page at a time. Pages are made by the factory
// registered for their type name; the host page registers its own, and until it does a blank
// test page stands in (see Program). Used on the UI thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/IPage.h"

namespace TessaryIPTV {

// Makes the page for a navigation, given the navigation parameter (the launch arguments).
using PageFactory = std::function<std::shared_ptr<platform::IPage>(const std::string& parameter)>;

// The page type the application's launch navigates to.
inline constexpr std::string_view MainPageTypeName = "TessaryIPTV.MainPage";

// Registers (or replaces) the factory for a page type, for the whole process.
void RegisterPageFactory(std::string_view pageTypeName, PageFactory factory);

class Frame {
public:
    // Called with the full name of the page type that could not be loaded.
    using NavigationFailedHandler = std::function<void(const std::string& pageTypeName)>;

    void OnNavigationFailed(NavigationFailedHandler handler) { _navigationFailed = std::move(handler); }

    bool HasContent() const noexcept { return static_cast<bool>(_content); }
    const std::shared_ptr<platform::IPage>& Content() const noexcept { return _content; }

    // Shows a new page of that type. A type without a factory, or a factory that fails, raises
    // the navigation-failed event and answers false; the frame keeps what it showed.
    bool Navigate(std::string_view pageTypeName, const std::string& parameter);

private:
    NavigationFailedHandler _navigationFailed;
    std::shared_ptr<platform::IPage> _content;
};

}  // namespace TessaryIPTV

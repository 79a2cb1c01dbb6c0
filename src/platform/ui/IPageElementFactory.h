#pragma once
// The host page's surface on the platform: it makes the page's elements, each one drawn over
// those made before it (so the order of the calls is the document order), raises the page's
// Loaded event, and answers the page's size. Every element fills the page until it is placed.
// Called on the UI thread; the elements live as long as whoever holds them.

#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/IElement.h"
#include "platform/ui/IFileOpenPicker.h"
#include "platform/ui/IPanel.h"
#include "platform/ui/IVideoView.h"
#include "platform/web/IWebView.h"

namespace platform {

class IPageElementFactory {
public:
    using LoadedHandler = std::function<void()>;

    virtual ~IPageElementFactory() = default;

    // name: the element's name in the page's markup, for finding it while debugging.
    virtual std::shared_ptr<IPanel> AddPanel(std::string_view name) = 0;
    virtual std::shared_ptr<IVideoView> AddVideoView(std::string_view name) = 0;
    // The web view's area of the page is transparent where the web view is.
    virtual std::shared_ptr<IWebView> AddWebView(std::string_view name) = 0;
    // A panel with a progress ring and a text, shown until collapsed.
    virtual std::shared_ptr<IElement> AddLoadingPanel(std::string_view name) = 0;

    // The window's file open picker, the same one on every call; null where there is none.
    virtual std::shared_ptr<IFileOpenPicker> FileOpenPicker() = 0;

    // Raised once, on the UI thread, when the page is first shown; the handler replaces the last.
    virtual void OnLoaded(LoadedHandler handler) = 0;
    // The page's own size, in page units.
    virtual ElementSize PageSize() const = 0;

    // The page's focus and console settings. A platform without them does nothing.
    virtual void EnableXYFocusKeyboardNavigation() = 0;
    virtual void SetRequiresPointerNever() = 0;
    virtual void SetDesiredBoundsModeUseVisible() = 0;
};

}  // namespace platform

#pragma once
// The host page on GTK: one GtkOverlay, the window's content, holding the page's elements in
// the order they are made (later ones drawn over earlier ones). Every child is placed through
// the overlay's "get-child-position" hook, which answers the child's stored rectangle (the whole
// page until it is placed; negative x allowed; never margins). The video views are
// GtkVideoViews, placed at their own Placement() and drawing through the application's
// dispatcher; where one has no frame it draws nothing, so what is under it shows. Made on the UI thread, where it
// registers the window's view and display information for that thread; it also raises entering
// and leaving the background when the window is minimised or hidden and shown again.
//
// The web view comes from makeWebView: the object the page drives and the widget the stack
// shows. Without it the page has a blank web view that shows nothing and evaluates no script.

#include <functional>
#include <memory>

#include "platform/ui/ApplicationBase.h"
#include "platform/ui/IPageElementFactory.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

namespace platform::linux_backend {

struct WebViewSlot {
    std::shared_ptr<IWebView> webView;
    GtkWidget* widget = nullptr;  // the web view's own widget; the stack adds it to the page
};
using WebViewMaker = std::function<WebViewSlot()>;

class GtkPageStack final : public IPageElementFactory {
public:
    // window: the application's window (GtkApp::NativeWindow()); application outlives the stack.
    GtkPageStack(GtkWindow* window, ApplicationBase& application, WebViewMaker makeWebView = {});
    // Takes the page out of the window and the view off the thread.
    ~GtkPageStack() override;
    GtkPageStack(const GtkPageStack&) = delete;
    GtkPageStack& operator=(const GtkPageStack&) = delete;

    std::shared_ptr<IPanel> AddPanel(std::string_view name) override;
    std::shared_ptr<IVideoView> AddVideoView(std::string_view name) override;
    std::shared_ptr<IWebView> AddWebView(std::string_view name) override;
    std::shared_ptr<IElement> AddLoadingPanel(std::string_view name) override;
    // A GtkFileOpenPicker over the window, made at the first call.
    std::shared_ptr<IFileOpenPicker> FileOpenPicker() override;
    // Raised at the page's first map (at once when it is mapped already).
    void OnLoaded(LoadedHandler handler) override;
    ElementSize PageSize() const override;
    // Neither exists on this platform.
    void EnableXYFocusKeyboardNavigation() override {}
    void SetRequiresPointerNever() override {}
    void SetDesiredBoundsModeUseVisible() override {}

    // The GtkOverlay that is the page.
    GtkWidget* Page() const noexcept;

    struct Native;  // the GTK side

private:
    std::unique_ptr<Native> _native;
};

}  // namespace platform::linux_backend

/*
 * Builds the page as a stack of overlay children and drives its layout and lifetime from GTK
 * signals. Add() records a StackChild for panels, the web view and the loading panel, while video
 * views are listed apart because they carry their own placement. At each layout the overlay asks
 * OnGetChildPosition(), which looks in the first list and then in the second. The map signal
 * raises Loaded once and opens the way for OnWindowState() to report background changes. The
 * handlers get a raw pointer to Native, so the connections must end before it does.
 */
#include "platform/linux/ui/gtk/GtkPageStack.h"

#include <gtk/gtk.h>

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/linux/GLibHandles.h"
#include "platform/linux/ui/gtk/GtkStackElements.h"
#include "platform/linux/ui/gtk/GtkViewRegistration.h"
#include "platform/linux/ui/picker/GtkFileOpenPicker.h"
#include "platform/linux/ui/video/GtkVideoView.h"

namespace platform::linux_backend {

namespace {

constexpr Color Black{0xFF, 0, 0, 0};

// The page's web view until a real one is given: it shows nothing and runs no script.
class BlankWebView final : public IWebView {
public:
    Task<std::string> InvokeScriptAsync(std::string, std::vector<std::string>) override {
        // The co_return below is never reached, but it makes this function a coroutine, so the
        // throw happens in the coroutine body and goes to the task's promise.
        throw Error(ErrorKind::Unavailable, "The page has no web view to evaluate script in");
        co_return std::string();
    }
    void SetScriptEnabled(bool) override {}
    void SetDefaultBackgroundTransparent() override {}
    void AddScriptObject(std::string, std::shared_ptr<IScriptObject>) override {}
    void Navigate(std::string) override {}
    void SetHistoryRequestHandler(HistoryRequestHandler) override {}
};

}  // namespace

struct GtkPageStack::Native {
    // A new widget has a floating reference; sinking it makes this object an owner, so the page
    // outlives its removal from the window.
    Native(GtkWindow* windowWidget, ApplicationBase& app, WebViewMaker maker)
        : application(app), window(GTK_WINDOW(g_object_ref(windowWidget))),
          overlay(GTK_WIDGET(g_object_ref_sink(gtk_overlay_new()))), makeWebView(std::move(maker)) {}

    ApplicationBase& application;
    GObjectPtr<GtkWindow> window;
    GObjectPtr<GtkWidget> overlay;
    WebViewMaker makeWebView;
    std::unique_ptr<GtkViewRegistration> view;
    std::shared_ptr<GtkFileOpenPicker> picker;
    // The children, in stack order; the connections below point into them, so they go first.
    std::vector<std::shared_ptr<StackChild>> children;
    // The video views place themselves; their widgets stay in the overlay after the views are
    // gone (then they fill the page and draw nothing).
    struct VideoChild {
        GtkWidget* widget;
        // Weak, so the page does not keep a view alive that its user has dropped.
        std::weak_ptr<GtkVideoView> view;
    };
    std::vector<VideoChild> videoViews;
    std::vector<SignalConnection> connections;
    LoadedHandler loaded;
    // Set once and never cleared, so hiding and showing the page again does not raise Loaded a
    // second time.
    bool loadedRaised = false;
    bool shown = false;
    // The last state reported to the application; OnWindowState() raises an event only when it
    // changes.
    bool inBackground = false;

    std::shared_ptr<StackChild> Add(GtkWidget* widget, std::string_view name, bool paint) {
        auto child = std::make_shared<StackChild>(widget, overlay.get());
        gtk_widget_set_name(widget, std::string(name).c_str());
        // The handler gets a raw pointer to the child, which stays valid because children keeps a
        // shared owner and outlives the connections.
        if (paint) connections.emplace_back(widget, "draw", G_CALLBACK(PaintStackChild), child.get());
        gtk_overlay_add_overlay(GTK_OVERLAY(overlay.get()), widget);
        // Shown now; the window's show-all must not show again what the page collapsed.
        gtk_widget_show(widget);
        gtk_widget_set_no_show_all(widget, TRUE);
        children.push_back(child);
        return child;
    }

    // Null for a video view's widget, which has no StackChild; the caller then tries
    // VideoAllocation().
    const StackChild* Find(GtkWidget* widget) const {
        for (const auto& child : children)
            if (child->widget.get() == widget) return child.get();
        return nullptr;
    }

    void RaiseLoaded() {
        // Without a handler the flag stays false, so one given after the map can still be raised
        // by OnLoaded().
        if (loadedRaised || !loaded) return;
        loadedRaised = true;
        // A copy, because the handler may call OnLoaded() and replace the stored function while it
        // runs. Exceptions stop here, since the caller can be a GTK signal.
        const LoadedHandler handler = loaded;
        try {
            handler();
        } catch (const std::exception& ex) {
            g_warning("The page's Loaded handler failed: %s", ex.what());
        } catch (...) {
            g_warning("The page's Loaded handler failed");
        }
    }

    std::optional<GdkRectangle> VideoAllocation(GtkWidget* widget) const {
        for (const auto& video : videoViews) {
            if (video.widget != widget) continue;
            const auto view = video.view.lock();
            // A view that is gone or not yet placed gets the whole page; nullopt is kept for
            // widgets that are not video views at all.
            if (!view || !view->IsPlaced()) return WholePage(overlay.get());
            return PixelRect(view->Placement());
        }
        return std::nullopt;
    }

    static gboolean OnGetChildPosition(GtkOverlay*, GtkWidget* widget, GdkRectangle* allocation, gpointer data) {
        const auto* self = static_cast<Native*>(data);
        std::optional<GdkRectangle> rect;
        if (const StackChild* child = self->Find(widget))
            rect = child->Allocation();
        else
            rect = self->VideoAllocation(widget);
        // FALSE leaves a widget found in neither list to the overlay's default placement.
        if (!rect) return FALSE;
        // GTK allocates only what has been measured.
        GtkRequisition minimum;
        gtk_widget_get_preferred_size(widget, &minimum, nullptr);
        *allocation = *rect;
        return TRUE;
    }

    static void OnMap(GtkWidget*, gpointer data) {
        auto* self = static_cast<Native*>(data);
        // Before the first show the window is withdrawn without being in the background.
        self->shown = true;
        self->RaiseLoaded();
    }

    static gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
        auto* self = static_cast<Native*>(data);
        const auto state = event->new_window_state;
        if (!self->shown) return FALSE;
        const bool background = (state & (GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_WITHDRAWN)) != 0;
        // State events also come for other changes, such as focus. Minimising gives background
        // true against false and raises once; a further event while minimised finds true against
        // true and raises nothing.
        if (background == self->inBackground) return FALSE;
        self->inBackground = background;
        if (background)
            self->application.RaiseEnteredBackground();
        else
            self->application.RaiseLeavingBackground();
        // FALSE lets other handlers of the event run as well.
        return FALSE;
    }
};

GtkPageStack::GtkPageStack(GtkWindow* window, ApplicationBase& application, WebViewMaker makeWebView)
    : _native(std::make_unique<Native>(window, application, std::move(makeWebView))) {
    auto& native = *_native;
    GtkWidget* page = native.overlay.get();
    gtk_widget_set_name(page, "TessaryPage");
    // Connected before the page goes into the window: if the window is already mapped, showing the
    // page maps it at once, and OnMap() must not miss that.
    native.connections.emplace_back(page, "get-child-position", G_CALLBACK(Native::OnGetChildPosition), &native);
    native.connections.emplace_back(page, "map", G_CALLBACK(Native::OnMap), &native);
    native.connections.emplace_back(window, "window-state-event", G_CALLBACK(Native::OnWindowState), &native);
    // A GtkBin holds a single child, so an earlier one has to leave before the page can be added.
    if (GtkWidget* previous = gtk_bin_get_child(GTK_BIN(window))) gtk_container_remove(GTK_CONTAINER(window), previous);
    // Without a window manager to make it full screen, the window still covers the monitor.
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
    // There may be no primary monitor, as on Wayland; the default size is then left as it was.
    if (GdkMonitor* monitor = display ? gdk_display_get_primary_monitor(display) : nullptr) {
        GdkRectangle geometry;
        gdk_monitor_get_geometry(monitor, &geometry);
        gtk_window_set_default_size(window, geometry.width, geometry.height);
    }
    gtk_container_add(GTK_CONTAINER(window), page);
    gtk_widget_show(page);
    native.view = std::make_unique<GtkViewRegistration>(window, page);
}

GtkPageStack::~GtkPageStack() {
    auto& native = *_native;
    // The thread's view goes first, while the widgets it reads are still in place. The connections
    // follow, so that taking the page out cannot call back into Native.
    native.view.reset();
    native.connections.clear();
    GtkWidget* page = native.overlay.get();
    // The page may have been taken out by someone else already, and only a real child can be
    // removed.
    if (gtk_widget_get_parent(page) == GTK_WIDGET(native.window.get()))
        gtk_container_remove(GTK_CONTAINER(native.window.get()), page);
}

std::shared_ptr<IPanel> GtkPageStack::AddPanel(std::string_view name) {
    GtkWidget* area = gtk_drawing_area_new();
    auto child = _native->Add(area, name, true);
    // Set after Add(), because it applies to a child of the overlay. Pointer events then reach the
    // elements under the panel.
    gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(_native->overlay.get()), area, TRUE);
    return std::make_shared<StackPanel>(std::move(child));
}

std::shared_ptr<IVideoView> GtkPageStack::AddVideoView(std::string_view name) {
    auto& native = *_native;
    auto view = std::make_shared<GtkVideoView>(native.application.Dispatcher());
    GtkWidget* area = view->Widget();
    gtk_widget_set_name(area, std::string(name).c_str());
    // The hook gives the whole rectangle; the view's own alignment would shrink it to its request.
    gtk_widget_set_halign(area, GTK_ALIGN_FILL);
    gtk_widget_set_valign(area, GTK_ALIGN_FILL);
    gtk_overlay_add_overlay(GTK_OVERLAY(native.overlay.get()), area);
    gtk_widget_set_no_show_all(area, TRUE);
    gtk_overlay_set_overlay_pass_through(GTK_OVERLAY(native.overlay.get()), area, TRUE);
    // This entry takes the place of a StackChild: through it the layout hook finds the view and
    // its Placement().
    native.videoViews.push_back({area, view});
    return view;
}

std::shared_ptr<IWebView> GtkPageStack::AddWebView(std::string_view name) {
    WebViewSlot slot;
    if (_native->makeWebView) slot = _native->makeWebView();
    // Without a web view the whole slot is replaced, so a widget given alone is not used. A web
    // view given without a widget keeps its place through an empty drawing area.
    if (!slot.webView) slot = {std::make_shared<BlankWebView>(), nullptr};
    // The blank web view still holds the web view's place, so the stack keeps its order.
    _native->Add(slot.widget ? slot.widget : gtk_drawing_area_new(), name, false);
    return slot.webView;
}

std::shared_ptr<IElement> GtkPageStack::AddLoadingPanel(std::string_view name) {
    GtkWidget* panel = gtk_event_box_new();
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(panel), FALSE);
    GtkWidget* content = gtk_box_new(GTK_ORIENTATION_VERTICAL, 16);
    gtk_widget_set_halign(content, GTK_ALIGN_CENTER);
    gtk_widget_set_valign(content, GTK_ALIGN_CENTER);
    GtkWidget* ring = gtk_spinner_new();
    gtk_widget_set_size_request(ring, 48, 48);
    gtk_spinner_start(GTK_SPINNER(ring));
    gtk_box_pack_start(GTK_BOX(content), ring, FALSE, FALSE, 0);
    GtkWidget* label = gtk_label_new(nullptr);
    gtk_label_set_markup(GTK_LABEL(label), "<span foreground=\"#d0d0d0\">Loading\u2026</span>");
    gtk_box_pack_start(GTK_BOX(content), label, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(panel), content);
    // Add() shows only the panel itself and bars it from show-all, so the ring and the label must
    // be shown here or they would stay hidden. Pass-through is not set either, so a visible panel
    // keeps pointer events from what lies under it.
    gtk_widget_show_all(content);
    auto child = _native->Add(panel, name, true);
    child->color = Black;
    return std::make_shared<StackElement>(std::move(child));
}

std::shared_ptr<IFileOpenPicker> GtkPageStack::FileOpenPicker() {
    // Later calls share the same picker, which the page also keeps alive.
    if (!_native->picker) _native->picker = std::make_shared<GtkFileOpenPicker>(_native->window.get());
    return _native->picker;
}

void GtkPageStack::OnLoaded(LoadedHandler handler) {
    _native->loaded = std::move(handler);
    // The map signal has already passed in this case and would not raise the new handler. If
    // Loaded was raised before, nothing happens.
    if (gtk_widget_get_mapped(_native->overlay.get())) _native->RaiseLoaded();
}

ElementSize GtkPageStack::PageSize() const {
    GtkAllocation allocation{};
    gtk_widget_get_allocation(_native->overlay.get(), &allocation);
    return {static_cast<double>(allocation.width), static_cast<double>(allocation.height)};
}

// Borrowed: the stack keeps its own reference, and a caller that needs the widget for longer must
// take one too.
GtkWidget* GtkPageStack::Page() const noexcept { return _native->overlay.get(); }

}  // namespace platform::linux_backend

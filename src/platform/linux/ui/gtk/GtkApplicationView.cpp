/*
 * Answers questions about the host window from live GTK state, caching nothing, and publishes one
 * object as both the application view and the display information of a thread. GtkViewRegistration
 * ties that publication to a lifetime: it makes and installs the view and withdraws it when
 * destroyed, which must happen on the same thread.
 */
#include "platform/linux/ui/gtk/GtkApplicationView.h"

#include <gtk/gtk.h>

namespace platform::linux_backend {

GtkApplicationView::GtkApplicationView(GtkWindow* window, GtkWidget* page)
    : _window(GTK_WINDOW(g_object_ref(window))), _page(GTK_WIDGET(g_object_ref(page))) {}

Rect GtkApplicationView::VisibleBounds() const {
    GtkAllocation allocation{};
    gtk_widget_get_allocation(_page.get(), &allocation);
    return {0, 0, static_cast<float>(allocation.width), static_cast<float>(allocation.height)};
}

bool GtkApplicationView::IsFullScreenMode() const {
    // Null until the window is realised, which counts as not full screen.
    GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(_window.get()));
    return window && (gdk_window_get_state(window) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

bool GtkApplicationView::TryEnterFullScreenMode() {
    // Only a request: IsFullScreenMode() follows once the window's state has changed.
    gtk_window_fullscreen(_window.get());
    return true;
}

void GtkApplicationView::ExitFullScreenMode() { gtk_window_unfullscreen(_window.get()); }

double GtkApplicationView::RawPixelsPerViewPixel() const { return gtk_widget_get_scale_factor(GTK_WIDGET(_window.get())); }

void GtkApplicationView::SetForCurrentThread(const std::shared_ptr<GtkApplicationView>& view) {
    ApplicationView::SetForCurrentThread(view);
    DisplayInformation::SetForCurrentThread(view);
}

}  // namespace platform::linux_backend

#include "platform/linux/ui/gtk/GtkViewRegistration.h"

namespace platform::linux_backend {

GtkViewRegistration::GtkViewRegistration(GtkWindow* window, GtkWidget* page)
    : _view(std::make_shared<GtkApplicationView>(window, page)) {
    GtkApplicationView::SetForCurrentThread(_view);
}

GtkViewRegistration::~GtkViewRegistration() {
    // A newer registration may have replaced this view; its entry is then left in place.
    if (ApplicationView::ForCurrentView() == _view) GtkApplicationView::SetForCurrentThread(nullptr);
}

}  // namespace platform::linux_backend

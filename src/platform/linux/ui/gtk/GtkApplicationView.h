#pragma once
// The host window's view and its display, read from GDK: the visible bounds are the page's
// allocation at (0, 0) in logical pixels, the full-screen state is the window's, and the scale
// factor is the window's. On the UI thread only.

#include <memory>

#include "platform/linux/GLibHandles.h"
#include "platform/system/IApplicationView.h"
#include "platform/system/IDisplayInformation.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

namespace platform::linux_backend {

class GtkApplicationView final : public IApplicationView, public IDisplayInformation {
public:
    // Holds references to both widgets; page is the widget whose allocation is the view.
    GtkApplicationView(GtkWindow* window, GtkWidget* page);
    GtkApplicationView(const GtkApplicationView&) = delete;
    GtkApplicationView& operator=(const GtkApplicationView&) = delete;

    Rect VisibleBounds() const override;
    bool IsFullScreenMode() const override;
    // Asks the window manager; true once asked.
    bool TryEnterFullScreenMode() override;
    void ExitFullScreenMode() override;
    double RawPixelsPerViewPixel() const override;

    // Makes view the calling thread's view and display information (null: neither).
    static void SetForCurrentThread(const std::shared_ptr<GtkApplicationView>& view);

private:
    GObjectPtr<GtkWindow> _window;
    GObjectPtr<GtkWidget> _page;
};

}  // namespace platform::linux_backend

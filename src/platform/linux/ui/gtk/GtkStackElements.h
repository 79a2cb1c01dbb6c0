#pragma once
// The elements of the GTK page stack. Each is one child of the page's GtkOverlay: the overlay's
// "get-child-position" hook answers the rectangle the element was placed at (the whole page
// until it is placed), so a negative x needs no margins, and ActualSize answers from that
// rectangle at once, before GTK has allocated anything. On the UI thread only.

#include <gtk/gtk.h>

#include <memory>
#include <optional>

#include "platform/linux/GLibHandles.h"
#include "platform/ui/IPanel.h"

namespace platform::linux_backend {

// What the stack and an element share about one child; the stack keeps it while the child is in
// the overlay, the element while it lives.
struct StackChild {
    StackChild(GtkWidget* widget, GtkWidget* page);
    // Ends an image still loading (its callback then touches nothing).
    ~StackChild();
    StackChild(const StackChild&) = delete;
    StackChild& operator=(const StackChild&) = delete;

    // The rectangle the overlay gives the child, in the page's pixels.
    GdkRectangle Allocation() const;
    ElementSize ActualSize() const;

    GObjectPtr<GtkWidget> widget;
    GObjectPtr<GtkWidget> page;  // the overlay
    bool placed = false;
    ElementRect rect;
    bool visible = true;
    // What the draw handler paints under the child's own content: an image stretched to fill,
    // else a colour, else nothing.
    std::optional<Color> color;
    GObjectPtr<GdkPixbuf> image;
    GObjectPtr<GCancellable> loading;
};

// A placed rectangle in the page's pixels, and the whole page's.
GdkRectangle PixelRect(const ElementRect& rect);
GdkRectangle WholePage(GtkWidget* page);

// Paints the child's colour or image; connected to the child's "draw" signal.
gboolean PaintStackChild(GtkWidget* widget, cairo_t* cr, gpointer child);

template <typename Interface>
class StackElementOf : public Interface {
public:
    explicit StackElementOf(std::shared_ptr<StackChild> child) : _child(std::move(child)) {}

    void Place(double x, double y, double width, double height) override {
        _child->placed = true;
        _child->rect = {x, y, width, height};
        // GTK allocates at least one pixel: an empty rectangle keeps the child unmapped instead.
        gtk_widget_set_child_visible(_child->widget.get(), width > 0 && height > 0);
        gtk_widget_queue_resize(_child->widget.get());
    }
    void SetVisible(bool visible) override {
        _child->visible = visible;
        gtk_widget_set_visible(_child->widget.get(), visible);
    }
    ElementSize ActualSize() const override { return _child->ActualSize(); }

protected:
    StackChild& Child() const noexcept { return *_child; }

private:
    std::shared_ptr<StackChild> _child;
};

using StackElement = StackElementOf<IElement>;

class StackPanel final : public StackElementOf<IPanel> {
public:
    using StackElementOf::StackElementOf;
    void SetBackgroundColor(Color color) override;
    // Read and decoded asynchronously (GIO, GdkPixbuf); a newer background replaces a load still
    // running. A file that cannot be read or decoded leaves the panel without a background.
    void SetBackgroundImage(const std::filesystem::path& file) override;
};

}  // namespace platform::linux_backend

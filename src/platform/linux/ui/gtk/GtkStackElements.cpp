/*
 * Computes the rectangle and size of a child on the page, paints its background and loads
 * background images without blocking the UI thread. SetBackgroundImage starts a chain of two
 * asynchronous steps, OnFileRead and then OnPixbufLoaded, which stores the image and asks for a
 * redraw that PaintStackChild answers. The steps share the StackChild through a raw pointer, so a
 * load still running must be cancelled before the child goes or takes another background;
 * CancelLoading does that.
 */
#include "platform/linux/ui/gtk/GtkStackElements.h"

#include <cmath>

namespace platform::linux_backend {

namespace {

bool Cancelled(const GErrorPtr& error) { return g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED); }

// The callbacks finish their step before they look at child: a cancelled step (a newer
// background, or the child gone) answers CANCELLED, and child is then not touched.
void OnPixbufLoaded(GObject*, GAsyncResult* result, gpointer data) {
    GError* raw = nullptr;
    GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_stream_finish(result, &raw));
    const GErrorPtr error(raw);
    if (Cancelled(error)) return;
    auto* child = static_cast<StackChild*>(data);
    // Null when decoding failed, which leaves the child with no image to paint.
    child->image = std::move(pixbuf);
    child->loading.reset();
    gtk_widget_queue_draw(child->widget.get());
}

void OnFileRead(GObject* source, GAsyncResult* result, gpointer data) {
    GError* raw = nullptr;
    GObjectPtr<GFileInputStream> stream(g_file_read_finish(G_FILE(source), result, &raw));
    const GErrorPtr error(raw);
    if (Cancelled(error)) return;
    auto* child = static_cast<StackChild*>(data);
    if (!stream) {
        child->loading.reset();
        gtk_widget_queue_draw(child->widget.get());
        return;
    }
    // The same cancellable goes on to the decoding step, so one cancel covers whichever step is
    // running.
    gdk_pixbuf_new_from_stream_async(G_INPUT_STREAM(stream.get()), child->loading.get(), OnPixbufLoaded, child);
}

// Cancelling does not drop the pending callback: it still runs later, and its finish call reports
// the cancellation.
void CancelLoading(StackChild& child) {
    if (child.loading) g_cancellable_cancel(child.loading.get());
    child.loading.reset();
}

}  // namespace

StackChild::StackChild(GtkWidget* childWidget, GtkWidget* pageWidget)
    : widget(GTK_WIDGET(g_object_ref_sink(childWidget))), page(GTK_WIDGET(g_object_ref(pageWidget))) {}

StackChild::~StackChild() { CancelLoading(*this); }

// Halves round away from zero, so x = -10.5 gives -11 and width = 99.5 gives 100.
GdkRectangle PixelRect(const ElementRect& rect) {
    return {static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
            static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height))};
}

GdkRectangle WholePage(GtkWidget* page) {
    GtkAllocation all{};
    gtk_widget_get_allocation(page, &all);
    return {0, 0, all.width, all.height};
}

GdkRectangle StackChild::Allocation() const { return placed ? PixelRect(rect) : WholePage(page.get()); }

// A hidden child has size zero even when placed. A placed one answers its unrounded size: a width
// of 99.5 stays 99.5, though Allocation gives 100.
ElementSize StackChild::ActualSize() const {
    if (!visible) return {};
    if (placed) return {rect.width, rect.height};
    GtkAllocation all{};
    gtk_widget_get_allocation(page.get(), &all);
    return {static_cast<double>(all.width), static_cast<double>(all.height)};
}

gboolean PaintStackChild(GtkWidget* widget, cairo_t* cr, gpointer data) {
    const auto* child = static_cast<const StackChild*>(data);
    const int width = gtk_widget_get_allocated_width(widget);
    const int height = gtk_widget_get_allocated_height(widget);
    if (child->image) {
        const int imageWidth = gdk_pixbuf_get_width(child->image.get());
        const int imageHeight = gdk_pixbuf_get_height(child->image.get());
        if (imageWidth > 0 && imageHeight > 0 && width > 0 && height > 0) {
            cairo_save(cr);
            // The axes scale independently: a 200x100 image in a 400x300 child is stretched by 2
            // and 3.
            cairo_scale(cr, static_cast<double>(width) / imageWidth, static_cast<double>(height) / imageHeight);
            gdk_cairo_set_source_pixbuf(cr, child->image.get(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    } else if (child->color) {
        const Color& c = *child->color;
        cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
        cairo_paint(cr);
    }
    return FALSE;  // the child's own content is drawn over it
}

void StackPanel::SetBackgroundColor(Color color) {
    // The load is cancelled first and the image dropped, since a stored image would be painted
    // instead of the colour.
    CancelLoading(Child());
    Child().image.reset();
    Child().color = color;
    gtk_widget_queue_draw(Child().widget.get());
}

void StackPanel::SetBackgroundImage(const std::filesystem::path& file) {
    CancelLoading(Child());
    Child().image.reset();
    Child().color.reset();
    gtk_widget_queue_draw(Child().widget.get());
    // Each load gets its own cancellable, because one that has been cancelled stays cancelled.
    Child().loading.reset(g_cancellable_new());
    const GObjectPtr<GFile> source(g_file_new_for_path(file.c_str()));
    g_file_read_async(source.get(), G_PRIORITY_DEFAULT, Child().loading.get(), OnFileRead, &Child());
}

}  // namespace platform::linux_backend

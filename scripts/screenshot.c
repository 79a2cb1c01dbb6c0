/* Saves what an X display shows as a PNG: screenshot OUT.png (the display from DISPLAY).
 * Built by run.sh for its headless runs; needs only GDK. */
#include <gdk/gdk.h>
#include <stdio.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    gdk_init(&argc, &argv);
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
    GError* error = NULL;
    if (!shot || !gdk_pixbuf_save(shot, argv[1], "png", &error, NULL)) {
        fprintf(stderr, "screenshot: %s\n", error ? error->message : "cannot read the display");
        return 1;
    }
    g_object_unref(shot);
    return 0;
}

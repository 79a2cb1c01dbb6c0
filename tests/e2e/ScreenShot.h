#pragma once
// The private X screen as it is at one moment, read once and looked at pixel by pixel.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>

namespace tests::e2e {

struct Rect {
    int x, y, width, height;
};

class ScreenShot {
public:
    ScreenShot() : _display(XOpenDisplay(nullptr), &XCloseDisplay) {
        if (!_display) throw std::runtime_error("cannot open the private display");
        Display* display = _display.get();
        const int screen = DefaultScreen(display);
        _image.reset(XGetImage(display, DefaultRootWindow(display), 0, 0, DisplayWidth(display, screen),
                               DisplayHeight(display, screen), AllPlanes, ZPixmap));
        if (!_image) throw std::runtime_error("cannot read the private display");
    }

    // The colour at a point, as 0xRRGGBB.
    unsigned long At(int x, int y) const { return XGetPixel(_image.get(), x, y) & 0xffffff; }

    // How many points of a 5x5 grid over the rectangle's middle half differ from the colour.
    int PointsOtherThan(const Rect& rect, unsigned long colour) const {
        int other = 0;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 5; ++column) {
                const int x = rect.x + rect.width / 4 + column * rect.width / 10;
                const int y = rect.y + rect.height / 4 + row * rect.height / 10;
                if (At(x, y) != colour) ++other;
            }
        }
        return other;
    }

private:
    struct ImageRelease {
        void operator()(XImage* image) const { XDestroyImage(image); }
    };
    std::unique_ptr<Display, int (*)(Display*)> _display;
    std::unique_ptr<XImage, ImageRelease> _image;
};

}  // namespace tests::e2e

#pragma once
// A page element as the players place and show it. Called on the UI thread only. Its sizes are
// in page units (double); the platform's single-precision view and display sizes are
// platform::Size and Rect (system/Geometry.h).

namespace platform {

struct ElementSize {
    double width = 0;
    double height = 0;
    bool operator==(const ElementSize&) const = default;
};

struct ElementRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const ElementRect&) const = default;
};

class IElement {
public:
    virtual ~IElement() = default;

    // Left/top aligned at (x, y) with the given size, in page units; the layout is updated at
    // once, so ActualSize answers the new size right after. A negative x is allowed.
    virtual void Place(double x, double y, double width, double height) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The placed size; 0 x 0 while collapsed.
    virtual ElementSize ActualSize() const = 0;
};

}  // namespace platform

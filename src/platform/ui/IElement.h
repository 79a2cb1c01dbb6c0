#pragma once
// A page element as the players place and show it. Called on the UI thread only.

namespace platform {

struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;
};

class IElement {
public:
    virtual ~IElement() = default;

    // Left/top aligned at (x, y) with the given size, in page units; the layout is updated at
    // once, so ActualSize answers the new size right after. A negative x is allowed.
    virtual void Place(double x, double y, double width, double height) = 0;
    virtual void SetVisible(bool visible) = 0;
    // The placed size; 0 x 0 while collapsed.
    virtual Size ActualSize() const = 0;
};

}  // namespace platform

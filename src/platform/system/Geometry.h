#pragma once
// Geometry values of views and displays. Single precision, as the platform stores them; readers
// widen them to double.

namespace platform {

struct Size {
    float Width = 0;
    float Height = 0;
};

struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

}  // namespace platform

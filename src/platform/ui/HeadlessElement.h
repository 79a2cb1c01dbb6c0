#pragma once
// Elements without a display: they keep the placement and visibility they are given, so the
// size answers follow the element's contract. For runs without a window and for tests.

#include "platform/ui/IElement.h"

namespace platform {

template <typename Interface>
class HeadlessElementOf : public Interface {
public:
    void Place(double x, double y, double width, double height) override { _rect = {x, y, width, height}; }
    void SetVisible(bool visible) override { _visible = visible; }
    ElementSize ActualSize() const override {
        return _visible ? ElementSize{_rect.width, _rect.height} : ElementSize{};
    }

    const ElementRect& Placement() const noexcept { return _rect; }
    bool IsVisible() const noexcept { return _visible; }

private:
    ElementRect _rect;
    bool _visible = true;
};

using HeadlessElement = HeadlessElementOf<IElement>;

}  // namespace platform

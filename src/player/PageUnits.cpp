/*
 * Scales a rectangle with one factor per axis: on a page 960 wide and a screen 1920 wide, x = 100
 * becomes 50.
 */
#include "player/PageUnits.h"

#include <cmath>

#include "platform/core/Error.h"

namespace TessaryIPTV::JS {

platform::ElementRect ToPageUnits(const platform::ElementRect& rect, const ScreenFacts& facts) {
    const double horizontal = facts.page.width / facts.screen.width;
    const double vertical = facts.page.height / facts.screen.height;
    const platform::ElementRect converted{horizontal * rect.x, vertical * rect.y, horizontal * rect.width,
                                          vertical * rect.height};
    // A screen side of zero makes the factor infinite or NaN, and infinity times a coordinate of 0
    // is NaN, so every product is checked.
    for (const double value : {converted.x, converted.y, converted.width, converted.height})
        if (!std::isfinite(value))
            throw platform::Error(platform::ErrorKind::OutOfRange, "the display rectangle has no place on the page");
    return converted;
}

}  // namespace TessaryIPTV::JS

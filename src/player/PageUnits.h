#pragma once
// The web application places the video in its own screen coordinates; the page places elements
// in page units. One factor per axis converts: page size divided by screen size.

#include "platform/ui/IElement.h"

namespace TessaryIPTV::JS {

struct ScreenFacts {
    platform::ElementSize page;    // the page's full-screen size
    platform::ElementSize screen;  // the screen the web application lays out for
};

// Each value times its axis's factor, the factor taken first (page ÷ screen, then × value).
// Fails (OutOfRange) when a converted value is not finite, as for a 0 x 0 screen: such a
// rectangle can be neither stored nor placed.
platform::ElementRect ToPageUnits(const platform::ElementRect& rect, const ScreenFacts& facts);

}  // namespace TessaryIPTV::JS

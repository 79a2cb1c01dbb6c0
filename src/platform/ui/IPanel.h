#pragma once
// A page element that carries a background (a grid of the page). Called on the UI thread.

#include <filesystem>

#include "platform/ui/Color.h"
#include "platform/ui/IElement.h"

namespace platform {

class IPanel : public IElement {
public:
    virtual void SetBackgroundColor(Color color) = 0;
    // An image file stretched to fill the panel. It loads asynchronously; a file that cannot be
    // read leaves the panel without a background, and is not reported.
    virtual void SetBackgroundImage(const std::filesystem::path& file) = 0;
};

}  // namespace platform

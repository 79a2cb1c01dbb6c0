#pragma once
// The host page as the objects it creates see it: the owner of the UI thread's dispatcher.
// The page outlives every object that holds it.

#include "platform/async/IUiDispatcher.h"
#include "platform/ui/IElement.h"

namespace platform {

class IPage {
public:
    virtual ~IPage() = default;
    virtual IUiDispatcher& Dispatcher() = 0;
    // The page's laid-out size in page units; 0 x 0 before its first layout. UI thread only.
    virtual ElementSize ActualSize() const = 0;
};

}  // namespace platform

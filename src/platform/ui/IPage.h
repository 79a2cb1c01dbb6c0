#pragma once
// The host page as the objects it creates see it: the owner of the UI thread's dispatcher.
// The page outlives every object that holds it.

#include "platform/async/IUiDispatcher.h"

namespace platform {

class IPage {
public:
    virtual ~IPage() = default;
    virtual IUiDispatcher& Dispatcher() = 0;
};

}  // namespace platform

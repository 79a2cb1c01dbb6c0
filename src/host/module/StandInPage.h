#pragma once
// The page launch shows until the host page registers its own factory for the main page type:
// a blank page that offers the UI dispatcher.

#include "platform/async/IUiDispatcher.h"

namespace TessaryIPTV::Program {

void RegisterStandInPage(platform::IUiDispatcher& dispatcher);

}  // namespace TessaryIPTV::Program

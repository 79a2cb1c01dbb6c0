#pragma once
// The application's start: makes the UI dispatcher and the platform's life-cycle facilities on
// the main thread, then runs the GTK application, whose start constructs the one App.

#include <string>
#include <vector>

namespace TessaryIPTV::Program {

// Returns when the application has ended, with its exit status.
int Main(std::vector<std::string> args);

}  // namespace TessaryIPTV::Program

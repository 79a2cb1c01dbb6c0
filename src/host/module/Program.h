#pragma once
// The application's start: makes the UI dispatcher and the platform's life-cycle facilities on
// the main thread, then runs the GTK application, whose start constructs the one App. The
// command line may name the web package to run: "--package DIR" (default: the installed one).

#include <string>
#include <vector>

namespace TessaryIPTV::Program {

// Returns when the application has ended, with its exit status.
int Main(std::vector<std::string> args);

}  // namespace TessaryIPTV::Program

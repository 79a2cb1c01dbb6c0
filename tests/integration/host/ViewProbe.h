#pragma once
// The calling thread's view and display, read in a file of their own: the view's geometry types
// and the page elements' share names, so one file cannot include both.

namespace tests {

struct ViewFacts {
    bool hasView = false;
    bool hasDisplay = false;
    float x = -1, y = -1, width = -1, height = -1;
    bool fullScreen = false;
    double scale = 0;
};

ViewFacts CurrentViewFacts();

}  // namespace tests

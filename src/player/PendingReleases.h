#pragma once
// Releases handed to the worker pool that their owner waits for before it goes: a libvlc
// release that joins libvlc's threads runs off the UI thread, and still ends before the process
// may end. Used on one thread (the UI thread).

#include <functional>
#include <future>
#include <vector>

namespace TessaryIPTV::JS {

class PendingReleases {
public:
    PendingReleases() = default;
    // Waits for every release handed over.
    ~PendingReleases() { WaitAll(); }
    PendingReleases(const PendingReleases&) = delete;
    PendingReleases& operator=(const PendingReleases&) = delete;

    // Runs release on the worker pool; release owns what it gives back and does not throw.
    void Post(std::function<void()> release);
    void WaitAll();
    bool AllDone();

private:
    std::vector<std::shared_future<void>> _pending;
};

}  // namespace TessaryIPTV::JS

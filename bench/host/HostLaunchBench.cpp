// The app against a bare WebKitGTK window on the same page (the end-to-end test page), each
// under the same private X display and session bus:
// - launch until the page shows on screen: for the app that is when the loading panel goes,
//   after the page has called onAppLoaded; for the bare window when the page has loaded;
// - the memory of the whole process tree (UI, web and network processes, PSS) idle on it.
// Medians of a few launches each, then one ratio line per measure.
//
//   bench_host_launch [rounds]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/AppLaunch.h"

namespace {

using Clock = std::chrono::steady_clock;
using tests::e2e::AppEnvironment;

// PSS in KiB of every process below this one, but the display and the bus.
long TreePssKiB() {
    std::map<int, std::vector<const tests::e2e::ProcessEntry*>> children;
    const auto processes = tests::e2e::Processes();
    for (const auto& process : processes) children[process.parent].push_back(&process);
    long total = 0;
    std::vector<const tests::e2e::ProcessEntry*> pending = children[getpid()];
    while (!pending.empty()) {
        const auto* process = pending.back();
        pending.pop_back();
        if (tests::e2e::IsTestService(*process)) continue;
        std::istringstream rollup(tests::e2e::ReadText("/proc/" + std::to_string(process->pid) + "/smaps_rollup"));
        for (std::string line; std::getline(rollup, line);) {
            if (line.rfind("Pss:", 0) == 0) total += std::atol(line.c_str() + 4);
        }
        for (const auto* child : children[process->pid]) pending.push_back(child);
    }
    return total;
}

struct Sample {
    double launchMs;
    long pssKiB;
};

// Green is the test page's colour.
template <typename Launch>
Sample Measure(AppEnvironment& environment, Launch launch) {
    const auto start = Clock::now();
    auto running = launch();
    while (environment.PixelAt(40, 40) != 0x00ff00) {
        if (Clock::now() - start > std::chrono::seconds(30)) throw std::runtime_error("the page never showed");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double launchMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::this_thread::sleep_for(std::chrono::seconds(2));  // idle
    const Sample sample{launchMs, TreePssKiB()};
    // The next launch starts with none of this one's processes still about.
    running.reset();
    tests::e2e::Eventually([] { return AppEnvironment::LeftBehind().empty(); });
    return sample;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    AppEnvironment environment;
    if (const std::string missing = environment.Missing(); !missing.empty()) {
        std::fprintf(stderr, "bench_host_launch: %s\n", missing.c_str());
        return 1;
    }
    const std::string page = "file://" + (environment.Package() / "Web" / "index.html").string();
    std::vector<double> appMs, bareMs, appKiB, bareKiB;
    for (int round = 0; round < rounds; ++round) {
        const Sample app = Measure(environment, [&] {
            return std::make_unique<tests::e2e::AppRun>(environment, std::to_string(round),
                                                        tests::e2e::LaunchRequest{.exit = false});
        });
        const Sample bare = Measure(environment, [&] {
            return std::make_unique<tests::ChildProcess>(std::vector<std::string>{TESSARY_BARE_WEB_WINDOW, page});
        });
        appMs.push_back(app.launchMs);
        bareMs.push_back(bare.launchMs);
        appKiB.push_back(static_cast<double>(app.pssKiB));
        bareKiB.push_back(static_cast<double>(bare.pssKiB));
        std::printf("round %d: app %.0f ms %ld KiB, bare window %.0f ms %ld KiB\n", round + 1, app.launchMs, app.pssKiB,
                    bare.launchMs, bare.pssKiB);
    }
    std::printf("launch to the page shown: app %.0f ms, bare WebKitGTK window %.0f ms\n", Median(appMs), Median(bareMs));
    std::printf("ratio launch app/bare: %.2f (aim: at most 1.15)\n", Median(appMs) / Median(bareMs));
    std::printf("idle PSS of the process tree: app %.0f KiB, bare WebKitGTK window %.0f KiB\n", Median(appKiB),
                Median(bareKiB));
    std::printf("ratio idle memory app/bare: %.2f (aim: at most 1.15)\n", Median(appKiB) / Median(bareKiB));
    return 0;
}

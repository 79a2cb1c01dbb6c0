// Player benchmarks, run by hand (CI only builds them), best from a release build:
//
//   cmake --preset release && cmake --build --preset release --target bench_player
//   build/release/bench/player/bench_player
//
// PlayToPlaying: from the script's play of a local clip to the page's onPlaying (the benchmark's
// time), against a bare libvlc program with the same file and options, from
// libvlc_media_player_play to its Playing event, one of each in turn. Both start from a media
// player that exists already. The medians and their ratio are printed at the end.
//
// UiBlocked*: the longest single stretch the UI thread spends inside the player's work for a
// stop, a release, a restart with a new media and a suspension, each while a clip plays, against
// the bare libvlc call that step would otherwise make on the UI thread.
//
// UiLongestItemUnderStress: the longest single UI item while two players take a few hundred
// rapid play, stop, pause, resume, seek and release requests (tests/support/PlayerStress.h); the
// UI work waits for the offloaded libvlc calls instead of blocking in libvlc's locks.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/PlayerHarness.h"
#include "support/PlayerStress.h"
#include "support/PlayerTestAccess.h"
#include "player/VlcHandles.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using TessaryIPTV::JS::CurrentMedia;
using TessaryIPTV::JS::VlcInstance;
using TessaryIPTV::JS::VlcMedia;
using TessaryIPTV::JS::VlcPlayer;
using TessaryIPTV::JS::Wrap;

const std::string kClip = std::string(PLAYER_FIXTURES_DIR) + "/media/video-2audio.ts";
const char* kOptions[] = {"--vout=dummy", "--no-video-title-show", "--http-reconnect", "--aout=dummy"};
constexpr const char* kHwDecodingOff = ":avcodec-hw=none";

std::map<std::string, std::vector<double>> g_samples;  // seconds, by benchmark

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

// Pumps the harness's dispatcher without sleeping until done(); answers the longest item.
Clock::duration PumpUntil(tests::PlayerHarness& h, const std::function<bool()>& done,
                          Clock::duration timeout = std::chrono::seconds(10)) {
    Clock::duration longest{};
    const auto deadline = Clock::now() + timeout;
    while (!done() && Clock::now() < deadline) {
        const auto start = Clock::now();
        if (h.dispatcher.RunOne())
            longest = std::max(longest, Clock::now() - start);
        else
            std::this_thread::yield();
    }
    return longest;
}

bool HasPlaying(tests::PlayerHarness& h) { return h.web->HasCall("PlayerGateway.onPlaying(1);"); }

void Record(benchmark::State& state, const std::string& name, Clock::duration duration) {
    state.SetIterationTime(Seconds(duration));
    g_samples[name].push_back(Seconds(duration));
}

// ---- play to playing ------------------------------------------------------------------------

Clock::duration PlayerPlayOnce() {
    tests::PlayerHarness h;
    h.player->onAppLoaded();
    h.Drain();
    const auto start = Clock::now();
    h.player->play(kClip, 0);
    PumpUntil(h, [&] { return HasPlaying(h); });
    return Clock::now() - start;
}

VlcInstance NewInstance() { return Wrap<VlcInstance>(libvlc_new(4, kOptions), "libvlc_new"); }

// A media player of instance with the clip set.
VlcPlayer PlayerWithClip(libvlc_instance_t* instance) {
    auto player = Wrap<VlcPlayer>(libvlc_media_player_new(instance), "libvlc_media_player_new");
    const auto media = Wrap<VlcMedia>(libvlc_media_new_path(instance, kClip.c_str()), "libvlc_media_new_path");
    libvlc_media_add_option(media.get(), kHwDecodingOff);
    libvlc_media_player_set_media(player.get(), media.get());
    return player;
}

Clock::duration BarePlayOnce(libvlc_instance_t* instance) {
    const VlcPlayer player = PlayerWithClip(instance);
    std::atomic<bool> playing{false};
    libvlc_event_attach(
        libvlc_media_player_event_manager(player.get()), libvlc_MediaPlayerPlaying,
        [](const libvlc_event_t*, void* flag) { static_cast<std::atomic<bool>*>(flag)->store(true); }, &playing);
    // As long as the player's harness idles between making its player and playing.
    std::this_thread::sleep_for(100ms);
    const auto start = Clock::now();
    libvlc_media_player_play(player.get());
    while (!playing.load()) std::this_thread::yield();
    return Clock::now() - start;
}

// The two alternate, so both see the same machine.
void PlayToPlaying(benchmark::State& state) {
    const VlcInstance instance = NewInstance();
    for (auto _ : state) {
        const auto bare = BarePlayOnce(instance.get());
        const auto player = PlayerPlayOnce();
        g_samples["bare"].push_back(Seconds(bare));
        g_samples["player"].push_back(Seconds(player));
        state.SetIterationTime(Seconds(player));
    }
}

// ---- how long the UI thread is held ---------------------------------------------------------

// A harness whose player plays the clip.
void StartPlaying(tests::PlayerHarness& h) {
    h.player->play(kClip, 0);
    PumpUntil(h, [&] { return HasPlaying(h); });
    std::this_thread::sleep_for(300ms);
    PumpUntil(h, [] { return false; }, 50ms);
}

void UiBlockedStop(benchmark::State& state) {
    for (auto _ : state) {
        tests::PlayerHarness h;
        StartPlaying(h);
        h.player->stop();
        Record(state, "stop", PumpUntil(h, [&] { return tests::PlayerTestAccess::StopRequested(*h.player); }));
    }
}

void UiBlockedRelease(benchmark::State& state) {
    for (auto _ : state) {
        tests::PlayerHarness h;
        StartPlaying(h);
        const auto start = Clock::now();
        h.player->releaseResources();
        Record(state, "release", Clock::now() - start);
    }
}

void UiBlockedRestart(benchmark::State& state) {
    for (auto _ : state) {
        tests::PlayerHarness h;
        StartPlaying(h);
        h.web->Clear();
        h.player->play(kClip, 0);
        Record(state, "restart", PumpUntil(h, [&] { return HasPlaying(h); }));
    }
}

void UiBlockedSuspend(benchmark::State& state) {
    for (auto _ : state) {
        tests::PlayerHarness h;
        StartPlaying(h);
        const auto start = Clock::now();
        h.player->stopAndDeAttach();
        Record(state, "suspend", Clock::now() - start);
    }
}

void UiLongestItemUnderStress(benchmark::State& state) {
    const std::string media = std::string(PLAYER_FIXTURES_DIR) + "/media/";
    unsigned seed = 1;
    for (auto _ : state) {
        tests::PlayerHarness first(1);
        tests::PlayerHarness second(2);
        tests::PlayerStress stress({&first, &second},
                                   {media + "video-2audio.ts", media + "subtitles.mkv", media + "audio-only.ts"}, seed++);
        stress.Run(300);
        stress.Settle();
        Record(state, "stress longest item", stress.Longest());
    }
}

// The bare calls that a release and a restart would make on the UI thread.
void BareReleaseWhilePlaying(benchmark::State& state) {
    const VlcInstance instance = NewInstance();
    for (auto _ : state) {
        VlcPlayer player = PlayerWithClip(instance.get());
        libvlc_media_player_play(player.get());
        std::this_thread::sleep_for(500ms);
        const auto start = Clock::now();
        libvlc_media_player_stop(player.get());
        player.reset();
        Record(state, "bare release", Clock::now() - start);
    }
}

void BareSetMediaWhilePlaying(benchmark::State& state) {
    const VlcInstance instance = NewInstance();
    for (auto _ : state) {
        const VlcPlayer player = PlayerWithClip(instance.get());
        const VlcMedia media = CurrentMedia(player.get());
        libvlc_media_player_play(player.get());
        std::this_thread::sleep_for(500ms);
        const auto start = Clock::now();
        libvlc_media_player_set_media(player.get(), media.get());
        Record(state, "bare set_media", Clock::now() - start);
    }
}

constexpr int kPlays = 61;

BENCHMARK(PlayToPlaying)->UseManualTime()->Iterations(kPlays)->Unit(benchmark::kMillisecond);
BENCHMARK(UiBlockedStop)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(UiBlockedRelease)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(UiBlockedRestart)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(UiBlockedSuspend)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(UiLongestItemUnderStress)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BareReleaseWhilePlaying)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);
BENCHMARK(BareSetMediaWhilePlaying)->UseManualTime()->Iterations(1)->Repetitions(5)->ReportAggregatesOnly()->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Both sides play with libvlc's plugins already loaded (the player's tests keep them so too).
    tests::KeepLibvlcPluginsLoaded();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nmedians (ms):");
    for (const auto& [name, samples] : g_samples) std::printf("  %s %.2f", name.c_str(), Median(samples) * 1000);
    const double bare = Median(g_samples["bare"]);
    const double player = Median(g_samples["player"]);
    if (bare > 0 && player > 0) std::printf("\nplay to playing, player / bare: %.3f\n", player / bare);
    return 0;
}

// The heaviest boss level at its busiest (BusyBossLevel.h).
// Targets: the game's update at most 0.3 ms a frame, and the whole frame
// drawn on the software renderer in at most 12 draw calls.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BusyBossLevel.h"

namespace {

using busy::BusyBossLevel;
using busy::busyLevel;
using busy::FRAME_S;

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_BossLevelBusiestUpdate(benchmark::State& state) {
    BusyBossLevel& level = busyLevel();
    // ready() stays false when a step of the level's construction failed, and game() may then have
    // no object behind it.
    if (!level.ready()) return state.SkipWithError("no headless app with the shipped assets");
    long frame = 0;
    double particles = 0, rest = 0;
    for (auto _ : state) {
        // The count rises before the test, so the load is topped up on frames 20, 40 and so on,
        // 150 times in 3000. This stands before t0 because a top-up may restart the level and run
        // 130 frames, which must not enter the figures.
        if (++frame % 20 == 0) level.topUp();
        const auto t0 = std::chrono::steady_clock::now();
        level.runFrameWithoutUpdate();
        const auto t1 = std::chrono::steady_clock::now();
        level.game().frame(FRAME_S);
        const auto t2 = std::chrono::steady_clock::now();
        // With UseManualTime only this span is reported as the benchmark's time; the frame without
        // its update goes into a counter instead.
        state.SetIterationTime(seconds(t2 - t1));
        rest += seconds(t1 - t0);
        particles += BusyBossLevel::particles();
    }
    state.counters["particles"] = particles / double(frame);
    state.counters["enemies"] = double(level.enemies());
    state.counters["balls"] = double(level.game().balls()->count());
    // The rest of the headless frame (timers, frame scripts, tweens, particles), not drawn.
    state.counters["restOfFrameUs"] = rest / double(frame) * 1e6;
}
BENCHMARK(BM_BossLevelBusiestUpdate)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_BossLevelBusiestDraw(benchmark::State& state) {
    BusyBossLevel& level = busyLevel();
    if (!level.ready()) return state.SkipWithError("no headless app with the shipped assets");
    long frame = 0;
    double calls = 0, maxCalls = 0, quads = 0, rebuilds = 0;
    for (auto _ : state) {
        if (++frame % 20 == 0) level.topUp();
        level.app().runFrame();
        const auto t0 = std::chrono::steady_clock::now();
        const eng::RenderStats& s = level.app().renderNow();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(seconds(t1 - t0));
        calls += s.drawCalls;
        // The target is a limit for a frame, which a mean can hide: 8, 8 and 20 calls average 12.
        maxCalls = std::max(maxCalls, double(s.drawCalls));
        quads += s.quads;
        rebuilds += s.filterRebuilds;
    }
    state.counters["drawCalls"] = calls / double(frame);
    state.counters["drawCallsMax"] = maxCalls;
    state.counters["quads"] = quads / double(frame);
    // A total over the run, not divided by the frames as drawCalls and quads are.
    state.counters["filterRebuilds"] = rebuilds;
}
BENCHMARK(BM_BossLevelBusiestDraw)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

// The program as a player runs it, each benchmark in a process of its own
// (the engine's texture caches and the game's singletons outlive an app, and
// a benchmark's figures must not depend on the one run before it):
//   start-up to a usable main menu, a still main menu, the settled map, the
//   whole app frame at the busiest level, and peak memory in play.
// A frame is stepped as the desktop loop steps it (Program::frame). Heap
// allocations are counted by this program's operator new.
// Goals: 0 allocations a frame in play and on a still menu; start-up at most
// 200 ms headless; peak memory in play at most 120 MB headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "../BusyBossLevel.h"
#include "CountingAllocator.h"
#include "Program.h"
#include "parts/game/GameMain.h"
#include "parts/game/NbxGame.h"
#include "states/Home.h"

namespace {

using Clock = std::chrono::steady_clock;
double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Times `frame` over the benchmark's iterations; counts allocations,
// presented frames and draw calls.
template <class Frame>
void measureFrames(benchmark::State& state, eng::App& app, Frame frame) {
    double presented = 0, calls = 0;
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        bench::AllocationCount count;
        const auto t0 = Clock::now();
        const bool shown = frame();
        state.SetIterationTime(seconds(Clock::now() - t0));
        allocs += count.sofar();
        presented += shown;
        calls += app.renderStats().drawCalls;
    }
    const double n = double(state.iterations());
    state.counters["allocsPerFrame"] = double(allocs) / n;
    state.counters["presentedShare"] = presented / n;
    state.counters["drawCalls"] = calls / n;
}

void BM_ProgramStartToMenu(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bench::Program program;
        if (!program.started()) return state.SkipWithError("no headless app");
        int frames = 0;
        while (!program.menuUsable() && frames < 3000) program.frame(), ++frames;
        const double s = seconds(Clock::now() - t0);
        if (!program.menuUsable()) return state.SkipWithError("the main menu never became usable");
        state.SetIterationTime(s);
        state.counters["frames"] = frames;
        state.counters["ms"] = s * 1000;
        // Without the local portal's own start, which a player's program never makes.
        state.counters["appMs"] = seconds(Clock::now() - program.appMadeAt()) * 1000;
    }
}

void BM_ProgramStillMenuFrame(benchmark::State& state) {
    bench::Program program;
    if (!program.started() || !program.until([&] { return program.menuUsable(); }))
        return state.SkipWithError("no usable main menu");
    program.until([] { return false; }, 300);  // its entrance is over
    measureFrames(state, program.app(), [&] { return program.frame(); });
}

void BM_ProgramMapFrame(benchmark::State& state) {
    bench::Program program;
    if (!program.started() || !program.openMap()) return state.SkipWithError("no map");
    measureFrames(state, program.app(), [&] { return program.frame(); });
}

// The busiest level through the whole app frame (input, timers, enter-frame
// with the game's update, tweens, clips, particles) and its drawing.
void BM_ProgramBusiestPlayFrame(benchmark::State& state) {
    busy::BusyBossLevel& level = busy::busyLevel();
    if (!level.ready()) return state.SkipWithError("no headless app with the shipped assets");
    long frame = 0;
    measureFrames(state, level.app(), [&] {
        if (++frame % 20 == 0) level.topUp();
        level.app().runFrame();
        return level.app().presentIfChanged();
    });
}

// The whole program from start-up into level 70, then a minute of its frames.
void BM_ProgramPlayPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        bench::Program program(70);
        if (!program.started()) return state.SkipWithError("no headless app");
        const bool playing = program.until([&] {
            auto home = std::dynamic_pointer_cast<Home>(program.app().currentState());
            return home && home->game() && home->game()->gameMain() && home->game()->gameMain()->built();
        });
        if (!playing) return state.SkipWithError("level 70 never started");
        program.until([] { return false; }, 3600);
        state.SetIterationTime(1);
        state.counters["peakMB"] = bench::peakResidentMb();
        state.counters["residentMB"] = bench::residentMb();
    }
}

struct Entry {
    const char* name;
    void (*fn)(benchmark::State&);
    int iterations;
};
const Entry kBenchmarks[] = {
    {"ProgramStartToMenu", BM_ProgramStartToMenu, 1},
    {"ProgramStillMenuFrame", BM_ProgramStillMenuFrame, 600},
    {"ProgramMapFrame", BM_ProgramMapFrame, 600},
    {"ProgramBusiestPlayFrame", BM_ProgramBusiestPlayFrame, 600},
    {"ProgramPlayPeakMemory", BM_ProgramPlayPeakMemory, 1},
};

// Without a filter of the caller's, one child process per benchmark.
int runEachInItsOwnProcess(int argc, char** argv) {
    int failed = 0;
    for (const Entry& e : kBenchmarks) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<std::string> args(argv, argv + argc);
            args.push_back(std::string("--benchmark_filter=^") + e.name + "/");
            std::vector<char*> cargs;
            for (auto& a : args) cargs.push_back(a.data());
            cargs.push_back(nullptr);
            ::execv("/proc/self/exe", cargs.data());
            std::_Exit(127);
        }
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bool filtered = false;
    for (int i = 1; i < argc; ++i)
        filtered |= std::strncmp(argv[i], "--benchmark_filter", 18) == 0 ||
            std::strncmp(argv[i], "--benchmark_list_tests", 22) == 0;
    if (!filtered) return runEachInItsOwnProcess(argc, argv);
    for (const Entry& e : kBenchmarks)
        benchmark::RegisterBenchmark(e.name, e.fn)
            ->UseManualTime()
            ->Iterations(e.iterations)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

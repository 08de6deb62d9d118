// One frame of the running game's update: 120 blocks, 3 free balls.
// Target: at most 0.25 ms, and no heap allocation in the steady state.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <optional>
#include <string>

#include "Config.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "helpers/LevelsHolder.h"
#include "parts/game/GameLinks.h"
#include "parts/game/GameMain.h"
#include "parts/game/NbxGame.h"

namespace {
std::atomic<long> g_allocs{0};
}

// The sanitizer brings its own operator new; there the count stays 0.
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

// Ice and solid blocks: normal balls bounce off both, so the field stays as it is.
std::string benchLevel() {
    std::string blocks;
    for (int row = 0; row < 12; ++row) {
        for (int col = 0; col < 10; ++col) {
            const char* kind = (row + col) % 2 ? "BL_CL_ice" : "BL_SD_1";
            blocks += std::string("<") + kind + " x=\"" + std::to_string(24 + col * 72) + "\" y=\"" +
                std::to_string(40 + row * 24) + "\"/>";
        }
    }
    return "<level><Blocks>" + blocks + "</Blocks></level>";
}

void BM_GameMainFrame(benchmark::State& state) {
    const std::map<std::string, std::string> files{
        {"Lvl1", benchLevel()},
        {"LvlStg1",
         "<lvlConfig><settings><startBallSpd>0.4</startBallSpd><maxBallSpd>0.5</maxBallSpd>"
         "<phoenixTime>10</phoenixTime></settings></lvlConfig>"}};
    LevelsHolder::setLevels(
        [&](const std::string& n) -> std::optional<std::string> {
            auto it = files.find(n);
            return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
        },
        1);
    eng::Random::game().seed(3);
    Config::init();
    NbxGame::layOut(808, 1152);
    Config::lives = 3;
    links::setCurrentLevel(1);
    auto stage = eng::make<eng::Stage>(808, 1152);
    GameMain::Setup setup;
    setup.loadAtlases = false;
    auto game = eng::make<GameMain>(setup);
    stage->addChild(game);
    game->balls()->activateBallsBonus();
    game->balls()->tryReleaseBalls(game->paddle()->x());
    Config::paddleWidth = 4000;  // the paddle spans the field: no ball is ever lost
    for (int i = 0; i < 600; ++i) game->frame(1.0 / 60);

    const long before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        game->frame(1.0 / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] = double(g_allocs.load() - before) / double(frames ? frames : 1);
    state.counters["balls"] = double(game->balls()->count());
    state.counters["blocks"] = double(game->blocks()->blocks().size());
    game->destroy();
    LevelsHolder::clear();
}
BENCHMARK(BM_GameMainFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

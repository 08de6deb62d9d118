// Engine speed: building the batches of 2000 images (target: at most 1 ms a
// frame) and headless frames of an empty stage (target: 2000 a second).
#include <benchmark/benchmark.h>

#include "engine/app/App.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Stage.h"

namespace {

void BM_BuildBatches2000Images(benchmark::State& state) {
    eng::Bitmap px(256, 256, 0xFFFFFFFF);
    auto page = eng::Texture::fromBitmap(px);  // no renderer: batches are built and counted only
    auto stage = eng::make<eng::Stage>(808, 1152);
    for (int i = 0; i < 2000; ++i) {
        auto img = eng::make<eng::Image>(page->sub({double(i % 8) * 32, 0, 32, 32}));
        img->setPosition(i % 50 * 16, i / 50 * 28);
        img->setRotation(i * 0.01);
        stage->addChild(img);
    }
    eng::Painter painter(nullptr);
    for (auto _ : state) {
        painter.renderRoot(*stage, eng::Matrix::scaling(1.3, 1.3));
        benchmark::DoNotOptimize(painter.stats().quads);
    }
    state.counters["drawCalls"] = painter.stats().drawCalls;
}
BENCHMARK(BM_BuildBatches2000Images)->Unit(benchmark::kMicrosecond);

void BM_HeadlessEmptyStageFrame(benchmark::State& state) {
    eng::Options o;
    o.headless = true;
    eng::App app(eng::AppConfig{808, 1152}, o);
    if (!app.init()) {
        state.SkipWithError("no headless app");
        return;
    }
    for (auto _ : state) app.runFrame();
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessEmptyStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

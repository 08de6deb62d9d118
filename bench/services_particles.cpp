// Particles: 2000 live particles updated and batched, one frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/display/Painter.h"
#include "engine/particles/ParticleSystem.h"

namespace {

// A particle lives 1.5 to 2.5 s, and 2000 particles over a mean life of 2 s give the emission of
// 1000 a second.
const std::string kXml =
    "<particleEmitterConfig><maxParticles value=\"2000\"/><particleLifeSpan value=\"2\"/>"
    "<particleLifespanVariance value=\"0.5\"/><speed value=\"80\"/><speedVariance value=\"40\"/>"
    "<angleVariance value=\"180\"/><gravity x=\"0\" y=\"30\"/><radialAcceleration value=\"5\"/>"
    "<tangentialAcceleration value=\"10\"/><startParticleSize value=\"20\"/><finishParticleSize value=\"5\"/>"
    "<startColor red=\"1\" green=\"0.5\" blue=\"0.2\" alpha=\"1\"/><rotationEnd value=\"180\"/>"
    "<blendFuncSource value=\"770\"/><blendFuncDestination value=\"1\"/></particleEmitterConfig>";

void BM_Particles2000UpdateAndBatch(benchmark::State& state) {
    auto system = eng::ParticleSystem::fromXml(kXml, nullptr);
    // The 240 steps that follow cover 4 s, longer than the longest life of 2.5 s, so births and
    // deaths have balanced out before timing starts.
    system->start();
    // Fill up: a frame rate of 1000 per second would take 2 s of frames.
    for (int i = 0; i < 240; ++i) system->advanceTime(1.0 / 60.0);
    for (auto _ : state) {
        system->advanceTime(1.0 / 60.0);
        // A new painter for each pass starts its statistics at zero; its construction is part of
        // the measured time.
        eng::Painter painter(nullptr);
        painter.renderRoot(*system, eng::Matrix{});
        benchmark::DoNotOptimize(painter.stats().quads);
    }
    // Shows how near the live count stayed to 2000, without which the time means little.
    state.counters["particles"] = system->numParticles();
}
BENCHMARK(BM_Particles2000UpdateAndBatch)->Unit(benchmark::kMillisecond);

}  // namespace

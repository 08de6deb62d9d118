// A particle-designer file, then a second of its emitter.
#include "FuzzSupport.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleEmitter.h"

// Parses the input and, if it is accepted, runs an emitter built from it through 60 fixed steps,
// so that values which parse also meet the simulation.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::string error;
    auto config = eng::ParticleConfig::parse(fuzz::text(data, size), error);
    if (!config) return 0;
    (void)config->blendMode();
    eng::ParticleEmitter emitter(*config);
    emitter.start();
    for (int i = 0; i < 60; ++i) emitter.advanceTime(1.0 / 60.0);
    return 0;
}

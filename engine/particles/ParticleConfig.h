#pragma once
// A particle-designer description (root particleEmitterConfig), read with
// the designer's defaults: a missing element is 0 (duration -1).
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/BlendMode.h"

namespace eng {

struct ParticleColor {
    double r = 0, g = 0, b = 0, a = 0;
};

struct ParticleConfig {
    enum class EmitterType { Gravity = 0, Radial = 1 };
    // A file's numbers are brought within what an emitter can use (with a
    // log line): at most this many particles, lives of at most an hour.
    static constexpr int kMaxParticles = 10000;

    EmitterType emitterType = EmitterType::Gravity;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double lifespan = 0, lifespanVariance = 0;
    int maxParticles = 0;
    double duration = -1;  // seconds; negative is endless
    // Angles in radians (the file has degrees).
    double angle = 0, angleVariance = 0;
    // Gravity emitters.
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelVariance = 0;
    // Radial emitters.
    double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;
    // Looks over a life.
    ParticleColor startColor, startColorVariance, endColor, endColorVariance;
    double startSize = 0, startSizeVariance = 0, endSize = 0, endSizeVariance = 0;
    double rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    int blendSource = 0, blendDestination = 0;  // GL factor codes

    // Particles per second: maxParticles / lifespan (0 for no lifespan).
    double emissionRate() const { return lifespan > 0 ? maxParticles / lifespan : 0; }
    // The pairs normal and add, others mapped to the nearest (warned once).
    BlendMode blendMode() const;

    // Nothing, with the reason in error, for a malformed file.
    static std::optional<ParticleConfig> parse(std::string_view xml, std::string& error);
};

}  // namespace eng

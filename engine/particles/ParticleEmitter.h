#pragma once
// The particle model without any drawing: emission, life and motion of the
// particles of one description, in the emitter's local space.
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/particles/ParticleConfig.h"

namespace eng {

struct Particle {
    double x = 0, y = 0, startX = 0, startY = 0;
    double velocityX = 0, velocityY = 0;
    double radialAcceleration = 0, tangentialAcceleration = 0;
    double emitRadius = 0, emitRadiusDelta = 0, emitRotation = 0, emitRotationDelta = 0;
    double size = 0, sizeDelta = 0;
    double rotation = 0, rotationDelta = 0;
    ParticleColor color, colorDelta;
    double currentTime = 0, totalTime = 0;
};

class ParticleEmitter {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    explicit ParticleEmitter(ParticleConfig config, Random& random = Random::visual());

    // Emit for that long. Starting while emitting renews the remaining time.
    void start(double seconds = kForever);
    // Stop emitting; with clear, the live particles go too.
    void stop(bool clear = false);
    void advanceTime(double seconds);

    bool isEmitting() const { return emissionTime_ > 0; }
    int numParticles() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    double emitterX = 0, emitterY = 0;
    // New particles take these; run-time changes do not touch live ones.
    ParticleColor startColor, endColor;

    const ParticleConfig& config() const { return config_; }

private:
    void emitOne(double advanceBy);
    void advanceParticle(Particle& p, double dt) const;
    // base + variance × (2r − 1)
    double vary(double base, double variance);
    ParticleColor vary(const ParticleColor& base, const ParticleColor& variance);

    ParticleConfig config_;
    Random& random_;
    std::vector<Particle> particles_;
    double emissionTime_ = 0;
    double frameTime_ = 0;
};

}  // namespace eng

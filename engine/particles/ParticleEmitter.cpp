/*
 * Advances a set of particles: each step first ages the living and drops the expired, then emits
 * the births that fell due in that time. emitOne draws a particle's random values and turns start
 * and end looks into per-second changes, which advanceParticle applies to newborn and living
 * alike. The time owed to births is carried between frames in frameTime_, so the emission rate
 * does not hang on the frame length.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace eng {

// random is kept by reference and must outlive the emitter. The colours are declared before
// config_, so they are read from config before it is moved from.
ParticleEmitter::ParticleEmitter(ParticleConfig config, Random& random)
    : startColor(config.startColor), endColor(config.endColor), config_(std::move(config)), random_(random) {
    particles_.reserve(static_cast<std::size_t>(config_.maxParticles));
}

void ParticleEmitter::start(double seconds) {
    // Without a rate emission never begins, which keeps advanceTime from dividing by zero.
    if (config_.emissionRate() <= 0) return;
    emissionTime_ = std::max(0.0, seconds);
}

void ParticleEmitter::stop(bool clear) {
    emissionTime_ = 0;
    if (clear) particles_.clear();
}

// A draw of 0.5 gives base itself; 10 with variance 4 and a draw of 0.75 gives 12.
double ParticleEmitter::vary(double base, double variance) { return base + variance * (random_.next() * 2.0 - 1.0); }

ParticleColor ParticleEmitter::vary(const ParticleColor& base, const ParticleColor& v) {
    return {vary(base.r, v.r), vary(base.g, v.g), vary(base.b, v.b), vary(base.a, v.a)};
}

void ParticleEmitter::advanceTime(double seconds) {
    // Age and move the living, dropping those whose life is over.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        if (p.currentTime + seconds < p.totalTime) {
            advanceParticle(p, seconds);
            if (kept != i) particles_[kept] = p;
            ++kept;
        }
    }
    particles_.resize(kept);

    if (emissionTime_ <= 0) return;
    const double between = 1.0 / config_.emissionRate();
    frameTime_ += seconds;
    // With births 0.02 s apart, a 0.05 s frame makes particles aged 0.05, 0.03 and 0.01 and leaves
    // -0.01, so the next is born 0.01 s into the following frame.
    while (frameTime_ > 0) {
        if (numParticles() >= config_.maxParticles) {
            // Full: the births left in this frame would all be skipped, so
            // skip them at once however many there are.
            frameTime_ -= between * std::ceil(frameTime_ / between);
            break;
        }
        emitOne(frameTime_);
        frameTime_ -= between;
    }
    if (emissionTime_ != kForever) {
        emissionTime_ -= seconds;
        // Sixty frames of 1/60 s must end a one-second emission, rounding or not.
        if (emissionTime_ < 1e-9) emissionTime_ = 0;
    }
}

void ParticleEmitter::emitOne(double advanceBy) {
    const double life = vary(config_.lifespan, config_.lifespanVariance);
    // Variance can push a life to 0 or below; that birth is lost, and the divisions by life
    // further down stay valid.
    if (life <= 0) return;
    Particle p;
    p.totalTime = life;
    p.x = vary(emitterX, config_.sourceVarianceX);
    p.y = vary(emitterY, config_.sourceVarianceY);
    p.startX = emitterX;
    p.startY = emitterY;

    const double angle = vary(config_.angle, config_.angleVariance);
    const double speed = vary(config_.speed, config_.speedVariance);
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);
    p.radialAcceleration = vary(config_.radialAcceleration, config_.radialAccelVariance);
    p.tangentialAcceleration = vary(config_.tangentialAcceleration, config_.tangentialAccelVariance);

    p.emitRadius = vary(config_.maxRadius, config_.maxRadiusVariance);
    // From radius 100 to 20 over 2 seconds is -40 a second.
    p.emitRadiusDelta = (vary(config_.minRadius, config_.minRadiusVariance) - p.emitRadius) / life;
    p.emitRotation = vary(config_.angle, config_.angleVariance);
    p.emitRotationDelta = vary(config_.rotatePerSecond, config_.rotatePerSecondVariance);

    const double startSize = std::max(0.1, vary(config_.startSize, config_.startSizeVariance));
    const double endSize = std::max(0.1, vary(config_.endSize, config_.endSizeVariance));
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;

    p.color = vary(startColor, config_.startColorVariance);
    const ParticleColor end = vary(endColor, config_.endColorVariance);
    p.colorDelta = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    p.rotation = vary(config_.rotationStart, config_.rotationStartVariance);
    p.rotationDelta = (vary(config_.rotationEnd, config_.rotationEndVariance) - p.rotation) / life;

    // It was born somewhere inside this frame: let it catch up.
    advanceParticle(p, advanceBy);
    particles_.push_back(p);
}

void ParticleEmitter::advanceParticle(Particle& p, double dt) const {
    // A newborn's catch-up can exceed its life; the cap stops its values at their end, and the
    // next advanceTime drops it.
    dt = std::min(dt, p.totalTime - p.currentTime);
    p.currentTime += dt;
    if (config_.emitterType == ParticleConfig::EmitterType::Radial) {
        p.emitRotation += p.emitRotationDelta * dt;
        p.emitRadius += p.emitRadiusDelta * dt;
        // Placed around the emitter's current position, so live radial particles follow it when it
        // moves.
        p.x = emitterX - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const double dx = p.x - p.startX, dy = p.y - p.startY;
        // The floor avoids dividing by zero at the start point, where the direction comes out as 0
        // and only gravity accelerates.
        const double distance = std::max(0.01, std::sqrt(dx * dx + dy * dy));
        const double radialX = dx / distance, radialY = dy / distance;
        // Tangential is the radial direction turned a quarter.
        const double ax = config_.gravityX + radialX * p.radialAcceleration - radialY * p.tangentialAcceleration;
        const double ay = config_.gravityY + radialY * p.radialAcceleration + radialX * p.tangentialAcceleration;
        // Velocity changes first and the move uses the new value: from rest, an acceleration of
        // 100 over 0.1 s gives speed 10 and a move of 1.
        p.velocityX += dt * ax;
        p.velocityY += dt * ay;
        p.x += p.velocityX * dt;
        p.y += p.velocityY * dt;
    }
    p.size += p.sizeDelta * dt;
    p.rotation += p.rotationDelta * dt;
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
}

}  // namespace eng

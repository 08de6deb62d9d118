/*
 * Wraps an emitter that holds the simulation state; the code here builds it from XML, passes time
 * on to it and turns its particle list into quads. advanceTime() moves the simulation on, while
 * render() and localBounds() only read the list as it stands. dispose() stops the emitter with its
 * clear flag set, and from then on advanceTime() does nothing.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Juggler.h"
#include "engine/core/Log.h"
#include "engine/display/Painter.h"

namespace eng {

namespace {

// Clamps before scaling because a value above 1 would not fit in eight bits: 1.3 gives 255, and
// 0.5 gives lround(127.5) = 128.
std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

std::uint32_t rgb(const ParticleColor& c) {
    return (std::uint32_t(channel(c.r)) << 16) | (std::uint32_t(channel(c.g)) << 8) | channel(c.b);
}

}  // namespace

Ref<ParticleSystem> ParticleSystem::fromXml(std::string_view xml, Ref<Texture> texture, std::string* error) {
    std::string why;
    auto config = ParticleConfig::parse(xml, why);
    if (!config) {
        engineLog(LogLevel::Warning, "particle system not made: " + why);
        if (error) *error = why;
        return nullptr;
    }
    return make<ParticleSystem>(std::move(*config), std::move(texture));
}

ParticleSystem::ParticleSystem(ParticleConfig config, Ref<Texture> texture)
    : emitter_(std::move(config)), texture_(std::move(texture)) {
    setTouchable(false);
    setBlendMode(emitter_.config().blendMode());
}

void ParticleSystem::start() {
    const double d = emitter_.config().duration;
    // A duration of zero or less in the config means no limit, so it maps to kForever.
    emitter_.start(d > 0 ? d : kForever);
}

void ParticleSystem::advanceTime(double seconds) {
    if (!isDisposed()) emitter_.advanceTime(seconds);
}

void ParticleSystem::dispose() {
    if (isDisposed()) return;
    emitter_.stop(true);
    if (Juggler* j = juggler()) j->remove(this);
    texture_.reset();
    DisplayObject::dispose();
}

void ParticleSystem::render(Painter& painter) {
    const auto& particles = emitter_.particles();
    if (particles.empty()) return;
    // The texture's aspect, scaled so that its width is the particle size.
    const double aspect = texture_ && texture_->width() > 0 ? texture_->height() / texture_->width() : 1.0;
    const Texture* texture = texture_.get();
    for (const Particle& p : particles) {
        const double half = p.size * 0.5;
        // With size 32, aspect 0.5 and rotation 0, half is 16, so u is (16, 0) and v is (0, 8): a
        // quad 32 wide and 16 high.
        const double cosR = std::cos(p.rotation) * half, sinR = std::sin(p.rotation) * half;
        // Half-extent vectors along the particle's own axes.
        const double ux = cosR, uy = sinR, vx = -sinR * aspect, vy = cosR * aspect;
        const std::uint32_t color = rgb(p.color);
        const double alpha = std::clamp(p.color.a, 0.0, 1.0);
        // The corners go row by row in texture space, not around the outline; each position must
        // stay paired with its texture coordinate.
        const Corner corners[4] = {
            {{p.x - ux - vx, p.y - uy - vy}, {0, 0}, color, alpha},
            {{p.x + ux - vx, p.y + uy - vy}, {1, 0}, color, alpha},
            {{p.x - ux + vx, p.y - uy + vy}, {0, 1}, color, alpha},
            {{p.x + ux + vx, p.y + uy + vy}, {1, 1}, color, alpha},
        };
        painter.drawQuad(texture, corners);
    }
}

Rect ParticleSystem::localBounds() const {
    const auto& particles = emitter_.particles();
    // With no particles the box has no area but still sits at the emitter, not at the origin.
    if (particles.empty()) return {emitter_.emitterX, emitter_.emitterY, 0, 0};
    double minX = particles[0].x, maxX = minX, minY = particles[0].y, maxY = minY;
    for (const Particle& p : particles) {
        const double r = p.size * 0.5;
        minX = std::min(minX, p.x - r);
        maxX = std::max(maxX, p.x + r);
        minY = std::min(minY, p.y - r);
        maxY = std::max(maxY, p.y + r);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace eng

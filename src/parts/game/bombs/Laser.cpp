#include "parts/game/bombs/Laser.h"

#include <cmath>

#include "am/Embed.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"

namespace {
constexpr std::uint32_t CYAN = 0x00FFFF, WHITE = 0xFFFFFF;

// Cyan along the outer edge (the top one for the upper ray), white along the inner one.
void shadeRay(eng::Quad& q, bool outerOnTop) {
    const int topL = 0, topR = 1, btmL = 2, btmR = 3;
    q.setVertexColor(outerOnTop ? topL : btmL, CYAN);
    q.setVertexColor(outerOnTop ? topR : btmR, CYAN);
    q.setVertexColor(outerOnTop ? btmL : topL, WHITE);
    q.setVertexColor(outerOnTop ? btmR : topR, WHITE);
}
}  // namespace

Laser::Laser()
    : glow_(eng::make<eng::Container>()),
      glowBody_(eng::make<eng::Container>()),
      glowFilter_(eng::make<eng::GlowFilter>(GLOW_COLOR, GLOW_ALPHA, GLOW_BLUR, GLOW_RESOLUTION)),
      body_(eng::make<eng::Container>()) {
    setTouchable(false);
    // The still rays turn inside the filtered container, so its cache is
    // drawn unturned (a texture turned by exactly 90 degrees is mis-drawn
    // by the software renderer).
    addRays(*glowBody_, glowRays_);
    glow_->addChild(glowBody_);
    glow_->setFilter(glowFilter_);
    addChild(glow_);
    addRays(*body_, rays_);
    addChild(body_);
    end_ = eng::ParticleSystem::fromXml(Embed::text(PARTICLE_XML), Embed::texture(PARTICLE_IMG));
    if (end_) addChild(end_);
}

void Laser::addRays(eng::Container& parent, eng::Ref<eng::Quad> (&rays)[2]) {
    for (int i = 0; i < 2; ++i) {
        rays[i] = eng::make<eng::Quad>(1, RAY_THICKNESS, WHITE);
        shadeRay(*rays[i], i == 0);
        rays[i]->setPivot(0, RAY_THICKNESS / 2);
        rays[i]->setPosition(-5, i == 0 ? -5 : 5);
        parent.addChild(rays[i]);
    }
}

Laser::~Laser() {
    if (juggler()) juggler()->remove(this);
}

void Laser::setPosition(double startX, double startY, double endX, double endY) {
    startX_ = startX;
    startY_ = startY;
    dirX_ = endX - startX;
    dirY_ = endY - startY;
    angle_ = std::atan2(dirY_, dirX_);
    length_ = std::hypot(dirX_, dirY_);
    body_->setPosition(startX_, startY_);
    // The still rays change only here, so the glow is rendered again only
    // for a new beam; the live rays' thinnest flicker covers them.
    glow_->setPosition(startX_, startY_);
    glowBody_->setRotation(angle_);
    for (auto& ray : glowRays_) ray->setSize(length_, RAY_THICKNESS);
    layout();
}

void Laser::start() {
    if (started_ || destroyed_) return;
    started_ = true;
    eng::Juggler::main().add(std::dynamic_pointer_cast<Laser>(ref()));
    if (end_) end_->start();
}

void Laser::layout() {
    body_->setRotation(0);
    // One draw for both rays: the beam flickers as a whole.
    const double thick = RAY_THICKNESS + eng::Random::game().next() * 2;
    for (auto& ray : rays_) {
        ray->setSize(length_, thick);
        ray->setPivotY(thick / 2);
    }
    body_->setRotation(angle_);
    if (end_) {
        end_->setPosition(startX_ + dirX_, startY_ + dirY_);
        end_->setRotation(angle_ - M_PI / 2);
    }
}

void Laser::advanceTime(double seconds) {
    if (destroyed_) return;
    if (end_) end_->advanceTime(seconds);
    layout();
}

void Laser::stop() {
    if (!started_) return;
    started_ = false;
    if (juggler()) juggler()->remove(this);
    if (end_) end_->stop(true);
}

void Laser::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    stop();
    if (end_) {
        end_->stop(true);
        removeChild(end_, true);
        end_.reset();
    }
}

void Laser::dispose() {
    destroy();
    eng::Container::dispose();
}

#include "parts/game/bombs/Laser.h"

#include <cmath>

#include "am/Embed.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"

namespace {
constexpr std::uint32_t CYAN = 0x00FFFF, WHITE = 0xFFFFFF;
constexpr double GLOW_ALPHA = 0.55;

// A quad fading from `inner` alpha at its inner edge to 0 at its outer edge.
void shadeEdge(eng::Quad& q, bool outerOnTop, std::uint32_t outer, std::uint32_t inner, double innerAlpha,
               double outerAlpha) {
    const int topL = 0, topR = 1, btmL = 2, btmR = 3;
    const int o1 = outerOnTop ? topL : btmL, o2 = outerOnTop ? topR : btmR;
    const int i1 = outerOnTop ? btmL : topL, i2 = outerOnTop ? btmR : topR;
    q.setVertexColor(o1, outer);
    q.setVertexColor(o2, outer);
    q.setVertexColor(i1, inner);
    q.setVertexColor(i2, inner);
    q.setVertexAlpha(o1, outerAlpha);
    q.setVertexAlpha(o2, outerAlpha);
    q.setVertexAlpha(i1, innerAlpha);
    q.setVertexAlpha(i2, innerAlpha);
}
}  // namespace

Laser::Laser() : body_(eng::make<eng::Container>()) {
    setTouchable(false);
    addChild(body_);
    // The glow: drawn once, as two soft bands beside the rays. It never
    // changes while the rays flicker, so it costs nothing per frame.
    for (int i = 0; i < 2; ++i) {
        glow_[i] = eng::make<eng::Quad>(1, GLOW_WIDTH, CYAN);
        shadeEdge(*glow_[i], i == 0, CYAN, CYAN, GLOW_ALPHA, 0);
        glow_[i]->setY(i == 0 ? -RAY_THICKNESS - GLOW_WIDTH : RAY_THICKNESS);
        body_->addChild(glow_[i]);
    }
    for (int i = 0; i < 2; ++i) {
        rays_[i] = eng::make<eng::Quad>(1, RAY_THICKNESS, WHITE);
        shadeEdge(*rays_[i], i == 0, CYAN, WHITE, 1, 1);
        rays_[i]->setPivot(0, RAY_THICKNESS / 2);
        rays_[i]->setPosition(-5, i == 0 ? -5 : 5);
        body_->addChild(rays_[i]);
    }
    end_ = eng::ParticleSystem::fromXml(Embed::text(PARTICLE_XML), Embed::texture(PARTICLE_IMG));
    if (end_) addChild(end_);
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
    for (auto& g : glow_) g->setSize(length_, GLOW_WIDTH);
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

void Laser::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (juggler()) juggler()->remove(this);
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

/*
 * Runs two kinds of laser through one life cycle: the constructor builds the look and starts its
 * growth, moveItem plays one frame, and release frees what was built. The destructor, destroy and
 * dispose all end in release, where destroyed_ makes the clean-up run once.
 */
#include "parts/game/bombs/EnLaser.h"

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "parts/game/bombs/Laser.h"
#include "parts/game/enemies/EnemyLooks.h"

namespace {
constexpr double GROW_SECONDS = 0.6;
constexpr double BOLT_W = 20, BOLT_H = 60, BOLT_ALPHA = 1e-8;
constexpr double TRAIL_SECONDS = 0.5;
}  // namespace

EnLaser::EnLaser(const std::string& type) : type_(type), look_(eng::make<eng::Container>()) {
    setTouchable(false);
    look_->setPosition(LOOK_OFFSET, LOOK_OFFSET);
    addChild(look_);
    if (isBig()) {
        beam_ = eng::make<Laser>();
        beam_->setPosition(0, 0, 0, Config::GAME_H);
        beam_->start();
        look_->addChild(beam_);
    } else {
        // Invisible: it only gives the bolt its height.
        bolt_ = eng::make<eng::Quad>(BOLT_W, BOLT_H, 0xFFFFFF);
        bolt_->setAlpha(BOLT_ALPHA);
        look_->addChild(bolt_);
        trailName_ = enemylooks::addEmitter("laser_", 1000, enemylooks::Particles::FireTrail);
    }
    look_->setScale(0);
    grow_ = eng::Juggler::main().tween(look_, GROW_SECONDS, "linear");
    grow_->scaleTo(1);
}

EnLaser::~EnLaser() { release(); }

void EnLaser::moveItem() {
    if (destroyed_) return;
    if (isBig()) {
        // The 150th armed frame ends the beam. GBombs then sees destroyed() and drops it from its
        // list.
        if (++framesShown_ >= BIG_FRAMES) destroy();
        return;
    }
    // Keeps the trail at the middle of the growing bolt: at scale 0.5 the height is 30, so the
    // emitter sits 15 px below y.
    const double height = BOLT_H * look_->scaleY();
    enemylooks::startEmitter(trailName_, x(), y() + height / 2, TRAIL_SECONDS);
    setY(y() + FIRE_SPEED * Config::fDf);
}

void EnLaser::destroy() {
    if (destroyed_) return;
    release();
    removeFromParent(true);
}

void EnLaser::release() {
    if (destroyed_) return;
    // Set before the clean-up, so a call that comes back here meanwhile returns at once.
    destroyed_ = true;
    if (grow_) eng::Juggler::main().remove(grow_.get());
    grow_.reset();
    if (beam_) {
        beam_->destroy();
        beam_.reset();
    }
    if (!trailName_.empty()) {
        // The emitter is registered under a name outside this object, so it has to be ended by
        // that name.
        enemylooks::stopEmitter(trailName_);
        enemylooks::disposeEmitter(trailName_);
    }
    if (look_) {
        removeChild(look_, true);
        look_.reset();
    }
    bolt_.reset();
}

void EnLaser::dispose() {
    destroy();
    eng::Container::dispose();
}

/*
 * Runs one laser flight after another on the same parts: a standing beam that ends after a count
 * of moves, or a falling bolt that feeds a particle trail. launch starts a flight, retire ends it
 * but keeps the parts, and free lets them go for good. launches_ numbers the flights, and Flight
 * compares it to tell a relaunched laser from the one it was given.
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
constexpr std::uint32_t TRAIL_NUMBERS = 1000;
}  // namespace

EnLaser::EnLaser(const std::string& type) : type_(type), big_(type == "big"), look_(eng::make<eng::Container>()) {
    setTouchable(false);
    look_->setPosition(LOOK_OFFSET, LOOK_OFFSET);
    addChild(look_);
    if (big_) {
        beam_ = eng::make<Laser>();
        look_->addChild(beam_);
    } else {
        // Invisible: it only gives the bolt its height.
        bolt_ = eng::make<eng::Quad>(BOLT_W, BOLT_H, 0xFFFFFF);
        bolt_->setAlpha(BOLT_ALPHA);
        look_->addChild(bolt_);
        trailName_ = enemylooks::addEmitter("laser_", TRAIL_NUMBERS, enemylooks::Particles::FireTrail);
    }
    // launch() uses grow_ without a null test, so the tween is made first.
    grow_ = eng::make<eng::Tween>(look_, GROW_SECONDS, "linear");
    launch();
}

EnLaser::~EnLaser() { free(); }

eng::Ref<EnLaser> EnLaser::Flight::lock() const {
    eng::Ref<EnLaser> l = laser_.lock();
    // A Flight taken at launch 1 gives null once the laser flies as launch 2, though the object is
    // alive and not destroyed.
    return l && l->launches_ == launch_ && !l->destroyed_ ? l : nullptr;
}

void EnLaser::launch() {
    ++launches_;
    destroyed_ = false;
    framesShown_ = 0;
    setRotation(0);
    if (beam_) {
        beam_->setPosition(0, 0, 0, Config::GAME_H);
        beam_->start();
    }
    look_->setScale(0);
    grow_->reset(look_, GROW_SECONDS, "linear");
    grow_->scaleTo(1);
    eng::Juggler::main().add(grow_);
}

void EnLaser::relaunch() {
    // After free() both look_ and grow_ are null, so this test also keeps launch() off a disposed
    // laser.
    if (!destroyed_ || !look_) return;
    // A new bolt's trail takes a drawn number: the draw stays.
    if (!big_) enemylooks::drawEmitterNumber(TRAIL_NUMBERS);
    launch();
}

void EnLaser::moveItem() {
    if (destroyed_) return;
    if (big_) {
        if (++framesShown_ >= BIG_FRAMES) destroy();
        return;
    }
    // The trail starts at the middle of the bolt as it grows: at scale 0.5 the height is 30, so 15
    // px below y.
    const double height = BOLT_H * look_->scaleY();
    enemylooks::startEmitter(trailName_, x(), y() + height / 2, TRAIL_SECONDS);
    setY(y() + FIRE_SPEED * Config::fDf);
}

void EnLaser::destroy() {
    if (destroyed_) return;
    retire();
    removeFromParent();
}

// Off the clocks and out of sight, its parts kept for the next flight.
void EnLaser::retire() {
    destroyed_ = true;
    if (grow_) eng::Juggler::main().remove(grow_.get());
    if (beam_) beam_->stop();
    if (!trailName_.empty()) enemylooks::stopEmitter(trailName_, true);
}

// For good: the parts go.
void EnLaser::free() {
    if (!destroyed_) retire();
    grow_.reset();
    if (beam_) {
        beam_->destroy();
        beam_.reset();
    }
    if (!trailName_.empty()) {
        enemylooks::disposeEmitter(trailName_);
        trailName_.clear();
    }
    if (look_) {
        removeChild(look_, true);
        look_.reset();
    }
    bolt_.reset();
}

void EnLaser::dispose() {
    destroy();
    free();
    eng::Container::dispose();
}

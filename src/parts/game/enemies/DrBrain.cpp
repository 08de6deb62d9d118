/*
 * Drives the boss through three states: spawn counts down behind a particle emitter, idle floats
 * towards random destinations, and shoot asks for one guided missile and returns to idle.
 * moveUpdate() keeps the shot clock and picks the step to run. The emitter is known by name and
 * has to be released by destroyEnm() or, failing that, by the destructor.
 */
#include "parts/game/enemies/DrBrain.h"

#include <cmath>

#include "Config.h"
#include "engine/core/Random.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "parts/game/enemies/EnemyLooks.h"

namespace {
double r() { return eng::Random::game().next(); }
constexpr double LOOK_X = 18, LOOK_SCALE = 0.55;
constexpr double NOMINAL_FRAME_MS = 1000.0 / 60.0;
constexpr double PULL = 5000, DRAG = 0.98, NEAR = 50;
constexpr double SPAWN_SHOW_BELOW = 60;
}  // namespace

DrBrain::DrBrain(std::int32_t kind) : EnemyBase(kind, W, H), depth_(flightDepth()) {
    spawnName_ = enemylooks::addEmitter("spawn_", 1000, enemylooks::Particles::Spawn);
    dest_ = {std::round(Config::padLeft + 150 + r() * 468), std::round(Config::topBorder + r() * depth_)};
    interval_ = r() * 1000 + 2000;
    look_ = eng::make<eng::Container>();
    look_->setX(LOOK_X);
    anim_ = std::make_unique<Animation>(look_.get());
    if (auto c = ownClip(enemylooks::centredClip(enemylooks::frames("aliens/brain/drbrain"), 10))) {
        c->setScale(LOOK_SCALE);
        anim_->add("idle", c);
    }
    // The base pop-in moves and scales the container given to setLook(). The extra holder takes
    // that, so look_ keeps its own LOOK_X offset.
    auto holder = eng::make<eng::Container>();
    holder->addChild(look_);
    setLook(holder);
}

DrBrain::~DrBrain() {
    if (!isDestroyed()) enemylooks::disposeEmitter(spawnName_);
}

void DrBrain::setShipPts() { setHitBox(-47, -97, 90, 90); }

void DrBrain::activateEnm() {
    EnemyBase::activateEnm();
    // Must be exactly SPAWNING_TIME, as spawnStep() starts the emitter on that value.
    countdown_ = SPAWNING_TIME;
    state_ = "spawn";
    interval_ = r() * 1000 + 2000;
    // The base call has just made the boss visible; it stays hidden until the countdown ends.
    setVisible(false);
}

void DrBrain::showSpawn(bool shown) {
    spawnShown_ = shown;
    enemylooks::showEmitter(spawnName_, shown);
}

void DrBrain::spawnStep() {
    if (countdown_ == SPAWNING_TIME) {
        enemylooks::startEmitter(spawnName_, x() + LOOK_X, y());
        showSpawn(false);
    }
    countdown_ -= 1;
    // The emitter runs unseen at first: step 61 brings the countdown to 59 and shows it, and step
    // 120 brings out the boss.
    if (countdown_ < SPAWN_SHOW_BELOW) showSpawn(true);
    setVisible(false);
    if (countdown_ <= 0) {
        enemylooks::stopEmitter(spawnName_);
        setVisible(true);
        state_ = "idle";
        if (anim_->getClip("idle")) anim_->play("idle");
    }
}

void DrBrain::fly() {
    // A frame of 16.67 ms gives 1, one of 33.3 ms gives 2.
    const double f = Config::fDf / NOMINAL_FRAME_MS;
    // The pull grows with distance: 500 px away adds 0.1 to the speed.
    vx_ += (dest_.x - x()) / PULL;
    vy_ += (dest_.y - y()) / PULL;
    if (std::hypot(x() - dest_.x, y() - dest_.y) < NEAR) {
        dest_ = {Config::padLeft + r() * (Config::GAME_W - W), Config::topBorder + r() * (depth_ - H)};
    }
    vx_ *= DRAG;
    vy_ *= DRAG;
    // The base container's call is named on purpose: EnemyBase::setPosition() would add the field
    // offsets again and move the start point.
    eng::Container::setPosition(x() + vx_ * f, y() + vy_ * f);
    // Turns only when heading outwards, so a boss still beyond the edge on the next frame is not
    // turned back out.
    if (x() < Config::padLeft && vx_ < 0) vx_ = -vx_;
    if (x() + W > Config::padLeft + Config::GAME_W && vx_ > 0) vx_ = -vx_;
    if (y() < Config::topBorder && vy_ < 0) vy_ = -vy_;
    if (y() + H > Config::topBorder + depth_ && vy_ > 0) vy_ = -vy_;
}

void DrBrain::moveUpdate() {
    elapsed_ += Config::fDf;
    // The clock also runs during the spawn, but no shot is taken until that is over. The shoot
    // state set here is handled further down in this same call.
    if (elapsed_ > interval_ && state_ != "spawn") {
        elapsed_ = 0;
        interval_ = std::round(3000 + r() * 3000);
        state_ = "shoot";
    }
    if (state_ == "idle") {
        fly();
    } else if (state_ == "shoot") {
        Config::bombTempX = static_cast<std::int32_t>(x() + 18);
        Config::bombTempY = static_cast<std::int32_t>(y() + 83);
        // Position and shooter are set before the event, so that its listeners can read them.
        Config::currentEnemy = std::static_pointer_cast<EnemyBase>(ref());
        events::raiseGame(this, gameevt::CreateGuidedMissile);
        state_ = "idle";
        if (anim_->getClip("idle")) anim_->play("idle");
    } else {
        spawnStep();
    }
}

void DrBrain::deactivateEnm() {
    enemylooks::stopEmitter(spawnName_);
    EnemyBase::deactivateEnm();
}

void DrBrain::destroyEnm() {
    if (isDestroyed()) return;
    // Done before the base call marks the boss destroyed; from then on the destructor leaves the
    // emitter alone.
    enemylooks::stopEmitter(spawnName_, true);
    enemylooks::disposeEmitter(spawnName_);
    EnemyBase::destroyEnm();
}

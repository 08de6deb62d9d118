/*
 * Runs a cycle of idle, shake and shoot. The interval clock starts the shake and its sparks, the
 * shake clip's end callback counts the repeats and switches to shoot, and a count of moves then
 * fires the beam and later ends it. The beam is made by the handler of the raised event and handed
 * back through laser(), so that this enemy can destroy it when the shot ends or the enemy leaves.
 * Sparks and beam are ended on each way out: setIdle, deactivation and destruction.
 */
#include "parts/game/enemies/EnemyLaser.h"

#include <cmath>

#include "Config.h"
#include "engine/core/Random.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "parts/game/bombs/EnLaser.h"
#include "parts/game/enemies/EnemyLooks.h"

namespace {
constexpr double LOOK_X = 18, LOOK_SCALE = 0.7;
constexpr std::uint32_t LOOK_FPS = 10;
// The shoot look holds its fifth frame once it reaches its sixth.
constexpr std::uint32_t SHOOT_HOLD_SCRIPT = 5, SHOOT_HOLD_FRAME = 5;

eng::Ref<TovraClip> gunnerClip(const std::string& prefix) {
    auto c = enemylooks::centredClip(enemylooks::frames(prefix), LOOK_FPS);
    if (c) c->setScale(LOOK_SCALE);
    return c;
}
}  // namespace

EnemyLaser::EnemyLaser() : EnemyBase(7, 100, 150) {
    gatherName_ = enemylooks::addEmitter("concentrate_", 99999999, enemylooks::Particles::Beam);
    look_ = eng::make<eng::Container>();
    look_->setX(LOOK_X);
    anim_ = std::make_unique<Animation>(look_.get());
    if (auto idle = ownClip(gunnerClip("aliens/laser/alienShooterIdle"))) anim_->add("idle", idle);
    if (auto shake = ownClip(gunnerClip("aliens/laser/alienShooterShake"))) {
        shake->addEndCallback([this] { onShakeEnd(); });
        anim_->add("shake", shake);
    }
    if (auto shoot = ownClip(gunnerClip("aliens/laser/alienShooterShot"))) {
        // The script holds a raw pointer because a counted reference stored inside the clip itself
        // would keep the clip alive for good.
        TovraClip* raw = shoot.get();
        shoot->addFrameScript(SHOOT_HOLD_SCRIPT, [raw] { raw->stopAtFrame(SHOOT_HOLD_FRAME); });
        anim_->add("shoot", shoot);
    }
    auto holder = eng::make<eng::Container>();
    holder->addChild(look_);
    setLook(holder);
}

EnemyLaser::~EnemyLaser() {
    // destroyEnm has already disposed the emitter of a destroyed enemy; this covers one that is
    // released without it.
    if (!isDestroyed()) enemylooks::disposeEmitter(gatherName_);
}

void EnemyLaser::setShipPts() { setHitBox(-37, -77, 70, 80); }

void EnemyLaser::playLook(const std::string& key) {
    if (anim_->getClip(key)) anim_->play(key);
}

void EnemyLaser::activateEnm() {
    // The base goes first, since toIdle does nothing while enmActive is false.
    EnemyBase::activateEnm();
    toIdle();
}

void EnemyLaser::toIdle() {
    if (!enmActive) return;
    state_ = "idle";
    playLook("idle");
    dropBeam();
}

void EnemyLaser::dropBeam() {
    // The beam may have ended by itself; lock() then gives null and just the handle is cleared.
    if (eng::Ref<EnLaser> beam = beam_.lock()) beam->destroy();
    beam_.reset();
}

void EnemyLaser::stopGathering() {
    if (!gathering_) return;
    gathering_ = false;
    enemylooks::stopEmitter(gatherName_);
}

void EnemyLaser::setIdle() {
    stopGathering();
    toIdle();
}

void EnemyLaser::laser(const eng::Ref<EnLaser>& beam) { beam_ = EnLaser::Flight(beam); }

eng::Ref<EnLaser> EnemyLaser::laser() const { return beam_.lock(); }

void EnemyLaser::onShakeEnd() {
    if (!enmActive || state_ != "shake") return;
    // Called at the end of each pass of the shake clip; the tenth pass switches to the shot.
    if (++shakeCount_ < SHAKE_COUNTS) return;
    shakeCount_ = 0;
    state_ = "shoot";
    playLook("shoot");
}

void EnemyLaser::moveUpdate() {
    elapsed_ += Config::fDf;
    // The clock also runs during the shake and the shot, so that time counts towards the next
    // interval, but a new cycle waits for idle.
    if (elapsed_ > interval_ && state_ == "idle") {
        interval_ = std::round(10000 + eng::Random::game().next() * 10000);
        elapsed_ = 0;
        shotTimer_ = 0;
        state_ = "shake";
        playLook("shake");
        gathering_ = true;
        enemylooks::startEmitter(gatherName_, x() + 16, y() + 73);
    }
    if (state_ == "idle") {
        patrol(SPEED, dir_, enmW);
    } else if (state_ == "shoot") {
        if (shotTimer_ == FIRE_FRAME) {
            Config::bombTempX = static_cast<std::int32_t>(x() + 26);
            Config::bombTempY = static_cast<std::int32_t>(y() + 73);
            // Tells GEnemies::takeLaser which gunner the new beam belongs to, so it must be set
            // before the event.
            Config::currentEnemy = std::static_pointer_cast<EnemyBase>(ref());
            events::raiseGame(this, gameevt::CreateLaser);
        }
        // The beam fired at count 30 is destroyed here at 180, by toIdle.
        if (shotTimer_ == IDLE_FRAME) {
            stopGathering();
            toIdle();
        }
        ++shotTimer_;
    }
}

void EnemyLaser::deactivateEnm() {
    dropBeam();
    stopGathering();
    EnemyBase::deactivateEnm();
}

void EnemyLaser::destroyEnm() {
    // The guard keeps a second call from disposing the emitter again.
    if (isDestroyed()) return;
    dropBeam();
    stopGathering();
    enemylooks::disposeEmitter(gatherName_);
    EnemyBase::destroyEnm();
}

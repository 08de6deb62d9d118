/*
 * Carries what enemies share: waiting, appearing, hit tests and removal. moveEnm() runs each
 * frame; while inactive it counts time until activateEnm(), afterwards it calls the subclass's
 * moveUpdate() and refreshes the hit box. The hit tests compare balls, shots and explosions with
 * box1_ and box2_, so these must follow every move. deactivateEnm() draws a new delay and the
 * cycle starts over, until destroyEnm() ends it.
 */
#include "parts/game/enemies/EnemyBase.h"

#include <cmath>

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Random.h"
#include "helpers/MathFc.h"
#include "parts/game/GameLinks.h"
#include "parts/game/balls/GBall.h"

namespace {
double r() { return eng::Random::game().next(); }
}  // namespace

EnemyBase::EnemyBase(std::int32_t kind, int w, int h)
    : enID(kind), enmW(w), enmH(h), activationDelay_(r() * FIRST_DELAY_MAX) {
    setTouchable(false);
    setVisible(false);
    // Made with the enemy, so that its first appearance in play takes no heap.
    popIn_ = eng::make<eng::Tween>(nullptr, POP_IN_SECONDS, "easeOutBack");
}

EnemyBase::~EnemyBase() {
    // The tween's onComplete holds a bare this, so it must be off the clock before the enemy is
    // gone.
    stopPopIn();
    releaseClips();
}

eng::Ref<TovraClip> EnemyBase::ownClip(eng::Ref<TovraClip> clip) {
    if (clip) clips_.push_back(clip);
    return clip;
}

void EnemyBase::releaseClips() {
    // The enemy disposes its clips itself, as a clip that is not on display would not be reached
    // through the children.
    for (const auto& c : clips_) c->dispose();
    clips_.clear();
}

void EnemyBase::setPosition(double x, double y) {
    // Takes field coordinates and stores stage ones; each appearance begins from this point.
    startPt_ = {x + Config::padLeft, y + Config::topBorder};
    eng::Container::setPosition(startPt_.x, startPt_.y);
    setShipPts();
}

void EnemyBase::setShipPts() {
    const double rad = Config::BALL_R;
    // Growing the box by the ball's radius lets a ball be tested as a point: with radius 8, a 100
    // by 50 enemy is hit from (-8, -8) to (108, 58).
    setHitBox(-rad, -rad, enmW + rad, enmH + rad);
}

void EnemyBase::setHitBox(double left, double top, double right, double bottom) {
    box1_ = {x() + left, y() + top};
    box2_ = {x() + right, y() + bottom};
}

void EnemyBase::setLook(const eng::Ref<eng::Container>& look) {
    // Setting the same look again must not dispose it.
    if (look_ && look_ != look) removeChild(look_, true);
    look_ = look;
    if (look_) addChild(look_);
}

void EnemyBase::stopPopIn() {
    if (popIn_) eng::Juggler::main().remove(popIn_.get());
}

void EnemyBase::activateEnm() {
    eng::Container::setPosition(startPt_.x, startPt_.y);
    canHit = false;
    enmActive = true;
    setVisible(true);
    stopPopIn();
    if (!look_) {
        // With nothing to pop in, no tween would ever set canHit.
        canHit = true;
        return;
    }
    // Grows out of the middle of the base box.
    look_->setPosition(enmW / 2.0, enmH / 2.0);
    look_->setScale(0);
    // One tween for every appearance; it leaves the clock with this enemy.
    popIn_->reset(look_, POP_IN_SECONDS, "easeOutBack");
    // Moving to the corner while growing keeps the look centred: at scale 0.5 a look 100 wide sits
    // at x 25 and covers 25 to 75.
    popIn_->moveTo(0, 0).scaleTo(1);
    popIn_->onComplete = [this] { canHit = true; };
    eng::Juggler::main().add(popIn_);
}

void EnemyBase::deactivateEnm() {
    enmActive = false;
    canHit = false;
    setVisible(false);
    stopPopIn();
    elapsedDelay_ = 0;
    // Kind 3 returns after 14 to 28 seconds on level 50, but after 1.75 to 3.5 seconds on level
    // 51.
    activationDelay_ = baseRespawnDelay(enID) * levelFactor(links::currentLevel());
}

double EnemyBase::baseRespawnDelay(std::int32_t kind) {
    switch (kind) {
        case 3: return 7000 + r() * 7000;
        case 4: return 10000 + r() * 9000;
        case 5:
        case 6: return 12000 + r() * 9000;
        case 7:
        case 8:
        case 9: return 25000 + r() * 5000;
        default: return 5000 + r() * 6000;
    }
}

double EnemyBase::levelFactor(std::uint32_t level) { return level <= 50 ? 2.0 : 0.25; }

void EnemyBase::moveEnm() {
    if (destroyed_) return;
    if (!enmActive) {
        elapsedDelay_ += Config::fDf;
        if (elapsedDelay_ > activationDelay_) activateEnm();
        // An enemy that has just appeared makes its first move on the next frame.
        return;
    }
    moveUpdate();
    setShipPts();
}

void EnemyBase::ballResponse(GBall& ball) { ball.bounceBack(); }

bool EnemyBase::hitTestBallEnm(const std::vector<eng::Weak<GBall>>& balls) {
    // The kind-9 boss lets every ball through.
    if (!canBeDestroyed()) return false;
    for (const auto& weak : balls) {
        eng::Ref<GBall> ball = weak.lock();
        if (!ball) continue;
        // Tests the way from the ball's last point to its present one, so a fast ball cannot jump
        // over the enemy between frames.
        if (MathFc::rayBlockIntersect(ball->lastPt(), ball->actPt(), box1_, box2_) == MathFc::SIDE_NONE) continue;
        ballResponse(*ball);
        // One ball per call: the rest of the list is not tested once a ball has hit.
        return true;
    }
    return false;
}

bool EnemyBase::shotsCross(const HitSources& hits, Point box1, Point box2) {
    bool laserHit = false;
    for (std::size_t i = 0; i < hits.shotCount(); ++i) {
        ShotView& shot = hits.shotAt(i);
        switch (MathFc::shotOutcome(shot.shotKind(), shot.isActive(), shot.shotPosPt(), shot.shotEndPt(), box1, box2)) {
            case MathFc::ShotHit::Laser:
                shot.deactivateShot();
                // The loop goes on after a hit, so every laser crossing the box this frame is used
                // up. A missile does not count as a hit here; its explosion is tested in
                // hitTestExploEnm().
                laserHit = true;
                break;
            case MathFc::ShotHit::MissileDetonates: {
                const Point at = shot.shotPosition();
                shot.detonateMissile(at.x, at.y, MathFc::EXPLO_MISSILE);
                shot.deactivateShot();
                break;
            }
            case MathFc::ShotHit::None: break;
        }
    }
    return laserHit;
}

// The order matters: shots are stopped and missiles go off even on an enemy that cannot be
// destroyed, and only then is the hit refused.
bool EnemyBase::hitTestShotEnm(const HitSources& hits) { return shotsCross(hits, box1_, box2_) && canBeDestroyed(); }

bool EnemyBase::hitTestExploEnm(const HitSources& hits) {
    if (!canBeDestroyed()) return false;
    for (std::size_t i = 0; i < hits.explosionCount(); ++i) {
        const ExplosionView& e = hits.explosionAt(i);
        if (MathFc::hitExplosionRect(e.exploCentre(), e.exploRadiusNow(), box1_, box2_)) return true;
    }
    return false;
}

bool EnemyBase::patrol(double speed, int& direction, int width) {
    eng::Container::setX(x() + speed * Config::fDf * direction);
    // x is the left edge, so the right limit leaves room for the width.
    const double left = Config::padLeft, right = Config::padLeft + Config::GAME_W - width;
    if (x() < left || x() > right) {
        direction = -direction;
        // Put back on the limit, so the next step leads inwards and does not turn the enemy again.
        eng::Container::setX(x() < left ? left : right);
        return true;
    }
    return false;
}

double EnemyBase::flightDepth() {
    // Two thirds of the height between the top border and the paddle offset: 600 less 50 and 100
    // gives 300.
    return std::round((Config::stageH - Config::topBorder - Config::padOffY) / 3.0 * 2.0);
}

void EnemyBase::destroyEnm() {
    if (destroyed_) return;
    // Set first, so that a repeated call returns at once and moveEnm() does nothing more.
    destroyed_ = true;
    enmActive = false;
    canHit = false;
    stopPopIn();
    if (look_) {
        removeChild(look_, true);
        look_.reset();
    }
    releaseClips();
    removeFromParent(true);
}

void EnemyBase::dispose() {
    // May run after destroyEnm(); both calls do nothing when the tween is off the clock and the
    // clip list is empty.
    stopPopIn();
    releaseClips();
    eng::Container::dispose();
}

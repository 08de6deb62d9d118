/*
 * Keeps a ball's velocity, position and hit budget and reflects it off whatever it meets.
 * moveBall() takes one step and leaves the path from lastPt() to actPt() for the block tests,
 * which answer with spdIncrease() and ballBounce(). Headings are radians with y growing downwards,
 * so -PI/2 is straight up. setBRot() turns heading and speed into a velocity, while plain bounces
 * flip signs, so a raised speed is first felt at the next re-aim. The sprites are built on
 * reaching the stage and follow the fireball flag.
 */
#include "parts/game/balls/GBall.h"

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "Config.h"
#include "engine/core/Random.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "helpers/MathFc.h"
#include "parts/game/GameLinks.h"
#include "parts/game/paddle/GPaddle.h"
#include "utils/TovraClip.h"

namespace {
constexpr double PI = std::numbers::pi;

// Ids in use, so that two balls never drive the same emitter.
std::set<std::uint32_t>& liveIds() {
    static std::set<std::uint32_t> ids;
    return ids;
}

std::uint32_t drawId() {
    std::uint32_t id = 0;
    for (int tries = 0; tries < 8; ++tries) {
        id = static_cast<std::uint32_t>(std::lround(eng::Random::game().next() * 9999));
        if (!liveIds().count(id)) break;
    }
    liveIds().insert(id);
    return id;
}

std::string emitterName(std::uint32_t id) { return "fireball_" + std::to_string(id); }

// Half-up rounding to two decimals; the epsilon keeps 0.455 from reading as 0.45499...
double round2(double v) { return std::floor(v * 100 + 0.5 + 1e-9) / 100; }
}  // namespace

// emitter_ is named from id_, which works because the header declares id_ first and members
// initialise in declaration order. The velocity stays 0 until setBRot() runs, so a new ball must
// be aimed before it can fly.
GBall::GBall(bool locked, int startX, int startY)
    : padLocked(locked), bSpd_(Config::bSpd), bSpdCalc_(Config::bSpd), id_(drawId()), emitter_(emitterName(id_)) {
    setTouchable(false);
    links::particlesAdd(emitter_, links::Emitter::Fireball);
    setPosition(startX, startY);
    lastPt_ = {double(startX), double(startY)};
    setRotation(-PI / 2);
    heading_ = -PI / 2;
    addedSub_ = on("addedToStage", [this] { buildLooks(); });
}

GBall::~GBall() { liveIds().erase(id_); }

// The guard keeps a second arrival on the stage from adding the sprites twice. The ball may have
// become a fireball before this runs, so visibility is taken from isFireball_.
void GBall::buildLooks() {
    if (looksBuilt_) return;
    looksBuilt_ = true;
    if (auto tx = links::texture("mainSheet/ball_normal")) {
        normalLook_ = eng::make<eng::Image>(tx);
        normalLook_->setPosition(-11, -11);
        addChild(normalLook_);
    }
    auto frames = links::textures("fireball/newFireBall");
    if (!frames.empty()) {
        fireLook_ = TovraClip::create(frames);
        fireLook_->setPosition(-40, -30);
        addChild(fireLook_);
    }
    if (normalLook_) normalLook_->setVisible(!isFireball_);
    if (fireLook_) {
        fireLook_->setVisible(isFireball_);
        if (isFireball_) fireLook_->play();
        else fireLook_->stop();
    }
}

void GBall::setBRot(double h) {
    heading_ = h;
    vx_ = std::cos(h) * bSpd_;
    vy_ = std::sin(h) * bSpd_;
}

void GBall::moveBall(const std::vector<double>& padXV) {
    // Must come before the position changes: block and paddle tests trace the line from here to
    // the new position.
    lastPt_ = actPt();
    const double dx = vx_ * Config::fDf * Config::spdSlowVal;
    const double dy = vy_ * Config::fDf * Config::spdSlowVal;
    double nx = x() + dx, ny = y() + dy;
    setRotation(std::atan2(dy, dx));

    const double r = Config::BALL_R;
    const double left = Config::padLeft + r, right = Config::padLeft + Config::GAME_W - r;
    const double top = Config::topBorder + r;
    // The overshoot is mirrored back inside: with left at 10, a step to 7 ends at 13. One border
    // is handled per step, so in a corner the other one is dealt with by the next step.
    if (nx < left) {
        vx_ = -vx_;
        nx = left + std::abs(nx - left);
        setPosition(nx, ny);
        resetHits();
        // Runs after the flip, since it may replace the whole velocity. It judges by the rotation
        // set above, the direction before the bounce.
        antiStuck();
        links::playWallHitSnd();
    } else if (nx > right) {
        vx_ = -vx_;
        nx = right - std::abs(nx - right);
        setPosition(nx, ny);
        resetHits();
        antiStuck();
        links::playWallHitSnd();
    } else if (ny < top) {
        vy_ = -vy_;
        ny = top + std::abs(ny - top);
        setPosition(nx, ny);
        resetHits();
        links::playWallHitSnd();
    } else if (Config::barrierEnabled && ny > Config::padY + Config::BARRIER_OFFSET - r) {
        vy_ = -vy_;
        ny = Config::padY + Config::BARRIER_OFFSET - r;
        setPosition(nx, ny);
        resetHits();
        links::playWallHitSnd();
        events::raiseGame(this, gameevt::BarrierHit);
    } else {
        setPosition(nx, ny);
    }

    // Paddles catch falling balls only. vy_ is already the flipped one after a wall hit, so the
    // second test also asks that the step itself ended lower than it began.
    if (vy_ <= 0 || lastPt_.y >= y()) return;
    for (double p : padXV) {
        const GPaddle::HitBox box = GPaddle::hitBox(p);
        if (auto hit = MathFc::paddleIntersect(lastPt_, actPt(), box.topLeft, box.bottomRight)) {
            setPosition(hit->x, hit->y);
            // Start and end of the step now coincide at the contact point, so later tests do not
            // see the path beyond the paddle.
            lastPt_ = *hit;
            setHitAngle(p);
            links::playPlHitSnd();
            resetHits();
            break;
        }
    }
}

// A nearly level ball would swing between the side walls without coming down. Within 0.05 rad
// (about 3 degrees) of level it gets a random heading.
void GBall::antiStuck() {
    const double rot = std::abs(rotation());
    if (rot >= PI - STUCK_TOL || rot <= STUCK_TOL) setBRot(eng::Random::game().next() * 2 * PI);
}

void GBall::setHitAngle(double padPos) { setBRot(MathFc::paddleHitAngle(padPos, x(), Config::paddleWidth)); }

void GBall::spdIncrease() {
    bSpdCalc_ += Config::bSpdU;
    bSpd_ = std::min(round2(bSpdCalc_), Config::bLvSpdLim);
}

// The corners are those of the block's box already grown by the ball's radius, so the ball counts
// as a point. With the top edge at 100, a ball at 104 goes to 96. One that lies exactly on the
// edge would stay there, so it is put 1 px outside.
void GBall::ballBounce(int sideID, Point topCorner, Point btmCorner) {
    double nx = x(), ny = y();
    switch (sideID) {
        case MathFc::SIDE_TOP:
            vy_ = -vy_;
            ny = topCorner.y - (ny - topCorner.y);
            if (!(ny < topCorner.y)) ny = topCorner.y - 1;
            break;
        case MathFc::SIDE_LEFT:
            vx_ = -vx_;
            nx = topCorner.x - (nx - topCorner.x);
            if (!(nx < topCorner.x)) nx = topCorner.x - 1;
            break;
        case MathFc::SIDE_RIGHT:
            vx_ = -vx_;
            nx = btmCorner.x - (nx - btmCorner.x);
            if (!(nx > btmCorner.x)) nx = btmCorner.x + 1;
            break;
        case MathFc::SIDE_BOTTOM:
            vy_ = -vy_;
            ny = btmCorner.y - (ny - btmCorner.y);
            if (!(ny > btmCorner.y)) ny = btmCorner.y + 1;
            break;
        default: return;
    }
    setPosition(nx, ny);
    // Loop breaker: sign flips keep the magnitude, so equal magnitudes count
    // bounces between which nothing re-aimed the ball.
    lastAng_ = actAng_;
    // Despite its name this is the length of the velocity. An exact comparison works because
    // flipping signs leaves the squares unchanged.
    actAng_ = std::sqrt(vx_ * vx_ + vy_ * vy_);
    if (lastAng_ == actAng_) {
        if (++angRepeats_ >= LOOP_BREAK_BOUNCES) {
            angRepeats_ = 0;
            mirrorEnBounce();
        }
    } else {
        angRepeats_ = 0;
    }
    resetHits();
}

void GBall::bounceBack() {
    vx_ = -vx_;
    vy_ = -vy_;
    resetHits();
}

// For a draw from 0 to 1 the heading lies between 0.1 PI and 0.9 PI, so the ball is sent downwards
// and at least 18 degrees off level.
void GBall::mirrorEnBounce() {
    resetHits();
    setBRot(PI * (0.5 + (-0.4 + eng::Random::game().next() * 0.8)));
}

void GBall::setFireball(bool enable) {
    if (!enable) return;
    isFireball_ = true;
    resetHits();
    if (normalLook_) normalLook_->setVisible(false);
    if (fireLook_) {
        fireLook_->setVisible(true);
        fireLook_->play();
    }
    // The trail follows the ball on every display frame, paused game or not.
    if (!fireFrameSub_.active()) fireFrameSub_ = on("enterFrame", [this] { onFireFrame(); });
}

void GBall::onFireFrame() { links::particlesStart(emitter_, x(), y(), 0.1); }

void GBall::stopParticles() {
    // The subscription goes first, or the next display frame would start the emitter again.
    fireFrameSub_.reset();
    links::particlesStop(emitter_, true);
}

// Final for the ball: looksBuilt_ stays true, so the sprites are not built again. The id is given
// back later, by the destructor.
void GBall::destroyItem() {
    stopParticles();
    links::particlesDispose(emitter_);
    if (fireLook_) {
        fireLook_->stop();
        fireLook_->removeFromParent(true);
        fireLook_.reset();
    }
    if (normalLook_) {
        normalLook_->removeFromParent(true);
        normalLook_.reset();
    }
    removeFromParent();
}

/*
 * Steers a rocket towards the paddle in fixed steps and tests its box against balls and shots.
 * moveItem sets the box, renews or keeps the aim, then steps and turns the body; the hit tests
 * read the box it left, so they come after it. The position changes at once, while a tween lets
 * the look turn more slowly. destroyItem parks the missile between flights and relaunch resets its
 * state.
 */
#include "parts/game/bombs/EnGuidedMissile.h"

#include <cmath>

#include "Config.h"
#include "am/Embed.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/core/Random.h"
#include "helpers/MathFc.h"
#include "logger/Log.h"
#include "parts/game/balls/GBall.h"
#include "parts/game/enemies/EnemyBase.h"
#include "parts/game/enemies/EnemyLooks.h"

namespace {
constexpr double LOOK_SCALE = 0.8;
constexpr std::uint32_t LOOK_FPS = 10;

// The collision-sprite atlas, shared by every missile; parsed again only when
// its picture went with a renderer.
const eng::Ref<eng::TextureAtlas>& miscAtlas() {
    static eng::Ref<eng::TextureAtlas> atlas;
    if (atlas && !atlas->page()->isDisposed()) return atlas;
    eng::Ref<eng::Texture> page = Embed::texture(Embed::MISC_PNG);
    std::string xml = Embed::text(Embed::MISC_XML);
    atlas = page && !xml.empty() ? eng::TextureAtlas::parse(page, xml, 1) : nullptr;
    return atlas;
}

enemylooks::Textures rocketFrames(int variant) {
    const std::string prefix = "anims/rocket" + std::to_string(variant) + "/";
    enemylooks::Textures list = enemylooks::frames(prefix);
    if (!list.empty()) return list;
    // The shared atlas is tried only when the first lookup finds no frames.
    if (const auto& atlas = miscAtlas()) {
        for (const std::string& name : atlas->names(prefix)) list.push_back(atlas->texture(name));
    }
    return list;
}

// This is 1 px beyond the limit that GBombs::hasLeftField tests (both radii are 12), so a missile
// placed here counts as having left the field.
double targetHeight() { return Config::padTop + Config::GAME_H + EnGuidedMissile::BMB_RAD + 1; }
}  // namespace

EnGuidedMissile::EnGuidedMissile(bool launch) : body_(eng::make<eng::Container>()) {
    setTouchable(false);
    addChild(body_);
    // Both looks now: a missile launched again never builds one in play.
    for (int variant = 1; variant <= 2; ++variant) lookOf(variant);
    turn_ = eng::make<eng::Tween>(body_, TURN_SECONDS, "easeOut");  // nor its first turn
    if (launch) relaunch();
}

EnGuidedMissile::~EnGuidedMissile() {
    if (turn_) eng::Juggler::main().remove(turn_.get());
    for (auto& look : looks_)
        if (look) look->dispose();
}

const eng::Ref<TovraClip>& EnGuidedMissile::lookOf(int variant) {
    eng::Ref<TovraClip>& look = looks_[variant - 1];
    if (look) return look;
    look = enemylooks::centredClip(rocketFrames(variant), LOOK_FPS);
    if (look) {
        look->setScale(LOOK_SCALE);
        // The art points up; the body's rotation 0 flies along +x.
        look->setRotation(M_PI / 2);
    }
    return look;
}

// countdown_ at 0 makes the first move aim, and firstTurn_ makes it snap to its heading. The turn
// tween is not taken off the Juggler here, so destroyItem must have ended the last flight.
void EnGuidedMissile::relaunch() {
    destroyed_ = false;
    firstTurn_ = true;
    countdown_ = 0;
    heading_ = 0;
    box1_ = box2_ = aim_ = {};
    body_->setRotation(0);
    const int variant = eng::Random::game().next() < 0.5 ? 1 : 2;
    if (look_) body_->removeChild(look_);
    look_ = lookOf(variant);
    if (!look_) return;
    look_->setCurrentFrame(0);
    look_->play();
    body_->addChild(look_);
}

void EnGuidedMissile::moveItem(double padX) {
    box1_ = {x() - 7, y() - 7};
    box2_ = {x() + 32, y() + 42};
    const double targetY = targetHeight();
    // Move 1 aims and sets 30, moves 2 to 31 count down to 0, and move 32 aims again.
    if (countdown_ == 0) {
        aim_ = {padX - x(), targetY - y()};
        countdown_ = REAIM;
    } else {
        --countdown_;
    }
    // aim_ is the offset at the last aiming, not the distance left now. An aim of (3, 0) is
    // shorter than a step, so the missile lands on the target instead of overshooting; an aim of
    // (30, 40) goes on to a step of (3, 4).
    if (std::hypot(aim_.x, aim_.y) < STEP) {
        setPosition(padX, targetY);
        return;
    }
    const double theta = std::atan2(aim_.y, aim_.x);
    setPosition(x() + STEP * std::cos(theta), y() + STEP * std::sin(theta));
    turnTo(theta);
}

void EnGuidedMissile::turnTo(double theta) {
    heading_ = theta;
    // The first turn is set outright; a tween would show the rocket swinging round from rotation
    // 0.
    if (firstTurn_) {
        firstTurn_ = false;
        body_->setRotation(theta);
        return;
    }
    // one tween, retargeted every frame
    if (turn_) {
        eng::Juggler::main().remove(turn_.get());
        turn_->reset(body_, TURN_SECONDS, "easeOut");
    } else {
        turn_ = eng::make<eng::Tween>(body_, TURN_SECONDS, "easeOut");
    }
    turn_->rotateTo(theta);
    eng::Juggler::main().add(turn_);
}

bool EnGuidedMissile::checkHitBall(const std::vector<eng::Weak<GBall>>& balls) {
    bool hit = false;
    // There is no early exit, so several balls crossing the box in one frame all bounce back.
    for (const auto& weak : balls) {
        eng::Ref<GBall> ball = weak.lock();
        if (!ball || ball->padLocked) continue;
        if (MathFc::rayBlockIntersect(ball->lastPt(), ball->actPt(), box1_, box2_) == MathFc::SIDE_NONE) continue;
        ball->bounceBack();
        hit = true;
    }
    return hit;
}

bool EnGuidedMissile::checkhitShot(const HitSources& hits) { return EnemyBase::shotsCross(hits, box1_, box2_); }

void EnGuidedMissile::destroyItem() {
    if (destroyed_) return;
    destroyed_ = true;
    static const eng::Value line("destroy guided missile");  // made once: no heap per missile
    logger::log(line);
    if (turn_) eng::Juggler::main().remove(turn_.get());
    if (look_) look_->stop();
    removeFromParent();
}

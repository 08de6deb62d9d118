/*
 * Drops a spinning clip down the field at a speed set by frame time, while a tween grows it from
 * nothing. One tween serves flight after flight: relaunch resets it and hands it to the main
 * Juggler, destroyItem and the destructor take it off again. A destroyed bomb keeps its clip and
 * tween for the next relaunch.
 */
#include "parts/game/bombs/EnBomb.h"

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "parts/game/enemies/EnemyLooks.h"

namespace {
constexpr double GROW_SECONDS = 0.6;
}  // namespace

EnBomb::EnBomb(bool launch) {
    setTouchable(false);
    look_ = enemylooks::centredClip(enemylooks::frames("mainSheet/bombClip"), 4);
    if (look_) addChild(look_);
    // Made now, so that a spare's first flight takes no heap.
    if (look_) grow_ = eng::make<eng::Tween>(look_, GROW_SECONDS, "linear");
    if (launch) relaunch();
}

EnBomb::~EnBomb() {
    if (grow_) eng::Juggler::main().remove(grow_.get());
    if (look_) look_->dispose();
}

void EnBomb::relaunch() {
    destroyed_ = false;
    setRotation(0);
    if (!look_) return;
    look_->setCurrentFrame(0);
    look_->play();
    look_->setScale(0);
    if (grow_) {
        eng::Juggler::main().remove(grow_.get());
        grow_->reset(look_, GROW_SECONDS, "linear");
    } else {
        grow_ = eng::make<eng::Tween>(look_, GROW_SECONDS, "linear");
    }
    grow_->scaleTo(1);
    eng::Juggler::main().add(grow_);
}

void EnBomb::moveItem() {
    // With fDf at 20 ms, the bomb falls 2.4 px and turns 0.04 rad.
    setY(y() + FALL_SPEED * Config::fDf);
    setRotation(rotation() + SPIN * Config::fDf);
}

void EnBomb::destroyItem() {
    if (destroyed_) return;
    destroyed_ = true;
    if (grow_) eng::Juggler::main().remove(grow_.get());
    if (look_) look_->stop();
    removeFromParent();
}

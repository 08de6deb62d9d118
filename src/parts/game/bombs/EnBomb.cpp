/*
 * Grows a bomb's picture from nothing while its owner moves it once per frame and ends it with
 * destroyItem. Without frames the bomb still falls, just unseen.
 */
#include "parts/game/bombs/EnBomb.h"

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "parts/game/enemies/EnemyLooks.h"

namespace {
constexpr double GROW_SECONDS = 0.6;
}  // namespace

EnBomb::EnBomb() {
    setTouchable(false);
    look_ = enemylooks::centredClip(enemylooks::frames("mainSheet/bombClip"), 4);
    if (!look_) return;
    look_->play();
    addChild(look_);
    look_->setScale(0);
    eng::Juggler::main().tween(look_, GROW_SECONDS, "linear")->scaleTo(1);
}

EnBomb::~EnBomb() {
    if (look_) look_->dispose();
}

void EnBomb::moveItem() {
    // Scaled by the frame time: a 16 ms frame moves it 1.92 px.
    setY(y() + FALL_SPEED * Config::fDf);
    setRotation(rotation() + SPIN * Config::fDf);
}

void EnBomb::destroyItem() {
    if (destroyed_) return;
    destroyed_ = true;
    if (look_) {
        look_->stop();
        removeChild(look_, true);
    }
    removeFromParent(true);
}

/*
 * Patrols sideways with its art turned to match the direction, and answers a ball hit by calling
 * the ball's own mirrorEnBounce().
 */
#include "parts/game/enemies/EnemyMirror.h"

#include <cmath>

#include "engine/core/Random.h"
#include "parts/game/balls/GBall.h"
#include "parts/game/enemies/EnemyLooks.h"

EnemyMirror::EnemyMirror() : EnemyBase(3, 128, 38), dir_(eng::Random::game().next() < 0.5 ? -1 : 1) {
    auto look = eng::make<eng::Container>();
    clip_ = ownClip(enemylooks::clip(enemylooks::enemyFrames(3), 60));
    if (clip_) {
        clip_->setCurrentFrame(static_cast<int>(std::lround(eng::Random::game().next() * (clip_->numFrames() - 1))));
        clip_->play();
        clip_->setY(-20);
        look->addChild(clip_);
    }
    setLook(look);
    face();
}

void EnemyMirror::face() {
    if (!clip_) return;
    // The art faces left; mirrored it faces right.
    clip_->setScaleX(dir_ > 0 ? -1 : 1);
    // Flipping turns the clip about its own origin, so x has to move from the left edge to the
    // right one, from -10 to 112.
    clip_->setX(dir_ > 0 ? 112 : -10);
}

void EnemyMirror::moveUpdate() {
    if (patrol(SPEED, dir_, enmW)) face();
}

void EnemyMirror::ballResponse(GBall& ball) { ball.mirrorEnBounce(); }

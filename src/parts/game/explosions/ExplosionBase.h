#pragma once
// A damage circle with its blast animation (30 fps, once). The radius grows
// at scaleSpd px/ms up to its limit, then shrinks at the same speed; the
// explosion is over once the radius is back to 0 or below and the animation
// has ended. The radius is not held at 0: while the blast still plays it goes
// negative, and the circle test then only hits around the centre.
#include <cstdint>
#include <string>

#include "engine/animation/MovieClip.h"
#include "engine/events/Subscription.h"
#include "parts/game/GameLayers.h"

class ExplosionBase : public eng::MovieClip, public ExplosionView {
public:
    static constexpr double FPS = 30;
    static constexpr double GROWTH = 0.25;  // px/ms

    double exploRadius = 0;
    const double exploRadiusLimit;
    double scaleSpd = GROWTH;

    // One running frame; Config::fDf ms.
    void lUp();
    bool animationEnded() const { return animEnded_; }
    bool finished() const { return exploRadius <= 0 && animEnded_; }

    Point exploCentre() const override { return {x(), y()}; }
    double exploRadiusNow() const override { return exploRadius; }

    // Puts the blast on the animation clock.
    void start();
    // From the first frame and a zero radius again: a finished blast is
    // kept for the next one of its kind, so that play makes no new ones.
    void restart();

protected:
    ExplosionBase(const std::string& prefix, double anchorX, double anchorY, double radiusLimit);

private:
    void onEnded();

    bool animEnded_ = false;
    eng::Subscription completeSub_;
};

// Missile contact (id 1) and guided-missile arrival (id 2).
class ExplosionRocket : public ExplosionBase {
public:
    ExplosionRocket() : ExplosionBase("mainSheet/explosionMissile", 85, 83, 60) {}
};

// An exploding block (id 3).
class ExplosionBombBlock : public ExplosionBase {
public:
    ExplosionBombBlock() : ExplosionBase("mainSheet/bombExplosion", 90, 91, 50) {}
};

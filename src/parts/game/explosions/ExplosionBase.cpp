/*
 * Runs a blast on two clocks, the juggler playing its frames once and lUp() moving the damage
 * radius by game time, and finished() waits for both.
 */
#include "parts/game/explosions/ExplosionBase.h"

#include "Config.h"
#include "am/Assets.h"
#include "engine/animation/Juggler.h"

ExplosionBase::ExplosionBase(const std::string& prefix, double anchorX, double anchorY, double radiusLimit)
    : eng::MovieClip(Assets::getTextures(prefix), FPS), exploRadiusLimit(radiusLimit) {
    setTouchable(false);
    setLoop(false);
    setPivot(anchorX, anchorY);
    // Without frames there is nothing to wait for: the radius alone decides.
    if (numFrames() == 0) animEnded_ = true;
    completeSub_ = on("complete", [this] { onEnded(); });
}

void ExplosionBase::start() {
    if (animEnded_) return;
    eng::Juggler::main().add(std::static_pointer_cast<ExplosionBase>(ref()));
    play();
}

void ExplosionBase::restart() {
    exploRadius = 0;
    scaleSpd = GROWTH;
    // Must be set before start(), which returns at once while this is true.
    animEnded_ = numFrames() == 0;
    setCurrentFrame(0);
    setVisible(true);
    start();
}

void ExplosionBase::onEnded() {
    animEnded_ = true;
    eng::Juggler::main().remove(this);
    setVisible(false);
}

void ExplosionBase::lUp() {
    exploRadius += scaleSpd * Config::fDf;
    // Clamping before the flip puts the next step below the limit, so the sign turns once: at 0.25
    // px/ms a limit of 50 is reached after 200 ms.
    if (exploRadius > exploRadiusLimit) {
        exploRadius = exploRadiusLimit;
        scaleSpd = -scaleSpd;
    }
}

/*
 * Runs the ghost's time and fades on top of GPaddle. uPaddle adds up Config::fDf while the ghost
 * is active and switches it off at ACTIVE_LIMIT; active_ falls at once, visibility only after the
 * fade.
 */
#include "parts/game/paddle/GGhostPaddle.h"

#include "Config.h"
#include "engine/animation/Juggler.h"

void GGhostPaddle::resetPt() {
    GPaddle::resetPt();
    active_ = false;
    cancelTweens();
    // Must follow the base reset, which shows the paddle.
    setVisible(false);
}

void GGhostPaddle::uPaddle() {
    GPaddle::uPaddle();
    if (!active_) return;
    activeTime_ += Config::fDf;
    if (activeTime_ >= ACTIVE_LIMIT) activateGhost(false);
}

void GGhostPaddle::activateGhost(bool activate) {
    if (activate) {
        activeTime_ = 0;  // a second ghost restarts the full time
        // Already shown: no new fade from 0.
        if (active_) return;
        active_ = true;
        setVisible(true);
        setAlpha(0);
        cancelTweens();
        fade_ = eng::make<eng::Tween>(ref(), 0.2);
        fade_->fadeTo(0.5);
        eng::Juggler::main().add(fade_);
        return;
    }
    if (!active_) return;
    active_ = false;
    cancelTweens();
    fade_ = eng::make<eng::Tween>(ref(), 0.2);
    fade_->fadeTo(0);
    eng::Weak<DisplayObject> self = ref();
    fade_->onComplete = [self] {
        if (auto p = self.lock()) p->setVisible(false);
    };
    eng::Juggler::main().add(fade_);
}

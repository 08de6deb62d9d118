/*
 * Shows and hides the barrier line with a 0.2 s fade, and keeps Config::barrierEnabled as the
 * state the game reads. The flag changes at once, while the picture follows.
 */
#include "parts/game/paddle/GBarrier.h"

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "parts/game/GameLinks.h"

GBarrier::GBarrier() {
    setTouchable(false);
    setVisible(false);
    if (auto tx = links::texture("mainSheet/bottom_barrier")) addChild(eng::make<eng::Image>(tx));
    setPosition(Config::padLeft, Config::padY + Config::BARRIER_OFFSET);
    setPivotY(11);
}

// The fade's onComplete holds a bare this, so it must leave the juggler before the barrier goes.
GBarrier::~GBarrier() { cancelFade(); }

void GBarrier::cancelFade() {
    if (fade_) eng::Juggler::main().remove(fade_.get());
}

void GBarrier::enableBarrier(bool enable) {
    // A repeated request neither restarts the fade nor makes the line blink.
    if (enable == Config::barrierEnabled) return;
    Config::barrierEnabled = enable;
    cancelFade();
    if (enable) {
        setPosition(Config::padLeft, Config::padY + Config::BARRIER_OFFSET);
        setVisible(true);
        setAlpha(0);
    }
    // One tween for every fade; it leaves the clock with the barrier.
    if (fade_) fade_->reset(ref(), 0.2);
    else fade_ = eng::make<eng::Tween>(ref(), 0.2);
    fade_->fadeTo(enable ? 1 : 0);
    // Hidden only when the fade ends, otherwise the fade-out would not be seen.
    if (!enable) fade_->onComplete = [this] { setVisible(false); };
    eng::Juggler::main().add(fade_);
}

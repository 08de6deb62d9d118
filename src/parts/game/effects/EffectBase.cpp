/*
 * Plays a clip once from its first frame on the main juggler, then takes it off the clock and
 * either disposes it or hands it to the done_ callback, from which start() can run it again.
 */
#include "parts/game/effects/EffectBase.h"

#include "engine/animation/Juggler.h"

EffectBase::EffectBase(std::vector<eng::Ref<eng::Texture>> frames, double anchorX, double anchorY, double fps)
    : eng::MovieClip(std::move(frames), fps) {
    setTouchable(false);
    setLoop(false);
    setPivot(anchorX, anchorY);
    completeSub_ = on("complete", [this] { ended(); });
}

void EffectBase::start() {
    setCurrentFrame(0);
    eng::Juggler::main().add(std::static_pointer_cast<EffectBase>(ref()));
    play();
}

void EffectBase::ended() {
    eng::Juggler::main().remove(this);
    if (!done_) return removeFromParent(true);
    // Leaving the parent may drop the last other reference, so self keeps the effect alive until
    // done_ returns.
    auto self = std::static_pointer_cast<EffectBase>(ref());
    removeFromParent();
    done_(self);
}

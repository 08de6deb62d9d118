/*
 * Plays a clip once on the main juggler, then takes it off both the clock and its parent, so a
 * caller only has to add it and call start.
 */
#include "parts/game/effects/EffectBase.h"

#include "engine/animation/Juggler.h"

EffectBase::EffectBase(std::vector<eng::Ref<eng::Texture>> frames, double anchorX, double anchorY, double fps)
    : eng::MovieClip(std::move(frames), fps) {
    setTouchable(false);
    setLoop(false);
    setPivot(anchorX, anchorY);
}

void EffectBase::start() {
    completeSub_ = on("complete", [this] {
        completeSub_.reset();
        eng::Juggler::main().remove(this);
        removeFromParent(true);
    });
    eng::Juggler::main().add(std::static_pointer_cast<EffectBase>(ref()));
    play();
}

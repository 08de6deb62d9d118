#pragma once
// A one-shot animation that removes itself once played. A clip without
// frames (textures not loaded) has nothing to show and is never put up.
#include <string>
#include <vector>

#include "engine/animation/MovieClip.h"
#include "engine/events/Subscription.h"

class EffectBase : public eng::MovieClip {
public:
    EffectBase(std::vector<eng::Ref<eng::Texture>> frames, double anchorX, double anchorY, double fps = 12);
    // Starts it on the animation clock.
    void start();

private:
    eng::Subscription completeSub_;
};

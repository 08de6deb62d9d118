#pragma once
// A one-shot animation that leaves once played. A clip without frames
// (textures not loaded) has nothing to show and is never put up.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/MovieClip.h"
#include "engine/events/Subscription.h"

class EffectBase : public eng::MovieClip {
public:
    EffectBase(std::vector<eng::Ref<eng::Texture>> frames, double anchorX, double anchorY, double fps = 12);
    // Starts it on the animation clock, from its first frame.
    void start();
    // Called with it once it has played and left its parent, so that its
    // owner may keep it for the next of its kind; without one it is disposed.
    void onDone(std::function<void(const eng::Ref<EffectBase>&)> fn) { done_ = std::move(fn); }

private:
    void ended();

    eng::Subscription completeSub_;
    std::function<void(const eng::Ref<EffectBase>&)> done_;
};

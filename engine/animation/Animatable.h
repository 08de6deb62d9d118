#pragma once
// Anything a juggler advances: tweens, delayed calls, clips, particle systems.
#include <cstddef>

namespace eng {

class Juggler;
class DisplayObject;

class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
    // The juggler this object is on (set by Juggler::add), or null.
    Juggler* juggler() const { return juggler_; }
    // The object a tween animates (null for everything else); a tween whose
    // object is gone leaves its juggler silently.
    virtual const DisplayObject* animatedObject() const { return nullptr; }
    virtual bool isAnimatedObjectGone() const { return false; }

private:
    friend class Juggler;
    Juggler* juggler_ = nullptr;
    std::size_t jugglerSlot_ = 0;  // where the juggler keeps it: constant-time remove
};

}  // namespace eng

#pragma once
// Anything a juggler advances: tweens, delayed calls, clips, particle systems.
namespace eng {

class Juggler;

class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
    // The juggler this object is on (set by Juggler::add), or null.
    Juggler* juggler() const { return juggler_; }

private:
    friend class Juggler;
    Juggler* juggler_ = nullptr;
};

}  // namespace eng

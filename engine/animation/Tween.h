#pragma once
// Animates numeric properties of a display object from their values at start
// time to the given end values. Start values are read once the delay has
// passed; the last update sets the end values exactly; the tween leaves its
// juggler before onComplete runs.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animatable.h"
#include "engine/animation/Transitions.h"
#include "engine/core/Ref.h"

namespace eng {

class DisplayObject;

class Tween : public Animatable {
public:
    using Getter = std::function<double(DisplayObject&)>;
    using Setter = std::function<void(DisplayObject&, double)>;
    // Game classes add their own numeric properties by name.
    static void registerProperty(const std::string& name, Getter get, Setter set);

    Tween(const Ref<DisplayObject>& target, double seconds, const std::string& transition = "easeOutExpo");
    // Starts afresh, as a new tween would, keeping its buffers: an object
    // retargeted every frame reuses one tween without touching the heap.
    // Call it when the tween is in no juggler; the callbacks and next tween go.
    Tween& reset(const Ref<DisplayObject>& target, double seconds, const std::string& transition = "easeOutExpo");

    // x, y, scaleX, scaleY, scale, rotation, alpha, or a registered name.
    // An unknown name logs and is ignored.
    Tween& animate(const std::string& property, double endValue);
    Tween& moveTo(double x, double y);
    Tween& scaleTo(double s) { return animate("scale", s); }
    Tween& fadeTo(double a) { return animate("alpha", a); }
    Tween& rotateTo(double radians) { return animate("rotation", radians); }

    Tween& setDelay(double seconds);
    // 1 by default; 0 repeats for ever.
    Tween& setRepeatCount(int n) {
        repeatCount_ = n;
        return *this;
    }
    Tween& setRepeatDelay(double s) {
        repeatDelay_ = s;
        return *this;
    }
    // Ping-pong on repeats.
    Tween& setReverse(bool r) {
        reverse_ = r;
        return *this;
    }
    // Added to the same juggler when this one completes.
    Tween& setNextTween(Ref<Tween> t) {
        next_ = std::move(t);
        return *this;
    }

    std::function<void()> onStart, onUpdate, onRepeat, onComplete;

    Ref<DisplayObject> target() const { return target_.lock(); }
    bool isTargetGone() const;
    bool isComplete() const { return complete_; }
    double totalTime() const { return totalTime_; }
    double currentTime() const { return currentTime_; }
    double delay() const { return delay_; }

    void advanceTime(double seconds) override;
    const DisplayObject* animatedObject() const override { return target_.expired() ? nullptr : targetAddress_; }
    bool isAnimatedObjectGone() const override { return isTargetGone(); }

    struct Accessor;

private:
    // A tween moves a few properties: these many are kept inside it, so that
    // making one takes no heap besides the tween itself.
    static constexpr std::size_t INLINE_PROPERTIES = 4;
    struct Property {
        const Accessor* accessor = nullptr;  // in the registry, whose entries stay put
        double start = 0, end = 0;
    };
    template <class F>
    void eachProperty(F&& f) {
        for (std::size_t i = 0; i < propertyCount_; ++i)
            f(i < INLINE_PROPERTIES ? inlineProps_[i] : moreProps_[i - INLINE_PROPERTIES]);
    }
    void update(DisplayObject& target, double ratio);
    Weak<DisplayObject> target_;
    const DisplayObject* targetAddress_;  // compared only while target_ lives
    Transition transition_;
    double totalTime_, currentTime_ = 0, delay_ = 0, repeatDelay_ = 0;
    int repeatCount_ = 1, cycle_ = -1;
    bool reverse_ = false, complete_ = false;
    std::array<Property, INLINE_PROPERTIES> inlineProps_{};
    std::vector<Property> moreProps_;
    std::size_t propertyCount_ = 0;
    Ref<Tween> next_;
};

}  // namespace eng

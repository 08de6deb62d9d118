/*
 * Moves a display object's numeric properties over time through getter and setter pairs looked up
 * by name in a shared registry. animate records end values; the first advance past the delay reads
 * the start values, and update then writes the blend of the two. One clock, currentTime_, covers
 * waiting as well: it is negative during the delay and between repeats. The target is held weakly,
 * so a tween does not keep its object alive and leaves its juggler once the object is gone.
 */
#include "engine/animation/Tween.h"

#include <map>

#include "engine/animation/Juggler.h"
#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"

namespace eng {

struct Tween::Accessor {
    Getter get;
    Setter set;
};

namespace {
std::map<std::string, Tween::Accessor, std::less<>>& registry() {
    // Built on first use, so classes may register from static initialisers in other files. Tweens
    // keep pointers to the entries, which a std::map leaves in place as it grows.
    static std::map<std::string, Tween::Accessor, std::less<>> r = {
        {"x", {[](DisplayObject& o) { return o.x(); }, [](DisplayObject& o, double v) { o.setX(v); }}},
        {"y", {[](DisplayObject& o) { return o.y(); }, [](DisplayObject& o, double v) { o.setY(v); }}},
        {"scaleX", {[](DisplayObject& o) { return o.scaleX(); }, [](DisplayObject& o, double v) { o.setScaleX(v); }}},
        {"scaleY", {[](DisplayObject& o) { return o.scaleY(); }, [](DisplayObject& o, double v) { o.setScaleY(v); }}},
        {"scale", {[](DisplayObject& o) { return o.scaleX(); }, [](DisplayObject& o, double v) { o.setScale(v); }}},
        {"rotation",
         {[](DisplayObject& o) { return o.rotation(); }, [](DisplayObject& o, double v) { o.setRotation(v); }}},
        {"alpha", {[](DisplayObject& o) { return o.alpha(); }, [](DisplayObject& o, double v) { o.setAlpha(v); }}},
        {"width", {[](DisplayObject& o) { return o.width(); }, [](DisplayObject& o, double v) { o.setWidth(v); }}},
        {"height", {[](DisplayObject& o) { return o.height(); }, [](DisplayObject& o, double v) { o.setHeight(v); }}},
    };
    return r;
}
}  // namespace

void Tween::registerProperty(const std::string& name, Getter get, Setter set) {
    registry()[name] = {std::move(get), std::move(set)};
}

Tween::Tween(const Ref<DisplayObject>& target, double seconds, const std::string& transition)
    : target_(target),
      targetAddress_(target.get()),
      transition_(Transitions::get(transition)),
      totalTime_(std::max(0.0, seconds)) {}

Tween& Tween::reset(const Ref<DisplayObject>& target, double seconds, const std::string& transition) {
    target_ = target, targetAddress_ = target.get();
    transition_ = Transitions::get(transition);
    totalTime_ = std::max(0.0, seconds), currentTime_ = delay_ = repeatDelay_ = 0;
    repeatCount_ = 1, cycle_ = -1;
    reverse_ = complete_ = false;
    moreProps_.clear();
    propertyCount_ = 0;
    next_.reset();
    onStart = onUpdate = onRepeat = onComplete = nullptr;
    return *this;
}

Tween& Tween::animate(const std::string& property, double endValue) {
    auto it = registry().find(property);
    if (it == registry().end()) {
        engineLog(LogLevel::Warning, "tween: no numeric property \"" + property + "\"");
        return *this;
    }
    const Property p{&it->second, 0, endValue};
    if (propertyCount_ < INLINE_PROPERTIES) inlineProps_[propertyCount_] = p;
    else moreProps_.push_back(p);
    ++propertyCount_;
    return *this;
}

Tween& Tween::moveTo(double x, double y) { return animate("x", x).animate("y", y); }

Tween& Tween::setDelay(double seconds) {
    // Takes the old delay out before putting the new one in, so time already passed still counts:
    // with a delay of 2 and 0.5 elapsed, currentTime_ is -1.5, and a new delay of 3 makes it -2.5.
    currentTime_ = currentTime_ + delay_ - seconds;
    delay_ = seconds;
    return *this;
}

bool Tween::isTargetGone() const {
    auto t = target_.lock();
    return !t || t->isDisposed();
}

void Tween::update(DisplayObject& target, double ratio) {
    // Cycles count from 0, so with reverse the odd ones run backwards: a ratio of 0.25 is eased as
    // 0.75.
    bool reversed = reverse_ && cycle_ % 2 == 1;
    double r = reversed ? 1 - ratio : ratio;
    double f = transition_(r);
    eachProperty([&](const Property& p) {
        // The ends use the stored values directly, so rounding in the blend cannot leave the
        // target slightly off.
        double v = r >= 1 ? p.end : r <= 0 ? p.start : p.start + (p.end - p.start) * f;
        p.accessor->set(target, v);
    });
}

void Tween::advanceTime(double seconds) {
    if (complete_ || seconds <= 0) return;
    auto target = target_.lock();
    if (!target || target->isDisposed()) {
        if (juggler()) juggler()->remove(this);
        return;
    }
    double previous = currentTime_;
    double rest = totalTime_ - currentTime_;
    // Time beyond this cycle goes to the next: 0.5 seconds added at 0.8 of a total of 1 gives rest
    // 0.2 and carry 0.3.
    double carry = seconds > rest ? seconds - rest : 0;
    currentTime_ += seconds;
    if (currentTime_ < 0) return;  // still in the delay
    currentTime_ = std::min(currentTime_, totalTime_);
    // cycle_ leaves -1 here, so a later repeat delay, which also makes the time negative, does not
    // read the start values again.
    if (cycle_ < 0 && previous <= 0 && currentTime_ >= 0) {
        ++cycle_;
        eachProperty([&](Property& p) { p.start = p.accessor->get(*target); });
        if (onStart) onStart();
    }
    double ratio = totalTime_ > 0 ? currentTime_ / totalTime_ : 1;
    update(*target, ratio);
    if (onUpdate) onUpdate();
    if ((previous < totalTime_ || totalTime_ <= 0) && currentTime_ >= totalTime_) {
        if (repeatCount_ == 0 || repeatCount_ > 1) {
            currentTime_ = -repeatDelay_;
            ++cycle_;
            if (repeatCount_ > 1) --repeatCount_;
            if (!reverse_)  // a plain repeat starts over
                eachProperty([&](const Property& p) { p.accessor->set(*target, p.start); });
            if (onRepeat) onRepeat();
        } else {
            complete_ = true;
            Juggler* j = juggler();
            // Held in locals, like the juggler, because remove clears the link and drops a
            // reference to this tween, and done may reset it.
            auto next = next_;
            auto done = std::move(onComplete);  // runs once: a completed tween runs again only after reset()
            onComplete = nullptr;
            if (j) j->remove(this);  // before onComplete, which may tween the same target
            if (done) done();
            if (j && next) j->add(next);
            return;
        }
    }
    // A zero-length tween is left out: it uses up no time, so an endless one without a repeat
    // delay would recurse for ever.
    if (carry > 0 && !complete_ && totalTime_ > 0) advanceTime(carry);
}

}  // namespace eng

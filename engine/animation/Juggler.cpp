/*
 * Advances a list of animatables by the elapsed time, and runs delayed calls that may change that
 * list while it is being walked. Removal therefore only empties an entry, and advanceTime drops
 * the empty ones after its walk. Each object's back pointer is set on adding and cleared on
 * removal, which keeps an object on one juggler at a time and lets it take itself off.
 */
#include "engine/animation/Juggler.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/display/DisplayObject.h"

namespace eng {

void DelayedCall::advanceTime(double seconds) {
    if (done_) return;
    time_ += seconds;
    // Time beyond the delay carries over: an endless call with a delay of 0.5 advanced by 1.2
    // fires twice and keeps 0.2. A count of 0 is never lowered, so it repeats for ever.
    while (!done_ && time_ >= delay_) {
        time_ -= delay_;
        if (repeatCount_ == 1) {
            // The last call is marked done and taken off before the function runs, so the function
            // already sees it as complete. The reference held by Juggler::advanceTime keeps the
            // object alive meanwhile.
            done_ = true;
            if (juggler()) juggler()->remove(this);
        } else if (repeatCount_ > 1) {
            --repeatCount_;
        }
        auto fn = fn_;  // the call may drop this object
        if (fn) fn();
        if (delay_ <= 0) break;  // a zero-delay repeat fires once per advance
    }
}

Juggler::~Juggler() {
    // Objects can outlive the juggler through other references, and a stale pointer would send a
    // later removal to a destroyed juggler.
    for (auto& o : objects_)
        if (o) o->juggler_ = nullptr;
}

Juggler& Juggler::main() {
    static Juggler j;
    return j;
}

void Juggler::add(const Ref<Animatable>& a) {
    // A juggler is itself animatable, and one on its own list would advance itself without end.
    if (!a || a.get() == this || contains(a.get())) return;
    if (a->juggler_ && a->juggler_ != this) a->juggler_->remove(a.get());
    a->juggler_ = this;
    objects_.push_back(a);
}

void Juggler::remove(const Animatable* a) {
    for (auto& o : objects_) {
        if (o.get() == a) {
            o->juggler_ = nullptr;
            o.reset();  // compacted after the advance
        }
    }
}

bool Juggler::contains(const Animatable* a) const {
    return a && std::any_of(objects_.begin(), objects_.end(), [a](auto& o) { return o.get() == a; });
}

void Juggler::removeTweens(const DisplayObject* target) {
    for (auto& o : objects_) {
        // An emptied entry casts to null and is passed over like anything that is not a tween.
        auto* t = dynamic_cast<Tween*>(o.get());
        if (t && t->target().get() == target) {
            o->juggler_ = nullptr;
            o.reset();
        }
    }
}

bool Juggler::containsTweens(const DisplayObject* target) const {
    return std::any_of(objects_.begin(), objects_.end(), [target](auto& o) {
        auto* t = dynamic_cast<Tween*>(o.get());
        return t && t->target().get() == target;
    });
}

void Juggler::purge() {
    for (auto& o : objects_)
        if (o) {
            o->juggler_ = nullptr;
            o.reset();
        }
}

Ref<DelayedCall> Juggler::delayCall(std::function<void()> fn, double seconds) {
    auto d = make<DelayedCall>(std::move(fn), seconds);
    add(d);
    return d;
}

Ref<Tween> Juggler::tween(const Ref<DisplayObject>& target, double seconds, const std::string& transition) {
    auto t = make<Tween>(target, seconds, transition);
    add(t);
    return t;
}

// Emptied entries may wait here until the next advance, so the vector's own size could be too
// high.
std::size_t Juggler::size() const {
    return std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o != nullptr; });
}

void Juggler::advanceTime(double seconds) {
    elapsed_ += seconds;
    const std::size_t n = objects_.size();  // newcomers wait for the next advance
    // The second bound matters if a callback advances this same juggler, since that inner advance
    // compacts the list.
    for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
        Ref<Animatable> o = objects_[i];  // kept alive through its own removal
        if (!o) continue;
        if (auto* t = dynamic_cast<Tween*>(o.get()); t && t->isTargetGone()) {
            remove(o.get());  // its object was disposed: the tween ends silently
            continue;
        }
        o->advanceTime(seconds);
    }
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

}  // namespace eng

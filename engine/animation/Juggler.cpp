/*
 * Advances a list of animatables and can create delayed calls and tweens itself. An object stores
 * its juggler and its slot number, which add, remove and compact must keep in step with the list.
 * Removal just empties a slot, so callbacks may add and remove while advanceTime walks the list by
 * index; compact closes the gaps once the outermost advance ends.
 */
#include "engine/animation/Juggler.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/display/DisplayObject.h"

namespace eng {

void DelayedCall::advanceTime(double seconds) {
    if (done_) return;
    time_ += seconds;
    while (!done_ && time_ >= delay_) {
        time_ -= delay_;
        if (repeatCount_ == 1) {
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

// Objects may outlive the juggler through other references, so their back pointers are cleared.
Juggler::~Juggler() {
    for (auto& o : objects_)
        if (o) o->juggler_ = nullptr;
}

Juggler& Juggler::main() {
    static Juggler j;
    return j;
}

void Juggler::add(const Ref<Animatable>& a) {
    if (!a || a.get() == this || contains(a.get())) return;
    if (a->juggler_) a->juggler_->remove(a.get());
    if (!advancing_ && holes_ > 32 && holes_ * 2 > objects_.size()) compact();  // removals between advances
    a->juggler_ = this;
    a->jugglerSlot_ = objects_.size();
    objects_.push_back(a);
}

void Juggler::remove(const Animatable* a) {
    if (!contains(a)) return;
    Ref<Animatable>& slot = objects_[a->jugglerSlot_];
    // Cleared before the reset, which may destroy the object.
    slot->juggler_ = nullptr;
    slot.reset();  // closed up after the advance
    ++holes_;
}

bool Juggler::contains(const Animatable* a) const { return a && a->juggler_ == this; }

// Keeps insertion order: A, empty, B becomes A, B, with B renumbered from slot 2 to 1.
void Juggler::compact() {
    std::size_t n = 0;
    for (auto& o : objects_) {
        if (!o) continue;
        o->jugglerSlot_ = n;
        if (&objects_[n] != &o) objects_[n] = std::move(o);
        ++n;
    }
    objects_.resize(n);
    holes_ = 0;
}

// The null check matters: objects that animate nothing report a null target and would otherwise
// match.
void Juggler::removeTweens(const DisplayObject* target) {
    for (auto& o : objects_)
        if (o && target && o->animatedObject() == target) remove(o.get());
}

bool Juggler::containsTweens(const DisplayObject* target) const {
    return target &&
        std::any_of(objects_.begin(), objects_.end(), [target](auto& o) { return o && o->animatedObject() == target; });
}

void Juggler::purge() {
    for (auto& o : objects_)
        if (o) remove(o.get());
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

std::size_t Juggler::size() const { return objects_.size() - holes_; }

void Juggler::advanceTime(double seconds) {
    elapsed_ += seconds;
    ++advancing_;
    const std::size_t n = objects_.size();  // newcomers wait for the next advance
    for (std::size_t i = 0; i < n && i < objects_.size(); ++i) {
        Ref<Animatable> o = objects_[i];  // kept alive through its own removal
        if (!o) continue;
        if (o->isAnimatedObjectGone()) {
            remove(o.get());  // its object was disposed: the tween ends silently
            continue;
        }
        o->advanceTime(seconds);
    }
    if (--advancing_ == 0 && holes_ > 0) compact();
}

}  // namespace eng

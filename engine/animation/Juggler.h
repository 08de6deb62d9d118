#pragma once
// Advances animatables in insertion order. Adding is idempotent; objects
// added during an advance first move on the next one; removed ones are not
// advanced after removal. Each object gets the whole elapsed time once.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animatable.h"
#include "engine/core/Ref.h"

namespace eng {

class DisplayObject;
class Tween;

// Calls fn after a delay (optionally repeating; 0 = for ever).
class DelayedCall : public Animatable {
public:
    DelayedCall(std::function<void()> fn, double delay, int repeatCount = 1)
        : fn_(std::move(fn)), delay_(delay), repeatCount_(repeatCount) {}
    void advanceTime(double seconds) override;
    bool isComplete() const { return done_; }

private:
    std::function<void()> fn_;
    double delay_, time_ = 0;
    int repeatCount_;
    bool done_ = false;
};

class Juggler : public Animatable {
public:
    Juggler() = default;
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // The shared animation clock, advanced once per frame; it never pauses.
    static Juggler& main();

    void add(const Ref<Animatable>& a);
    void remove(const Animatable* a);
    bool contains(const Animatable* a) const;
    void removeTweens(const DisplayObject* target);
    bool containsTweens(const DisplayObject* target) const;
    void purge();
    Ref<DelayedCall> delayCall(std::function<void()> fn, double seconds);
    Ref<Tween> tween(const Ref<DisplayObject>& target, double seconds, const std::string& transition = "easeOutExpo");
    std::size_t size() const;

    void advanceTime(double seconds) override;
    double elapsedTime() const { return elapsed_; }

private:
    void compact();
    // Each object knows its slot, so add, remove and contains take constant
    // time; removal leaves a null slot, closed up after the advance.
    std::vector<Ref<Animatable>> objects_;
    std::size_t holes_ = 0;
    int advancing_ = 0;
    double elapsed_ = 0;
};

}  // namespace eng

#pragma once
// Wall-clock one-shot timers and intervals (milliseconds). A timer fires in
// the async phase of the first frame at or past its due time, never inside
// the call that set it; due timers run in due-time order, ties in creation
// order. An interval fires at most once per frame and skips missed periods.
// Timers live in reused slots with their callbacks inside: setting one in
// play takes no heap once the slots have grown to the game's needs.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/InlineFunction.h"

namespace eng {

using TimerId = std::uint64_t;

class Timers {
public:
    using Callback = InlineFunction<void()>;

    // Timers on the main clock (Clock::main().nowMs()).
    static Timers& main();

    TimerId setTimeout(double ms, Callback fn);
    TimerId setInterval(double ms, Callback fn);
    void clear(TimerId id);
    bool isPending(TimerId id) const { return find(id) != nullptr; }
    std::size_t size() const { return live_; }
    void clearAll();

    // Runs the due timers; afterEach runs after every callback (the app's safe point).
    void runDue(double nowMs, const std::function<void()>& afterEach = {});
    // Source of "now" for new timers (the main clock by default).
    void setNow(std::function<double()> now) { now_ = std::move(now); }

private:
    struct Slot {
        TimerId id = 0;              // 0: free
        double due = 0, period = 0;  // period 0 = one-shot
        Callback fn;
    };
    TimerId add(double ms, double period, Callback fn);
    Slot* find(TimerId id);
    const Slot* find(TimerId id) const;
    void release(Slot& slot);

    // An id is its creation number above its slot's index, so ids grow
    // with creation and name their slot.
    static constexpr int kIndexBits = 20;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::pair<double, TimerId>> due_;  // runDue's list, kept for its capacity
    std::size_t live_ = 0;
    TimerId serial_ = 1;
    std::function<double()> now_;
};

// Cancels its timer when destroyed: for timers that touch their owner.
class ScopedTimer {
public:
    ScopedTimer() = default;
    explicit ScopedTimer(TimerId id, Timers& timers = Timers::main()) : id_(id), timers_(&timers) {}
    ~ScopedTimer() { cancel(); }
    ScopedTimer(ScopedTimer&& o) noexcept : id_(o.id_), timers_(o.timers_) { o.id_ = 0; }
    ScopedTimer& operator=(ScopedTimer&& o) noexcept {
        if (this != &o) {
            cancel();
            id_ = o.id_;
            timers_ = o.timers_;
            o.id_ = 0;
        }
        return *this;
    }
    ScopedTimer(const ScopedTimer&) = delete;
    ScopedTimer& operator=(const ScopedTimer&) = delete;

    void cancel() {
        if (id_ && timers_) timers_->clear(id_);
        id_ = 0;
    }
    bool isPending() const { return id_ && timers_ && timers_->isPending(id_); }
    TimerId id() const { return id_; }

private:
    TimerId id_ = 0;
    Timers* timers_ = nullptr;
};

}  // namespace eng

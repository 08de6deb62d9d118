#pragma once
// Wall-clock one-shot timers and intervals (milliseconds). A timer fires in
// the async phase of the first frame at or past its due time, never inside
// the call that set it; due timers run in due-time order, ties in creation
// order. An interval fires at most once per frame and skips missed periods.
#include <cstdint>
#include <functional>
#include <map>

namespace eng {

using TimerId = std::uint64_t;

class Timers {
public:
    // Timers on the main clock (Clock::main().nowMs()).
    static Timers& main();

    TimerId setTimeout(double ms, std::function<void()> fn);
    TimerId setInterval(double ms, std::function<void()> fn);
    void clear(TimerId id);
    bool isPending(TimerId id) const { return timers_.count(id) > 0; }
    std::size_t size() const { return timers_.size(); }
    void clearAll() { timers_.clear(); }

    // Runs the due timers; afterEach runs after every callback (the app's safe point).
    void runDue(double nowMs, const std::function<void()>& afterEach = {});
    // Source of "now" for new timers (the main clock by default).
    void setNow(std::function<double()> now) { now_ = std::move(now); }

private:
    struct Timer {
        double due, period;  // period 0 = one-shot
        std::function<void()> fn;
    };
    TimerId add(double ms, double period, std::function<void()> fn);
    std::map<TimerId, Timer> timers_;  // ids grow: map order = creation order
    TimerId next_ = 1;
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

/*
 * Keeps timers in a map by id and runs the due ones when runDue is called. Both kinds of timer go
 * through add, and a period above 0 makes runDue reschedule instead of erase.
 */
#include "engine/app/Timers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/Clock.h"

namespace eng {
namespace {
// Absorbs rounding in the clock: a timer due at 100.0005 fires at 100.
constexpr double kToleranceMs = 0.001;
}

Timers& Timers::main() {
    static Timers t;
    return t;
}

TimerId Timers::add(double ms, double period, std::function<void()> fn) {
    double now = now_ ? now_() : Clock::main().nowMs();
    TimerId id = next_++;
    timers_[id] = {now + std::max(0.0, ms), period, std::move(fn)};
    return id;
}

TimerId Timers::setTimeout(double ms, std::function<void()> fn) { return add(ms, 0, std::move(fn)); }

TimerId Timers::setInterval(double ms, std::function<void()> fn) {
    return add(ms, std::max(ms, 1.0), std::move(fn));  // a 0 ms interval would spin
}

void Timers::clear(TimerId id) { timers_.erase(id); }

// The due ids are collected before any callback runs, so a timer set by a callback waits for a
// later call even with a delay of 0.
void Timers::runDue(double nowMs, const std::function<void()>& afterEach) {
    std::vector<std::pair<double, TimerId>> due;
    for (auto& [id, t] : timers_)
        if (t.due <= nowMs + kToleranceMs) due.push_back({t.due, id});
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [when, id] : due) {
        auto it = timers_.find(id);
        if (it == timers_.end()) continue;  // cleared by an earlier callback
        // A copy, because the entry may be erased here or by the callback itself while the
        // function is running.
        auto fn = it->second.fn;
        if (it->second.period > 0) {
            double period = it->second.period;
            // Example: due at 100 with period 50, run at 230: two periods were missed, so the next
            // due time is 100 + 3 * 50 = 250, still on the original grid.
            double missed = std::floor((nowMs + kToleranceMs - it->second.due) / period);
            it->second.due += (missed + 1) * period;
        } else {
            timers_.erase(it);
        }
        if (fn) fn();
        if (afterEach) afterEach();
    }
}

}  // namespace eng

/*
 * Keeps timers in reusable slots and runs those that have come due. Setting a timer takes a free
 * slot and returns an id that find checks against the slot, so an id from an earlier use matches
 * nothing. runDue first collects the due ids, then looks each one up again before its call,
 * because a callback may set or clear timers meanwhile.
 */
#include "engine/app/Timers.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Clock.h"

namespace eng {
namespace {
constexpr double kToleranceMs = 0.001;
}

Timers& Timers::main() {
    static Timers t;
    return t;
}

TimerId Timers::add(double ms, double period, Callback fn) {
    const double now = now_ ? now_() : Clock::main().nowMs();
    std::uint32_t index;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& s = slots_[index];
    s.id = (serial_++ << kIndexBits) | index;
    s.due = now + std::max(0.0, ms);
    s.period = period;
    s.fn = std::move(fn);
    ++live_;
    return s.id;
}

TimerId Timers::setTimeout(double ms, Callback fn) { return add(ms, 0, std::move(fn)); }

TimerId Timers::setInterval(double ms, Callback fn) {
    return add(ms, std::max(ms, 1.0), std::move(fn));  // a 0 ms interval would spin
}

Timers::Slot* Timers::find(TimerId id) {
    // The first timer has serial 1 and index 0, so its id is 1048576; the low 20 bits lead back to
    // the slot.
    const std::size_t index = id & ((TimerId(1) << kIndexBits) - 1);
    return id && index < slots_.size() && slots_[index].id == id ? &slots_[index] : nullptr;
}

const Timers::Slot* Timers::find(TimerId id) const { return const_cast<Timers*>(this)->find(id); }

void Timers::release(Slot& slot) {
    slot.id = 0;
    slot.fn = nullptr;
    free_.push_back(static_cast<std::uint32_t>(&slot - slots_.data()));
    --live_;
}

void Timers::clear(TimerId id) {
    if (Slot* s = find(id)) release(*s);
}

void Timers::clearAll() {
    for (Slot& s : slots_)
        if (s.id) release(s);
}

void Timers::runDue(double nowMs, const std::function<void()>& afterEach) {
    // A callback that runs the timers itself gets a list of its own.
    auto due = std::move(due_);
    due.clear();
    for (const Slot& s : slots_)
        if (s.id && s.due <= nowMs + kToleranceMs) due.push_back({s.due, s.id});
    std::sort(due.begin(), due.end());  // by due time, then by id: creation order
    for (auto& [when, id] : due) {
        Slot* s = find(id);
        if (!s) continue;  // cleared by an earlier callback
        // The callback runs from a local, since it may add timers and so move the slots, or clear
        // its own timer.
        Callback fn = std::move(s->fn);
        if (s->period > 0) {
            // Due at 100 with a period of 100 and run at 350: missed is 2, so the next due time is
            // 400.
            const double missed = std::floor((nowMs + kToleranceMs - s->due) / s->period);
            s->due += (missed + 1) * s->period;
        } else {
            release(*s);
        }
        if (fn) fn();
        // An interval not cleared by its own call takes its callback back.
        if (Slot* again = find(id); again && !again->fn) again->fn = std::move(fn);
        if (afterEach) afterEach();
    }
    due.clear();
    due_ = std::move(due);
}

}  // namespace eng

/*
 * Follows each pointer by its id and sends touch events to display objects. A press makes a touch
 * in active_ that later moves and the end look up again, while a hovering pointer has its own
 * touch in hover_. Both share over_, which remembers the object last under the pointer, so that
 * touchOut and touchOver are sent only when it changes.
 */
#include "engine/app/TouchProcessor.h"

#include <cmath>
#include <vector>

#include "engine/display/Stage.h"

namespace eng {

Ref<DisplayObject> TouchProcessor::hitAt(double x, double y) {
    DisplayObject* hit = stage_.hitTest({x, y});
    return hit ? hit->ref() : nullptr;
}

void TouchProcessor::deliver(const Ref<Touch>& touch, const Ref<DisplayObject>& target) {
    if (!target || target->isDisposed()) return;
    // A touch sent from inside a touch handler gets lists of its own.
    std::vector<Ref<Touch>> ownChanged, ownAll;
    const bool nested = delivering_;
    auto& changed = nested ? ownChanged : changed_;
    auto& all = nested ? ownAll : all_;
    changed.assign(1, touch);
    all.clear();
    for (auto& [id, t] : active_) all.push_back(t);
    // The event takes both lists by move and gives them back after the dispatch, which is why a
    // nested call must not use the same members.
    TouchEvent e(std::move(changed), std::move(all));
    delivering_ = true;
    target->dispatch(e);
    delivering_ = nested;
    e.giveBack(changed, all);
    changed.clear(), all.clear();  // no touch held past its event
}

void TouchProcessor::updateOver(const Ref<Touch>& touch) {
    auto now = hitAt(touch->globalX, touch->globalY);
    auto before = over_[touch->id].lock();
    if (now == before) return;
    // Stored before the events go out, so a touch processed inside a handler already compares with
    // the new object.
    over_[touch->id] = now;
    if (before && !before->isDisposed()) {
        TouchOverEvent out("touchOut", touch);
        before->dispatch(out);
    }
    if (now) {
        TouchOverEvent in("touchOver", touch);
        now->dispatch(in);
    }
}

void TouchProcessor::process(int id, TouchPhase phase, double x, double y, double timestamp, int clicks) {
    Ref<Touch> touch;
    if (phase == TouchPhase::Began) {
        touch = make<Touch>();
        touch->id = id;
        touch->globalX = touch->previousGlobalX = x;
        touch->globalY = touch->previousGlobalY = y;
        touch->timestamp = timestamp;
        bool near = std::hypot(x - lastTap_.x, y - lastTap_.y) <= 10;
        // Each tap is compared with the one before it: presses at 10.0 and 10.3 seconds, 5 units
        // apart, count 1 and then 2. A positive clicks value takes precedence.
        lastTap_.count = timestamp - lastTap_.time <= 0.4 && near ? lastTap_.count + 1 : 1;
        lastTap_ = {timestamp, x, y, lastTap_.count};
        touch->tapCount = clicks > 0 ? clicks : lastTap_.count;
        touch->target = hitAt(x, y);
        active_[id] = touch;
        hover_.erase(id);
    } else if (phase == TouchPhase::Hover) {
        auto& h = hover_[id];
        if (!h) {
            h = make<Touch>();
            h->id = id;
            h->globalX = x, h->globalY = y;
        }
        touch = h;
        touch->phase = TouchPhase::Hover;
        touch->previousGlobalX = touch->globalX, touch->previousGlobalY = touch->globalY;
        touch->globalX = x, touch->globalY = y;
        touch->timestamp = timestamp;
        touch->target = hitAt(x, y);
        updateOver(touch);
        deliver(touch, touch->target.lock());
        return;
    } else {
        auto it = active_.find(id);
        if (it == active_.end()) return;  // a move or end without a start
        touch = it->second;
        touch->previousGlobalX = touch->globalX, touch->previousGlobalY = touch->globalY;
        touch->globalX = x, touch->globalY = y;
        touch->timestamp = timestamp;
    }
    touch->phase = phase;
    auto target = touch->target.lock();
    if (phase == TouchPhase::Moved) updateOver(touch);
    // a target that left the stage gets no later phases
    if (target && (phase == TouchPhase::Began || target->stage() == &stage_)) deliver(touch, target);
    if (phase == TouchPhase::Ended) {
        // Removed only after the delivery, so the event for the end still lists this touch.
        active_.erase(id);
        over_.erase(id);
    }
}

void TouchProcessor::cancelAll() {
    // No event is sent. Later moves and ends of these ids find no active touch and are dropped.
    for (auto& [id, t] : active_) t->cancelled = true;
    active_.clear();
    over_.clear();
}

}  // namespace eng

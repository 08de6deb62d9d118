#pragma once
// Touches: the mouse is touch 0 on desktop, each finger its own touch on
// phones. A touch keeps the target it began on until it ends.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace eng {

class DisplayObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

const char* toString(TouchPhase phase);
std::optional<TouchPhase> touchPhaseFromString(const std::string& text);

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    double globalX = 0, globalY = 0;  // stage units
    double previousGlobalX = 0, previousGlobalY = 0;
    double timestamp = 0;  // seconds
    int tapCount = 1;
    Weak<DisplayObject> target;
    // Taken over (by a scroll drag): buttons do not act on it.
    bool cancelled = false;

    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    // A hit test at the current position lands in obj's subtree.
    bool isOver(const DisplayObject& obj) const;
};

// "touch", bubbling: the touches that changed for the target in this input
// step, plus every active touch.
class TouchEvent : public Event {
public:
    TouchEvent(std::vector<Ref<Touch>> changed, std::vector<Ref<Touch>> all)
        : Event("touch", true), changed_(std::move(changed)), all_(std::move(all)) {}

    const std::vector<Ref<Touch>>& touches() const { return changed_; }
    const std::vector<Ref<Touch>>& allTouches() const { return all_; }
    // The changed touches whose target is obj or inside it (optionally of one phase).
    Touch* getTouch(const DisplayObject* obj, std::optional<TouchPhase> phase = {}) const;
    std::vector<Touch*> getTouches(const DisplayObject* obj, std::optional<TouchPhase> phase = {}) const;
    // The same, each handed to f in turn, without a list: for the touches of play.
    template <class F>
    void forEachTouch(const DisplayObject* obj, F&& f, std::optional<TouchPhase> phase = {}) const {
        for (auto& t : changed_)
            if (matches(*t, obj, phase)) f(*t);
    }
    // Its lists back to the sender, who dispatches the next touch with them.
    void giveBack(std::vector<Ref<Touch>>& changed, std::vector<Ref<Touch>>& all) {
        changed.swap(changed_), all.swap(all_);
    }

private:
    // The touch's target is obj or inside it.
    static bool isWithin(const Touch& t, const DisplayObject* obj);
    // ... and it is of that phase, where one is given.
    static bool matches(const Touch& t, const DisplayObject* obj, std::optional<TouchPhase> phase);
    std::vector<Ref<Touch>> changed_, all_;
};

// "touchOver" / "touchOut" (bubbling) when the object under a hover or moved touch changes.
class TouchOverEvent : public Event {
public:
    TouchOverEvent(std::string type, Ref<Touch> touch) : Event(std::move(type), true), touch(std::move(touch)) {}
    Ref<Touch> touch;
};

}  // namespace eng

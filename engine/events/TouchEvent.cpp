/*
 * Turns touch phases into text and back, maps a touch's global position into an object's space,
 * and picks an event's changed touches by target and phase. isOver() hit-tests where the touch is
 * now, while isWithin() climbs from the target stored in it, so a finger dragged off a button can
 * still be within it but not over it. getTouch() and getTouches() both filter through matches().
 */
#include "engine/events/TouchEvent.h"

#include "engine/display/Container.h"
#include "engine/display/Stage.h"

namespace eng {

const char* toString(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Hover: return "hover";
    }
    return "?";
}

// Compares against toString(), so the spellings live in one place; a phase left out of this list
// would not parse.
std::optional<TouchPhase> touchPhaseFromString(const std::string& t) {
    for (auto p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Hover})
        if (t == toString(p)) return p;
    return std::nullopt;
}

Point Touch::getLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({globalX, globalY}) : Point{globalX, globalY};
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    return space ? space->globalToLocal({previousGlobalX, previousGlobalY}) : Point{previousGlobalX, previousGlobalY};
}

bool Touch::isOver(const DisplayObject& obj) const {
    Stage* stage = obj.stage();
    if (!stage) return false;
    DisplayObject* hit = stage->hitTest(stage->globalToLocal({globalX, globalY}));
    for (DisplayObject* o = hit; o; o = o->parent())
        if (o == &obj) return true;
    return false;
}

// The target is held weakly: once it is gone, the touch is within nothing. A null obj gives false
// too, so matches() checks for null first.
bool TouchEvent::isWithin(const Touch& t, const DisplayObject* obj) {
    auto target = t.target.lock();
    for (DisplayObject* o = target.get(); o; o = o->parent())
        if (o == obj) return true;
    return false;
}

bool TouchEvent::matches(const Touch& t, const DisplayObject* obj, std::optional<TouchPhase> phase) {
    return (!phase || t.phase == *phase) && (!obj || isWithin(t, obj));
}

Touch* TouchEvent::getTouch(const DisplayObject* obj, std::optional<TouchPhase> phase) const {
    for (auto& t : changed_)
        if (matches(*t, obj, phase)) return t.get();
    return nullptr;
}

std::vector<Touch*> TouchEvent::getTouches(const DisplayObject* obj, std::optional<TouchPhase> phase) const {
    std::vector<Touch*> out;
    forEachTouch(obj, [&](Touch& t) { out.push_back(&t); }, phase);
    return out;
}

}  // namespace eng

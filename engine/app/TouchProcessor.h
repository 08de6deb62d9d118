#pragma once
// Turns touch input (in stage units) into TouchEvents: the target is the hit
// test at "began" and keeps every later phase until "ended", even when the
// pointer has left it; hover targets what lies under it.
#include <map>
#include <optional>
#include <vector>

#include "engine/events/TouchEvent.h"

namespace eng {

class Stage;

class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage) : stage_(stage) {}

    // One touch change; timestamp in seconds.
    void process(int id, TouchPhase phase, double x, double y, double timestamp, int clicks = 0);
    std::size_t activeCount() const { return active_.size(); }
    void cancelAll();

private:
    void deliver(const Ref<Touch>& touch, const Ref<DisplayObject>& target);
    void updateOver(const Ref<Touch>& touch);
    Ref<DisplayObject> hitAt(double x, double y);
    Stage& stage_;
    std::map<int, Ref<Touch>> active_;
    // The lists each touch event is sent with, kept for their capacity.
    std::vector<Ref<Touch>> changed_, all_;
    bool delivering_ = false;
    std::map<int, Weak<DisplayObject>> over_;
    std::map<int, Ref<Touch>> hover_;
    struct LastTap {
        double time = -1e9, x = 0, y = 0;
        int count = 0;
    } lastTap_;
};

}  // namespace eng

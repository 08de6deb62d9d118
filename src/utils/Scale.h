#pragma once
// Fitting a display object into a box with its aspect ratio kept.
#include <algorithm>

#include "engine/display/DisplayObject.h"

class Scale {
public:
    Scale() = delete;
    // Both scales to min(maxW / width, maxH / height) of the object's current
    // size; an object with no width or height keeps its scale.
    static void scaleClip(eng::DisplayObject& obj, double maxW, double maxH) {
        const double w = obj.width(), h = obj.height();
        if (!(w > 0) || !(h > 0)) return;
        const double s = std::min(maxW / w, maxH / h);
        obj.setScaleX(s);
        obj.setScaleY(s);
    }
};

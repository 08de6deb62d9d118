#pragma once
// Greying out what is not earned or not open yet (map slots, result stars).
#include "engine/display/DisplayObject.h"

class ColorUtils {
public:
    ColorUtils() = delete;
    // A fully desaturated colour matrix, replacing any filter the object had.
    static void applyGrey(eng::DisplayObject& obj);
};

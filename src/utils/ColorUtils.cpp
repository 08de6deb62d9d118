/*
 * Gives each object its own new filter, with saturation adjusted by -1.
 */
#include "utils/ColorUtils.h"

#include "engine/display/filters/ColorMatrixFilter.h"

void ColorUtils::applyGrey(eng::DisplayObject& obj) {
    auto grey = eng::make<eng::ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    obj.setFilter(grey);
}

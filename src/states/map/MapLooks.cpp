/*
 * Sets or clears an object's filter to change its look; switching grey off removes whatever filter
 * the image had, a glow included.
 */
#include "states/map/MapLooks.h"

#include "engine/core/Ref.h"
#include "engine/display/filters/GlowFilter.h"
#include "utils/ColorUtils.h"

namespace maplooks {

void glow(eng::DisplayObject& obj, std::uint32_t color) { obj.setFilter(eng::make<eng::GlowFilter>(color)); }

void grey(eng::Image& img, bool on) {
    if (!on) {
        img.setFilter(nullptr);
        return;
    }
    ColorUtils::applyGrey(img);
}

}  // namespace maplooks

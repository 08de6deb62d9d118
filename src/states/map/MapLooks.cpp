#include "states/map/MapLooks.h"

#include "engine/core/Ref.h"
#include "engine/display/filters/ColorMatrixFilter.h"
#include "engine/display/filters/GlowFilter.h"

#if __has_include("utils/ColorUtils.h")
#include "utils/ColorUtils.h"
#define NBX_MAP_HAVE_COLOR_UTILS 1
#endif

namespace maplooks {

void glow(eng::DisplayObject& obj, std::uint32_t color) { obj.setFilter(eng::make<eng::GlowFilter>(color)); }

void grey(eng::Image& img, bool on) {
    if (!on) {
        img.setFilter(nullptr);
        return;
    }
#ifdef NBX_MAP_HAVE_COLOR_UTILS
    ColorUtils::applyGrey(img);
#else
    // The shared helper is not in yet: the same saturation -1 matrix here.
    auto f = eng::make<eng::ColorMatrixFilter>();
    f->adjustSaturation(-1);
    img.setFilter(f);
#endif
}

}  // namespace maplooks

#include "states/map/MapLooks.h"

#include "engine/core/Ref.h"

#if __has_include("engine/display/filters/GlowFilter.h")
#include "engine/display/filters/GlowFilter.h"
#define NBX_MAP_HAVE_GLOW 1
#endif
#if __has_include("utils/ColorUtils.h")
#include "utils/ColorUtils.h"
#define NBX_MAP_HAVE_GREY 1
#endif

namespace maplooks {

void glow(eng::DisplayObject& obj, std::uint32_t color) {
#ifdef NBX_MAP_HAVE_GLOW
    obj.setFilter(eng::make<eng::GlowFilter>(color, 1.0, 1.0, 1.0));
#else
    // PENDING: GlowFilter; drawn without glow until it lands.
    (void)obj;
    (void)color;
#endif
}

void grey(eng::Image& img, bool on) {
#ifdef NBX_MAP_HAVE_GREY
    if (on) ColorUtils::applyGrey(img);
    else img.setFilter(nullptr);
#else
    // PENDING: ColorUtils::applyGrey; a grey tint until it lands.
    img.setColor(on ? 0x7F7F7F : 0xFFFFFF);
#endif
}

}  // namespace maplooks

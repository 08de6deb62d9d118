#include "engine/app/Viewport.h"

#include <algorithm>

namespace eng {

Viewport Viewport::compute(double sw, double sh, double dw, double dh) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return {1, dw, dh};
    double scale = std::min(sw / dw, sh / dh);
    Viewport v{scale, sw / scale, sh / scale};
    // the side that decided the scale is exactly the design size
    if (sw / dw <= sh / dh) v.stageWidth = dw;
    else v.stageHeight = dh;
    return v;
}

}  // namespace eng

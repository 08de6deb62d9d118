/*
 * Blurs the cached pixels on each axis separately, with a margin sized by the wider radius so no
 * edge is cut.
 */
#include "engine/display/filters/BlurFilter.h"

#include "engine/display/filters/BoxBlur.h"

namespace eng {

int BlurFilter::marginPixels(double pixelScale) const {
    return 3 * std::max(boxRadius(blurX_, pixelScale), boxRadius(blurY_, pixelScale));
}

void BlurFilter::process(Bitmap& bitmap, double pixelScale) {
    boxBlur(bitmap, boxRadius(blurX_, pixelScale), boxRadius(blurY_, pixelScale));
}

}  // namespace eng

/*
 * Puts a blurred, coloured copy of the picture's alpha behind the sharp picture, pixel by pixel on
 * premultiplied values.
 */
#include "engine/display/filters/GlowFilter.h"

#include <algorithm>

#include "engine/display/filters/BoxBlur.h"

namespace eng {

int GlowFilter::marginPixels(double pixelScale) const { return 3 * boxRadius(blur_, pixelScale); }

void GlowFilter::process(Bitmap& bitmap, double pixelScale) {
    // Blurred as a copy, because the sharp pixels are still needed on top.
    Bitmap glow = bitmap;
    int r = boxRadius(blur_, pixelScale);
    boxBlur(glow, r, r, 0x8);  // alpha only
    double cr = ((color_ >> 16) & 0xFF), cg = ((color_ >> 8) & 0xFF), cb = (color_ & 0xFF);
    double strength = std::clamp(alpha_, 0.0, 1.0);
    std::uint8_t* p = bitmap.pixels();
    const std::uint8_t* g = glow.pixels();
    for (std::size_t i = 0, n = std::size_t(bitmap.width()) * bitmap.height(); i < n; ++i, p += 4, g += 4) {
        // premultiplied "object over glow"
        double ga = g[3] / 255.0 * strength, keep = 1 - p[3] / 255.0;
        // An opaque pixel has keep 0 and hides the glow; an empty one with glow alpha 255 at
        // strength 0.5 ends at alpha 128.
        p[0] = std::uint8_t(std::min(255.0, p[0] + cr * ga * keep + 0.5));
        p[1] = std::uint8_t(std::min(255.0, p[1] + cg * ga * keep + 0.5));
        p[2] = std::uint8_t(std::min(255.0, p[2] + cb * ga * keep + 0.5));
        p[3] = std::uint8_t(std::min(255.0, p[3] + 255 * ga * keep + 0.5));
    }
}

}  // namespace eng

#pragma once
// A blurred copy of the subtree's alpha, coloured color × alpha, behind the
// unfiltered subtree. blur is in stage units; resolution multiplies the
// content scale of the cache.
#include <cstdint>

#include "engine/display/filters/CachedFilter.h"

namespace eng {

class GlowFilter : public CachedFilter {
public:
    explicit GlowFilter(std::uint32_t color = 0xFFFF00, double alpha = 1, double blur = 1, double resolution = 1)
        : CachedFilter(resolution), color_(color), alpha_(alpha), blur_(blur) {}

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c) { color_ = c, changed(); }
    double alpha() const { return alpha_; }
    void setAlpha(double a) { alpha_ = a, changed(); }
    double blur() const { return blur_; }
    void setBlur(double b) { blur_ = b, changed(); }
    double margin() const override { return blur_; }

protected:
    int marginPixels(double pixelScale) const override;
    bool softOutput() const override { return true; }
    void process(Bitmap& premultiplied, double pixelScale) override;

private:
    std::uint32_t color_;
    double alpha_, blur_;
};

}  // namespace eng

#pragma once
// Blurs the subtree by blurX, blurY stage units (premultiplied, so edges do
// not darken).
#include <algorithm>

#include "engine/display/filters/CachedFilter.h"

namespace eng {

class BlurFilter : public CachedFilter {
public:
    explicit BlurFilter(double blurX = 1, double blurY = 1, double resolution = 1)
        : CachedFilter(resolution), blurX_(blurX), blurY_(blurY) {}

    double blurX() const { return blurX_; }
    double blurY() const { return blurY_; }
    void setBlur(double x, double y) { blurX_ = x, blurY_ = y, changed(); }
    double margin() const override { return std::max(blurX_, blurY_); }

protected:
    int marginPixels(double pixelScale) const override;
    bool softOutput() const override { return true; }
    void process(Bitmap& premultiplied, double pixelScale) override;

private:
    double blurX_, blurY_;
};

}  // namespace eng

/*
 * Computes the coverage of a rounded box pixel by pixel on the CPU and keeps the picture in the
 * shared atlas. render decides when that picture must be made again, then draws it in stage units;
 * with no radius it skips the atlas altogether. Colour and alpha are baked into the picture.
 */
#include "engine/display/Shape.h"

#include <cmath>

#include "engine/display/Bitmap.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/display/Painter.h"
#include "engine/display/RenderDevice.h"

namespace eng {

Ref<Shape> Shape::roundedRect(double w, double h, double radius, std::uint32_t color, double alpha, double res) {
    return make<Shape>(w, h, radius, color, alpha, res);
}

// A box whose radius is half its side is a circle; moving the origin by -radius centres it.
Ref<Shape> Shape::disc(double radius, std::uint32_t color, double alpha, double res) {
    auto s = make<Shape>(2 * radius, 2 * radius, radius, color, alpha, res);
    s->originX_ = s->originY_ = -radius;
    return s;
}

// The radius stops at half the shorter side: 40 by 10 with radius 20 gets 5. A resolution of 0 or
// less is stored as 0, which render reads as "follow contentScale()".
Shape::Shape(double w, double h, double radius, std::uint32_t color, double alpha, double res)
    : w_(w),
      h_(h),
      radius_(std::clamp(radius, 0.0, std::min(w, h) / 2)),
      alpha_(alpha),
      resolution_(res > 0 ? res : 0),
      color_(color) {}

void Shape::rasterise(double resolution) {
    int pw = std::max(1, int(std::ceil(w_ * resolution))), ph = std::max(1, int(std::ceil(h_ * resolution)));
    Bitmap bmp(pw, ph, color_ & 0xFFFFFF);
    double r = radius_ * resolution, hw = pw / 2.0, hh = ph / 2.0;
    for (int y = 0; y < ph; ++y) {
        for (int x = 0; x < pw; ++x) {
            // signed distance to the rounded box, in pixels; coverage over one pixel
            double qx = std::abs(x + 0.5 - hw) - (hw - r), qy = std::abs(y + 0.5 - hh) - (hh - r);
            double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
            double d = outside + std::min(std::max(qx, qy), 0.0) - r;
            // For a disc of radius 10 at resolution 1, pixel (2, 3) has qx 7.5 and qy 6.5, so d is
            // about -0.075 and cover 0.575, stored as 147 at alpha 1.
            double cover = std::clamp(0.5 - d, 0.0, 1.0) * alpha_;
            bmp.pixels()[(std::size_t(y) * pw + x) * 4 + 3] = std::uint8_t(std::lround(cover * 255));
        }
    }
    if (texture_) texture_->dispose();  // its spot first: the new picture may take it
    texture_ = DynamicAtlas::shared().add(bmp, resolution);
}

void Shape::render(Painter& p) {
    if (radius_ <= 0) {  // a plain rectangle is a solid quad: no texture, and it batches
        p.drawRect({originX_, originY_, w_, h_}, color_, alpha_);
        return;
    }
    const double res = resolution_ > 0 ? resolution_ : std::max(contentScale(), 0.01);
    // a texture's scale is the resolution it was drawn at
    if ((!texture_ || texture_->isDisposed() || texture_->scale() != res) && RenderDevice::renderer()) rasterise(res);
    if (!texture_) return;
    Painter::State s = p.state();
    p.setState({s.matrix * Matrix::translation(originX_, originY_), s.alpha, s.blend});
    // Drawn at w_ by h_, not at the bitmap's size, which was rounded up to whole pixels.
    p.drawImage(*texture_, w_, h_);
    p.setState(s);
}

void Shape::dispose() {
    if (texture_) texture_->dispose();
    texture_.reset();
    DisplayObject::dispose();
}

}  // namespace eng

#pragma once
// A filled rounded rectangle or disc, rasterised once with anti-aliasing into
// a texture of its own, so it draws like an image (and takes filters). A
// plain rectangle (radius 0) draws as a solid quad instead.
#include <cstdint>

#include "engine/display/Image.h"

namespace eng {

class Shape : public DisplayObject {
public:
    // radius 0 gives a plain rectangle. resolution = texture pixels per unit;
    // 0 follows the screen's pixels per unit, as text does, so the picture is
    // drawn a texel a pixel and takes no more of the shared page than it shows.
    static Ref<Shape> roundedRect(double width, double height, double radius, std::uint32_t color, double alpha = 1,
                                  double resolution = 0);
    // Centred on the origin.
    static Ref<Shape> disc(double radius, std::uint32_t color, double alpha = 1, double resolution = 0);

    Shape(double width, double height, double radius, std::uint32_t color, double alpha, double resolution);

    DisplayObject* hitTest(Point local) override { return hitsOwnBounds(local) ? this : nullptr; }
    void render(Painter& painter) override;
    void dispose() override;
    // The picture drawn last (null before the first draw or for a rectangle).
    const Ref<Texture>& texture() const { return texture_; }

protected:
    Rect localBounds() const override { return {originX_, originY_, w_, h_}; }

private:
    void rasterise(double resolution);
    double w_, h_, radius_, alpha_, resolution_;
    std::uint32_t color_;
    double originX_ = 0, originY_ = 0;
    Ref<Texture> texture_;
};

}  // namespace eng

#pragma once
// A solid rectangle with a colour and alpha per corner.
#include <array>
#include <cstdint>

#include "engine/display/DisplayObject.h"

namespace eng {

class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

    // Sets the box; the scale stays as it is.
    void setSize(double width, double height) { w_ = width, h_ = height; }
    double quadWidth() const { return w_; }
    double quadHeight() const { return h_; }

    std::uint32_t color() const { return colors_[0]; }
    void setColor(std::uint32_t c) { colors_.fill(c); }
    // Corners 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
    void setVertexColor(int corner, std::uint32_t c);
    void setVertexAlpha(int corner, double a);
    std::uint32_t vertexColor(int corner) const { return colors_[corner & 3]; }

    DisplayObject* hitTest(Point local) override { return hitsOwnBounds(local) ? this : nullptr; }
    void render(Painter& painter) override;

protected:
    Rect localBounds() const override { return {0, 0, w_, h_}; }

private:
    double w_, h_;
    std::array<std::uint32_t, 4> colors_;
    std::array<double, 4> alphas_{1, 1, 1, 1};
};

}  // namespace eng

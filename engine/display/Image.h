#pragma once
// A texture on the display list, at the texture's size, with a colour tint.
#include <cstdint>

#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"

namespace eng {

class Image : public DisplayObject {
public:
    explicit Image(Ref<Texture> texture);

    const Ref<Texture>& texture() const { return texture_; }
    // Keeps the current size; call readjustSize() to take the new texture's.
    void setTexture(Ref<Texture> t) { texture_ = std::move(t); }
    void readjustSize();
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c) { color_ = c; }

    DisplayObject* hitTest(Point local) override { return hitsOwnBounds(local) ? this : nullptr; }
    void render(Painter& painter) override;

protected:
    Rect localBounds() const override { return {0, 0, w_, h_}; }

private:
    Ref<Texture> texture_;
    double w_ = 0, h_ = 0;
    std::uint32_t color_ = 0xFFFFFF;
};

}  // namespace eng

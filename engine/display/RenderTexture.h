#pragma once
// A texture that display objects are drawn into (SDL_TEXTUREACCESS_TARGET).
// Its content is premultiplied by alpha where it was drawn on transparency.
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Painter.h"
#include "engine/display/Texture.h"

namespace eng {

class RenderTexture {
public:
    // width, height in stage units; scale = pixels per unit.
    RenderTexture(double width, double height, double scale = 1);
    bool valid() const { return texture_ && !texture_->isDisposed() && texture_->page()->sdl(); }

    // Draws obj as if it were the root, through matrix (default: obj's own transform).
    void draw(DisplayObject& obj, const Matrix* matrix = nullptr, double alpha = 1);
    void clear(std::uint32_t color = 0, double alpha = 0);
    Bitmap toBitmap() const;

    // For images: the texture of this target.
    const Ref<Texture>& texture() const { return texture_; }
    const RenderStats& lastStats() const { return stats_; }

private:
    // Runs fn with this texture as the render target, restoring everything after.
    template <class F>
    void withTarget(F&& fn) const;
    Ref<Texture> texture_;
    double scale_;
    RenderStats stats_;
};

}  // namespace eng

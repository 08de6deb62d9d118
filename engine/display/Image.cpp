/*
 * Draws a texture as one tinted quad, stretched to a size copied from the texture only when
 * readjustSize() runs.
 */
#include "engine/display/Image.h"

#include "engine/display/Painter.h"

namespace eng {

Image::Image(Ref<Texture> texture) : texture_(std::move(texture)) { readjustSize(); }

void Image::readjustSize() {
    w_ = texture_ ? texture_->width() : 0;
    h_ = texture_ ? texture_->height() : 0;
}

void Image::render(Painter& p) {
    if (texture_) p.drawImage(*texture_, w_, h_, color_);
}

}  // namespace eng

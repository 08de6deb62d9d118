/*
 * Owns SDL textures as pages and describes regions of them as textures. A page counts itself while
 * it holds GPU memory and reports each change of its pixels to a global counter, whose value is
 * stamped on the SDL texture when that is known. Textures share their page by reference, so
 * freeing a page affects every region cut from it, while a picture with a spot on a shared page
 * gives up only its own hold.
 */
#include "engine/display/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/display/Bitmap.h"
#include "engine/display/RenderDevice.h"

namespace eng {

namespace {
int& live() {
    static int n = 0;
    return n;
}
}  // namespace

int TexturePage::liveCount() { return live(); }

namespace {
std::uint64_t& changes() {
    static std::uint64_t n = 0;
    return n;
}
std::uint64_t& unknownChanges() {
    static std::uint64_t n = 0;
    return n;
}
}  // namespace

std::uint64_t TexturePage::pixelChanges() { return changes(); }
std::uint64_t TexturePage::unknownPixelChanges() { return unknownChanges(); }

// The stamp rides on the texture itself (no table, no heap); stamps are
// unique, so a texture made where a freed one was still differs.
void TexturePage::notePixelChange(const SDL_Texture* which) {
    // Counting up before stamping makes the first stamp 1, which leaves 0 to mean that none was
    // noted.
    ++changes();
    if (which)
        SDL_SetTextureUserData(const_cast<SDL_Texture*>(which), reinterpret_cast<void*>(std::uintptr_t(changes())));
    else ++unknownChanges();
}

std::uint64_t TexturePage::pixelStamp(const SDL_Texture* texture) {
    return texture
        ? std::uint64_t(reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(const_cast<SDL_Texture*>(texture))))
        : 0;
}

// Takes ownership of the texture. A null one is allowed: the page then has only a size, and stays
// out of liveCount().
TexturePage::TexturePage(SDL_Texture* texture, int width, int height)
    : texture_(texture), width_(width), height_(height) {
    notePixelChange(texture_);
    if (texture_) {
        ++live();
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        // SDL's software renderer fills triangles from the nearest texel:
        // its stretched copies take them the same way (filtered, a 16-bit
        // page would come out garbled too).
        SDL_SetTextureScaleMode(texture_, RenderDevice::isSoftware() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
}

TexturePage::~TexturePage() { dispose(); }

void TexturePage::dispose() {
    if (texture_) {
        // The stamp is written into the texture, so this must come before the destroy call.
        notePixelChange(texture_);
        SDL_DestroyTexture(texture_);
        --live();
    }
    texture_ = nullptr;
    disposed_ = true;
}

Ref<TexturePage> TexturePage::onDemand(int width, int height) {
    auto page = make<TexturePage>(nullptr, width, height);
    page->onDemand_ = true;
    return page;
}

// Also refuses itself and a source without pixels; a refusal leaves both pages as they were.
bool TexturePage::takePixels(TexturePage& from) {
    if (disposed_ || &from == this || from.width_ != width_ || from.height_ != height_ || !from.texture_) return false;
    unload();
    // The live count stays as it is here, since the texture only changes owner. If both pages held
    // pixels, the count goes from 2 to 1 through unload() alone.
    texture_ = std::exchange(from.texture_, nullptr);
    opaque_ = from.opaque_;
    notePixelChange();
    return true;
}

// disposed_ stays false, so takePixels() can fill the page again.
void TexturePage::unload() {
    if (!texture_) return;
    notePixelChange();
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    --live();
}

Ref<TexturePage> TexturePage::fromBitmap(const Bitmap& bitmap) {
    SDL_Texture* tex = nullptr;
    if (SDL_Renderer* r = RenderDevice::renderer(); r && !bitmap.isEmpty()) {
        tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, bitmap.width(), bitmap.height());
        if (!tex) engineLog(LogLevel::Warning, std::string("texture upload failed: ") + SDL_GetError());
        else SDL_UpdateTexture(tex, nullptr, bitmap.pixels(), bitmap.width() * 4);
    }
    // With no renderer, an empty bitmap or a failed creation, tex is null and the page keeps just
    // the bitmap's size.
    return make<TexturePage>(tex, bitmap.width(), bitmap.height());
}

Ref<TexturePage> TexturePage::clear(int width, int height) {
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_Texture* tex =
        r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height) : nullptr;
    if (tex && !RenderDevice::isSoftware()) {  // a GPU texture starts undefined: clear it a band of rows at a time
        constexpr int kBand = 64;
        const std::vector<std::uint8_t> zeros(std::size_t(width) * 4 * kBand, 0);
        for (int y = 0; y < height; y += kBand) {
            // The last band is cut to the rows left, so a height of 100 is written as 64 and 36.
            // The zero buffer for a page 4096 wide takes 1 MiB, where a full 4096 by 4096 picture
            // would take 64.
            const SDL_Rect band{0, y, width, std::min(kBand, height - y)};
            SDL_UpdateTexture(tex, &band, zeros.data(), width * 4);
        }
    }
    return make<TexturePage>(tex, width, height);
}

// The scale is a divisor in every size, so 0 or less becomes 1.
Texture::Texture(Ref<TexturePage> page, Rect region, double scale, std::optional<Rect> frame)
    : page_(std::move(page)), region_(region), scale_(scale > 0 ? scale : 1), frame_(frame) {}

Ref<Texture> Texture::fromBitmap(const Bitmap& bitmap, double scale) {
    auto page = TexturePage::fromBitmap(bitmap);
    return make<Texture>(page, Rect{0, 0, double(bitmap.width()), double(bitmap.height())}, scale);
}

// A cut at x 10 of a region at x 100 lands at x 110 on the page. The scale is inherited unless
// given; the frame and the opaque flag are not.
Ref<Texture> Texture::sub(Rect region, std::optional<Rect> frame, std::optional<double> scale) const {
    region.x += region_.x;
    region.y += region_.y;
    auto cut = make<Texture>(page_, region, scale.value_or(scale_), frame);
    cut->spot_ = spot_;  // a shared page's spot lasts while any cut of it is held
    return cut;
}

// Trimming is stored as a negative frame offset: x -4 at scale 2 puts the pixels 2 units in from
// the frame's left edge.
Rect Texture::drawRect() const {
    double ox = frame_ ? -frame_->x : 0, oy = frame_ ? -frame_->y : 0;
    return {ox / scale_, oy / scale_, region_.width / scale_, region_.height / scale_};
}

// With a region at x 100, 50 wide, on a page 200 wide, u 0.5 gives 125 / 200 = 0.625. Without a
// page or its size, the input comes back unchanged, which avoids dividing by zero.
Point Texture::uv(double u, double v) const {
    if (!page_ || page_->width() <= 0 || page_->height() <= 0) return {u, v};
    return {(region_.x + u * region_.width) / page_->width(), (region_.y + v * region_.height) / page_->height()};
}

void Texture::dispose() {
    if (spot_) {
        spot_.reset();
        // Dropping the page reference makes isDisposed() true for this texture while others on the
        // shared page go on drawing.
        page_.reset();
    } else if (page_) {
        page_->dispose();
    }
}

}  // namespace eng

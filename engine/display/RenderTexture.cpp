/*
 * Redirects the SDL renderer into a texture so that display objects can be drawn there, and reads
 * the pixels back. Drawing, clearing and reading each run as a callback inside withTarget, which
 * switches the renderer over and puts its earlier state back. Without a renderer, or once the
 * texture is disposed, the callback is skipped, so toBitmap returns an empty bitmap.
 */
#include "engine/display/RenderTexture.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/RenderDevice.h"

namespace eng {

RenderTexture::RenderTexture(double width, double height, double scale) : scale_(scale > 0 ? scale : 1) {
    // Taking off 1e-9 keeps a rounding error from adding a pixel: 100.0000000001 gives 100, while
    // 100.2 still gives 101. Neither side goes below 1.
    int pw = std::max(1, int(std::ceil(width * scale_ - 1e-9))),
        ph = std::max(1, int(std::ceil(height * scale_ - 1e-9)));
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pw, ph) : nullptr;
    if (r && !t) engineLog(LogLevel::Warning, std::string("render texture failed: ") + SDL_GetError());
    // Made even when t is null, so the texture still reports its size while valid() is false.
    texture_ = make<Texture>(make<TexturePage>(t, pw, ph), Rect{0, 0, double(pw), double(ph)}, scale_);
    if (t) clear();
}

template <class F>
void RenderTexture::withTarget(F&& fn) const {
    SDL_Renderer* r = RenderDevice::renderer();
    if (!r || !valid()) return;
    SDL_Texture* oldTarget = SDL_GetRenderTarget(r);
    SDL_Rect oldViewport, oldClip;
    SDL_RenderGetViewport(r, &oldViewport);
    SDL_RenderGetClipRect(r, &oldClip);
    bool hadClip = SDL_RenderIsClipEnabled(r);
    float sx, sy;
    SDL_RenderGetScale(r, &sx, &sy);
    SDL_SetRenderTarget(r, texture_->page()->sdl());
    TexturePage::notePixelChange(texture_->page()->sdl());
    SDL_RenderSetScale(r, 1, 1);
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    fn(r);
    SDL_SetRenderTarget(r, oldTarget);
    // Scale goes back before the viewport and clip, because SDL reads and returns both rectangles
    // in units of the current scale.
    SDL_RenderSetScale(r, sx, sy);
    SDL_RenderSetViewport(r, &oldViewport);
    SDL_RenderSetClipRect(r, hadClip ? &oldClip : nullptr);
}

void RenderTexture::draw(DisplayObject& obj, const Matrix* matrix, double alpha) {
    withTarget([&](SDL_Renderer* r) {
        Painter p(r);
        p.setTargetSize(texture_->page()->width(), texture_->page()->height());
        // renderRoot applies obj's own transform; a given matrix replaces it
        Matrix base = Matrix::scaling(scale_, scale_);
        // renderRoot multiplies obj's own transform T back in, and the inverse cancels it: S * M *
        // T^-1 * T leaves S * M.
        if (matrix) base = base * *matrix * obj.transformationMatrix().inverted();
        p.renderRoot(obj, base, alpha);
        stats_ = p.stats();
    });
}

void RenderTexture::clear(std::uint32_t color, double alpha) {
    withTarget([&](SDL_Renderer* r) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF,
                               std::uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255)));
        SDL_RenderClear(r);
    });
}

Bitmap RenderTexture::toBitmap() const {
    Bitmap out;
    withTarget([&](SDL_Renderer* r) {
        const auto& page = *texture_->page();
        Bitmap b(page.width(), page.height());
        // out is filled only by a successful read, so a failed one also returns an empty bitmap.
        if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, b.pixels(), b.width() * 4) == 0)
            out = std::move(b);
        else engineLog(LogLevel::Warning, std::string("read back failed: ") + SDL_GetError());
    });
    return out;
}

}  // namespace eng

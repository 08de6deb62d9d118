#include "engine/display/TextureUpload.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <vector>

#include "engine/display/RenderDevice.h"

namespace eng {
namespace {

std::vector<TextureUpload*>& pending() {
    static std::vector<TextureUpload*> list;
    return list;
}

// Off by default: the backgrounds' gradients band at 16 bits, and headless
// pictures must look as a player's screen does.
bool& lowDepthOn() {
    static bool on = false;
    return on;
}

Uint32 sdlFormat(PixelFormat f) { return f == PixelFormat::Rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGBA32; }

}  // namespace

bool TextureUpload::rendererTakes(PixelFormat f) {
    SDL_Renderer* r = RenderDevice::renderer();
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0) return f == PixelFormat::Rgba32;
    const Uint32 wanted = sdlFormat(f);
    return std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, wanted) !=
        info.texture_formats + info.num_texture_formats;
}

bool TextureUpload::writesInPlace() { return RenderDevice::isSoftware(); }

bool TextureUpload::decodesAside() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

void TextureUpload::setLowDepth(bool on) { lowDepthOn() = on; }
bool TextureUpload::lowDepth() { return lowDepthOn(); }

TextureUpload::TextureUpload(int width, int height, PixelFormat wanted, bool opaque)
    : width_(std::max(1, width)), height_(std::max(1, height)), opaque_(opaque) {
    const bool low = wanted != PixelFormat::Rgba32 && opaque && lowDepth() && rendererTakes(wanted);
    target_.format = low ? wanted : PixelFormat::Rgba32;
    // The software renderer's texture is a plain surface: decode straight
    // into it (a streaming one, which it never run-length encodes).
    if (RenderDevice::isSoftware()) {
        texture_ = SDL_CreateTexture(RenderDevice::renderer(), sdlFormat(target_.format), SDL_TEXTUREACCESS_STREAMING,
                                     width_, height_);
        void* pixels = nullptr;
        if (texture_ && SDL_LockTexture(texture_, nullptr, &pixels, &target_.pitch) == 0) {
            target_.pixels = static_cast<std::uint8_t*>(pixels);
        } else if (texture_) {
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
        }
    }
    if (!texture_) {
        target_.pitch = width_ * bytesPerPixel(target_.format);
        buffer_.reset(new std::uint8_t[std::size_t(target_.pitch) * height_]);
        target_.pixels = buffer_.get();
    }
    pending().push_back(this);
}

TextureUpload::~TextureUpload() {
    if (fill_.valid()) fill_.wait();  // the fill writes into what release() frees
    release();
    std::erase(pending(), this);
}

void TextureUpload::release() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    buffer_.reset();
    target_.pixels = nullptr;
}

void TextureUpload::start(Fill fill) {
    auto job = [this, fill = std::move(fill)] { return fill(target_, &fillError_); };
#ifdef __EMSCRIPTEN__
    fill_ = std::async(std::launch::deferred, std::move(job));
#else
    try {
        fill_ = std::async(std::launch::async, job);
    } catch (const std::system_error&) {  // no thread to be had: at finish()
        fill_ = std::async(std::launch::deferred, std::move(job));
    }
#endif
}

bool TextureUpload::ready() const {
    // A deferred fill (no decoding threads) runs inside finish(): ready too.
    return !fill_.valid() || fill_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

Ref<TexturePage> TextureUpload::finish(std::string* error) {
    const bool filled = fill_.valid() && fill_.get();
    auto failed = [&](const std::string& why) -> Ref<TexturePage> {
        release();
        if (error) *error = why;
        return nullptr;
    };
    if (lost_) return failed("the renderer went away while the picture loaded");
    if (!filled) return failed(fillError_.empty() ? "picture never filled" : fillError_);
    SDL_Texture* tex = texture_;
    texture_ = nullptr;
    if (tex) {
        SDL_UnlockTexture(tex);
    } else if (SDL_Renderer* r = RenderDevice::renderer()) {
        tex = SDL_CreateTexture(r, sdlFormat(target_.format), SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!tex) return failed(std::string("texture upload failed: ") + SDL_GetError());
        SDL_UpdateTexture(tex, nullptr, target_.pixels, target_.pitch);
    }
    release();
    auto page = make<TexturePage>(tex, width_, height_);
    page->setOpaque(opaque_);  // (a software renderer's page stretches from the nearest texel: see TexturePage)
    return page;
}

void TextureUpload::abandonAll() {
    for (TextureUpload* u : pending()) {
        // Pixels in memory of our own, in the format every renderer takes,
        // are bound to none: they go to whichever renderer there is at finish.
        if (!u->texture_ && u->target_.format == PixelFormat::Rgba32) continue;
        if (u->fill_.valid()) u->fill_.wait();
        u->release();
        u->lost_ = true;
    }
}

}  // namespace eng

/*
 * Holds a picture as four bytes per pixel, in the order red, green, blue, alpha, and moves it to
 * and from encoded images. Colours come in and go out packed as 0xAARRGGBB, so reads and writes
 * reorder the channels. Decoding lets SDL_image load the bytes, then converts to this layout by
 * one of two routes, depending on whether the source has a palette. Saving to disk writes what the
 * in-memory PNG encoder returns.
 */
#include "engine/display/Bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

Bitmap::Bitmap(int width, int height, std::uint32_t argb) { reset(width, height, argb); }

void Bitmap::reset(int width, int height, std::uint32_t argb) {
    // A negative size becomes 0, so the size_t product below cannot wrap round to a huge count.
    width_ = std::max(0, width), height_ = std::max(0, height);
    pixels_.assign(std::size_t(width_) * height_ * 4, 0);
    if (argb == 0) return;  // already clear
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        // 0x80FF4000 is stored as the bytes FF 40 00 80: alpha is the top byte of the value but
        // the last in memory.
        pixels_[i] = (argb >> 16) & 0xFF;
        pixels_[i + 1] = (argb >> 8) & 0xFF;
        pixels_[i + 2] = argb & 0xFF;
        pixels_[i + 3] = (argb >> 24) & 0xFF;
    }
}

std::uint32_t Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
}

void Bitmap::setPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = (argb >> 16) & 0xFF;
    p[1] = (argb >> 8) & 0xFF;
    p[2] = argb & 0xFF;
    p[3] = (argb >> 24) & 0xFF;
}

std::optional<Bitmap> Bitmap::decode(std::span<const unsigned char> bytes) {
    if (bytes.empty()) {
        engineLog(LogLevel::Warning, "image decode: no bytes");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 hands rw over to SDL_image, which closes it whether or not the load succeeds.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        engineLog(LogLevel::Warning, std::string("image decode failed: ") + IMG_GetError());
        return std::nullopt;
    }
    // Straight into the bitmap where SDL can: one decoded copy besides SDL's own.
    if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format)) {
        Bitmap bmp(loaded->w, loaded->h);
        // This call takes no palette, which is why indexed images go the longer way below.
        const int failed = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels,
                                             loaded->pitch, SDL_PIXELFORMAT_RGBA32, bmp.pixels(), loaded->w * 4);
        SDL_FreeSurface(loaded);
        if (failed == 0) return bmp;
        engineLog(LogLevel::Warning, std::string("image convert failed: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        engineLog(LogLevel::Warning, std::string("image convert failed: ") + SDL_GetError());
        return std::nullopt;
    }
    Bitmap bmp(rgba->w, rgba->h);
    // SDL may pad its rows, so pitch can exceed w * 4; the bitmap has no padding, hence a copy per
    // row.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(bmp.pixels() + std::size_t(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * rgba->pitch,
                    std::size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return bmp;
}

std::vector<unsigned char> Bitmap::encodePng() const {
    std::vector<unsigned char> out;
    if (isEmpty()) return out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<unsigned char>*>(ctx);
            auto* b = static_cast<unsigned char*>(data);
            // Appending keeps the PNG whole however many pieces the encoder hands over.
            v->insert(v->end(), b, b + size);
        },
        &out, width_, height_, 4, pixels_.data(), width_ * 4);
    return out;
}

bool Bitmap::savePng(const std::string& path) const {
    auto bytes = encodePng();
    if (bytes.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write. It also flushes, so
    // a full disk may show only here.
    return std::fclose(f) == 0 && ok;
}

}  // namespace eng

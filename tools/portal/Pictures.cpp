/*
 * Draws a few simple pictures in memory and packs them as PNG files. Shapes are given in fractions
 * of the canvas and painted straight into one RGBA buffer, where later shapes replace earlier ones
 * without blending, so the order of drawing calls is part of the picture. The finished buffer goes
 * through the encoder, which adds filter bytes, compresses the rows with zlib and wraps the result
 * in PNG chunks.
 */
#include "Pictures.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace portal {
namespace {

struct Rgba {
    // Colours written with three values get the default alpha of 255 and are opaque.
    std::uint8_t r, g, b, a = 255;
};

// PNG stores its integers with the highest byte first, whatever the machine's own order: 338
// (0x152) becomes 00 00 01 52.
void putU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// The length counts the data alone, but the checksum covers the four type letters as well, which
// is why both are joined in one body first.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    putU32(out,
           static_cast<std::uint32_t>(
               crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w) * h * 4) {}

    void verticalGradient(Rgba top, Rgba bottom) {
        for (int y = 0; y < h_; ++y) {
            // Dividing by h - 1 makes the last row exactly the bottom colour; a canvas one row
            // high would divide by zero, so it takes the top colour.
            float t = h_ > 1 ? float(y) / float(h_ - 1) : 0.f;
            Rgba c{mix(top.r, bottom.r, t), mix(top.g, bottom.g, t), mix(top.b, bottom.b, t)};
            for (int x = 0; x < w_; ++x) set(x, y, c);
        }
    }

    // Axis-aligned ellipse centred at (cx, cy), in fractions of the canvas.
    void ellipse(float cx, float cy, float rx, float ry, Rgba c) {
        float px = cx * w_, py = cy * h_, ax = rx * w_, ay = ry * h_;
        // The box around the ellipse is cut to the canvas, so a centre on the edge, like the
        // shoulders at cy = 1.0, simply loses its lower half. The + 1 keeps the last partly
        // covered row, because the bound is exclusive.
        for (int y = std::max(0, int(py - ay)); y < std::min(h_, int(py + ay) + 1); ++y)
            for (int x = std::max(0, int(px - ax)); x < std::min(w_, int(px + ax) + 1); ++x) {
                float dx = (x - px) / ax, dy = (y - py) / ay;
                if (dx * dx + dy * dy <= 1.f) set(x, y, c);
            }
    }

    // Right and bottom edges are exclusive after truncation: on 256 pixels, 0.15 to 0.85 fills
    // columns 38 to 216.
    void rect(float x0, float y0, float x1, float y1, Rgba c) {
        for (int y = std::max(0, int(y0 * h_)); y < std::min(h_, int(y1 * h_)); ++y)
            for (int x = std::max(0, int(x0 * w_)); x < std::min(w_, int(x1 * w_)); ++x) set(x, y, c);
    }

    std::string png() const { return encodePng(w_, h_, pixels_); }

private:
    static std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
        // The difference is taken as int, so it may be negative: from 113 to 36 at t = 0.5 gives
        // 74.5, rounded to 75.
        return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    }
    // Does no bounds check; the drawing methods clamp their loops to the canvas before calling it.
    void set(int x, int y, Rgba c) {
        auto* p = &pixels_[(static_cast<size_t>(y) * w_ + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }

    int w_, h_;
    std::vector<std::uint8_t> pixels_;
};

// Head and shoulders on a violet backdrop; proportions follow the canvas.
std::string portrait(int w, int h, Rgba shirt) {
    Canvas c(w, h);
    c.verticalGradient({0x71, 0x00, 0xE1}, {0x24, 0x0A, 0x5C});
    // Vertical radii are fractions of the height, so multiplying by width / height ties them to
    // the width. At 800x1200 an eye is 0.025 * 800 = 20 pixels wide and 0.025 * 2/3 * 1200 = 20
    // pixels high, hence round.
    float aspect = float(w) / float(h);
    c.ellipse(0.5f, 1.0f, 0.42f, 0.30f * aspect, shirt);
    c.ellipse(0.5f, 0.42f, 0.22f, 0.22f * aspect * 1.2f, {0xF2, 0xC2, 0x9B});
    c.ellipse(0.5f, 0.30f, 0.24f, 0.12f * aspect, {0x4A, 0x2C, 0x17});
    c.ellipse(0.42f, 0.43f, 0.025f, 0.025f * aspect, {0x20, 0x20, 0x30});
    c.ellipse(0.58f, 0.43f, 0.025f, 0.025f * aspect, {0x20, 0x20, 0x30});
    return c.png();
}

std::string giftBox() {
    Canvas c(256, 256);
    c.verticalGradient({0xFF, 0xF4, 0xC2}, {0xFF, 0xC8, 0x57});
    c.rect(0.15f, 0.40f, 0.85f, 0.90f, {0xD6, 0x1F, 0x45});
    c.rect(0.10f, 0.30f, 0.90f, 0.42f, {0xE8, 0x3A, 0x5E});
    c.rect(0.45f, 0.30f, 0.55f, 0.90f, {0xFF, 0xD7, 0x00});
    c.ellipse(0.40f, 0.25f, 0.10f, 0.07f, {0xFF, 0xD7, 0x00});
    c.ellipse(0.60f, 0.25f, 0.10f, 0.07f, {0xFF, 0xD7, 0x00});
    return c.png();
}

std::string silhouette() {
    Canvas c(338, 338);
    c.verticalGradient({0xC8, 0xC8, 0xD0}, {0x90, 0x90, 0x9C});
    c.ellipse(0.5f, 1.0f, 0.40f, 0.30f, {0x60, 0x60, 0x6C});
    c.ellipse(0.5f, 0.42f, 0.20f, 0.22f, {0x60, 0x60, 0x6C});
    return c.png();
}

}  // namespace

std::string encodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height * 4)
        throw std::invalid_argument("picture size does not match its pixels");
    // Each row starts with filter type 0 (none).
    std::string raw;
    raw.reserve(size_t(height) * (size_t(width) * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(&rgba[size_t(y) * width * 4]), size_t(width) * 4);
    }
    // On input this is the room available, at its worst case; compress2 overwrites it with the
    // bytes really used, and the buffer is then cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 6) != Z_OK)
        throw std::runtime_error("picture compression failed");
    packed.resize(packedSize);

    std::string header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    header += '\x08';  // bit depth
    header += '\x06';  // colour type RGBA
    // Compression, filter and interlace methods, all 0. They bring the header to the 13 bytes IHDR
    // must have: 4 + 4 + 1 + 1 + 3.
    header += std::string(3, '\0');

    std::string out = "\x89PNG\r\n\x1a\n";
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", "");
    return out;
}

std::vector<Picture> makePictures() {
    return {
        {kPortraitSquarePath, portrait(338, 338, {0x1E, 0x9B, 0xD7})},
        {kPortraitTallPath, portrait(800, 1200, {0x2E, 0xB8, 0x5C})},
        {kPrizePath, giftBox()},
        {kDefaultAvatarPath, silhouette()},
    };
}

}  // namespace portal

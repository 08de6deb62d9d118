#include "Textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace snd {
namespace {

// Alpha as a function of the position, both coordinates in [-1, 1].
using Shape = std::function<double(double x, double y)>;

double hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFFFF) / 16777215.0;
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

// Smooth value noise in [0, 1], summed over octaves.
double fbm(double x, double y, std::uint32_t seed, int octaves = 4) {
    double sum = 0.0, amp = 0.5, norm = 0.0;
    for (int o = 0; o < octaves; ++o) {
        int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
        double fx = smooth(x - ix), fy = smooth(y - iy);
        double top = hash(ix, iy, seed + o) * (1 - fx) + hash(ix + 1, iy, seed + o) * fx;
        double bottom = hash(ix, iy + 1, seed + o) * (1 - fx) + hash(ix + 1, iy + 1, seed + o) * fx;
        sum += amp * (top * (1 - fy) + bottom * fy);
        norm += amp;
        amp *= 0.5;
        x *= 2.0;
        y *= 2.0;
    }
    return sum / norm;
}

// Fades to nothing at the rim so no square edge ever shows.
double rim(double r) { return std::clamp(1.0 - r * r, 0.0, 1.0); }

void appendBytes(void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<unsigned char>*>(ctx);
    auto* p = static_cast<unsigned char*>(data);
    out->insert(out->end(), p, p + size);
}

Png draw(const char* name, int size, const Shape& alpha) {
    std::vector<unsigned char> px(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double u = (x + 0.5) / size * 2.0 - 1.0, v = (y + 0.5) / size * 2.0 - 1.0;
            double a = std::clamp(alpha(u, v), 0.0, 1.0);
            unsigned char* p = &px[(static_cast<std::size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(std::lround(a * 255.0));
        }
    }
    Png png{name, {}};
    stbi_write_png_to_func(appendBytes, &png.bytes, size, size, 4, px.data(), size * 4);
    return png;
}

double fireball(double x, double y) {
    // A round puff, denser in the middle, with a little flame texture.
    double r = std::hypot(x, y);
    double body = std::pow(rim(r), 2.2);
    return body * (0.65 + 0.5 * fbm(x * 2.5 + 7.0, y * 2.5 + 3.0, 17));
}

double paddle(double x, double y) {
    // A bright core in a wide soft halo.
    double r = std::hypot(x, y);
    double core = std::exp(-std::pow(r / 0.18, 2.0));
    double glow = 0.55 * std::exp(-std::pow(r / 0.5, 2.0));
    return (core + glow) * rim(r);
}

double spawn(double x, double y) {
    // A wisp: noise thinned towards the rim, with a swirl in the pattern.
    double r = std::hypot(x, y);
    double turn = 1.4 * (1.0 - r);
    double sx = x * std::cos(turn) - y * std::sin(turn), sy = x * std::sin(turn) + y * std::cos(turn);
    double n = fbm(sx * 2.2 + 11.0, sy * 2.2 + 5.0, 29, 5);
    return std::pow(rim(r), 1.2) * std::clamp((n - 0.25) * 1.8, 0.0, 1.0);
}

double laser(double x, double y) {
    // A four-point star: two thin rays crossing over a small bright core.
    double ax = std::fabs(x), ay = std::fabs(y);
    double rays = std::exp(-ax * 9.0) * std::pow(1.0 - ay, 1.3) + std::exp(-ay * 9.0) * std::pow(1.0 - ax, 1.3);
    double r = std::hypot(x, y);
    double core = std::exp(-std::pow(r / 0.1, 2.0)) + 0.25 * std::exp(-std::pow(r / 0.3, 2.0)) * rim(r);
    return rays + core;
}

}  // namespace

std::vector<Png> renderParticleTextures() {
    return {draw("fireball.png", 64, fireball), draw("paddle.png", 32, paddle), draw("spawn.png", 64, spawn),
            draw("laser.png", 32, laser)};
}

}  // namespace snd

/*
 * Edits a 4 × 5 colour matrix and runs every pixel of the cached picture through it on the CPU.
 * The adjusting helpers and tint() all go through concat(), whose setMatrix() call marks the cache
 * for a rebuild on the next draw. During that rebuild process() takes the pixels to straight
 * alpha, applies the matrix and multiplies alpha in again.
 */
#include "engine/display/filters/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr double kLumaR = 0.299, kLumaG = 0.587, kLumaB = 0.114;
std::uint8_t toByte(double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }
}  // namespace

ColorMatrixFilter& ColorMatrixFilter::concat(const Matrix20& m) {
    Matrix20 out{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            // Column 4 is the constant offset, so m's own offset is added once on top of the
            // transformed old one. Brightness 0.5 followed by 0.25 gives 0.25 + 1 × 0.5 = 0.75.
            double v = col == 4 ? m[row * 5 + 4] : 0;
            for (int k = 0; k < 4; ++k) v += m[row * 5 + k] * matrix_[k * 5 + col];
            out[row * 5 + col] = v;
        }
    setMatrix(out);
    return *this;
}

ColorMatrixFilter& ColorMatrixFilter::adjustSaturation(double s) {
    // Each colour row sums to 1, so greys keep their value. At s = 1, sat is 2 and inv is −1,
    // which makes the red row 1.701, −0.587, −0.114.
    double sat = std::clamp(s, -1.0, 1.0) + 1, inv = 1 - sat;
    double r = inv * kLumaR, g = inv * kLumaG, b = inv * kLumaB;
    // clang-format off
    return concat({r + sat, g,       b,       0, 0,
                   r,       g + sat, b,       0, 0,
                   r,       g,       b + sat, 0, 0,
                   0,       0,       0,       1, 0});
    // clang-format on
}

ColorMatrixFilter& ColorMatrixFilter::adjustBrightness(double b) {
    b = std::clamp(b, -1.0, 1.0);
    // clang-format off
    return concat({1, 0, 0, 0, b,
                   0, 1, 0, 0, b,
                   0, 0, 1, 0, b,
                   0, 0, 0, 1, 0});
    // clang-format on
}

ColorMatrixFilter& ColorMatrixFilter::tint(std::uint32_t color, double amount) {
    double q = 1 - amount;
    double r = amount * ((color >> 16) & 0xFF) / 255.0, g = amount * ((color >> 8) & 0xFF) / 255.0,
           b = amount * (color & 0xFF) / 255.0;
    // clang-format off
    return concat({q + r * kLumaR, r * kLumaG,     r * kLumaB,     0, 0,
                   g * kLumaR,     q + g * kLumaG, g * kLumaB,     0, 0,
                   b * kLumaR,     b * kLumaG,     q + b * kLumaB, 0, 0,
                   0,              0,              0,              1, 0});
    // clang-format on
}

void ColorMatrixFilter::applyTo(std::uint8_t (&rgba)[4]) const {
    // Copied first because each row reads all four input channels while rgba is being overwritten.
    double in[4] = {rgba[0] / 255.0, rgba[1] / 255.0, rgba[2] / 255.0, rgba[3] / 255.0};
    for (int row = 0; row < 4; ++row) {
        const double* m = &matrix_[row * 5];
        rgba[row] = toByte(m[0] * in[0] + m[1] * in[1] + m[2] * in[2] + m[3] * in[3] + m[4]);
    }
}

void ColorMatrixFilter::process(Bitmap& bitmap, double) {
    unpremultiply(bitmap);
    std::uint8_t* p = bitmap.pixels();
    for (std::size_t i = 0, n = std::size_t(bitmap.width()) * bitmap.height(); i < n; ++i, p += 4) {
        // A clear pixel may gain colour from an offset here, but multiplying by its alpha of 0
        // takes it away again, so brightness does not show outside the picture.
        std::uint8_t px[4] = {p[0], p[1], p[2], p[3]};
        applyTo(px);
        // back to premultiplied, as the pipeline expects
        for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((px[c] * px[3] + 127) / 255);
        p[3] = px[3];
    }
}

}  // namespace eng

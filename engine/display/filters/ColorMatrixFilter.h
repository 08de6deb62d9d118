#pragma once
// A 4 × 5 colour matrix on straight RGBA in 0..1: each output channel is
// m[row*5+0]·r + m[row*5+1]·g + m[row*5+2]·b + m[row*5+3]·a + m[row*5+4].
// The helpers concatenate onto the current matrix.
#include <array>
#include <cstdint>

#include "engine/display/filters/CachedFilter.h"

namespace eng {

class ColorMatrixFilter : public CachedFilter {
public:
    using Matrix20 = std::array<double, 20>;
    static constexpr Matrix20 kIdentity{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    explicit ColorMatrixFilter(const Matrix20& matrix = kIdentity) : matrix_(matrix) {}

    const Matrix20& matrix() const { return matrix_; }
    void setMatrix(const Matrix20& m) { matrix_ = m, changed(); }
    void reset() { setMatrix(kIdentity); }
    // Then m: the result applies the current matrix first.
    ColorMatrixFilter& concat(const Matrix20& m);

    // −1 grey (weights 0.299, 0.587, 0.114), 0 unchanged, up to 1 doubled.
    ColorMatrixFilter& adjustSaturation(double s);
    // −1..1 added to every colour channel.
    ColorMatrixFilter& adjustBrightness(double b);
    // Towards color (keeping luminance) by amount 0..1.
    ColorMatrixFilter& tint(std::uint32_t color, double amount = 1);

    // One straight RGBA pixel through the matrix (tests, CPU users).
    void applyTo(std::uint8_t (&rgba)[4]) const;

protected:
    void process(Bitmap& premultiplied, double pixelScale) override;

private:
    Matrix20 matrix_;
};

}  // namespace eng

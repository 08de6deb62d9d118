#include "engine/assets/PictureShrink.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

// Where one source pixel goes along a side: its share of the output pixel
// it starts in and of the next one (which a pixel straddles at most).
struct Spread {
    int first;
    float inFirst, inNext;
};

// The spread of every source pixel of a side, and each output pixel's
// covered length (the last may be cut short by the picture's edge).
void spreads(int size, double factor, std::vector<Spread>& out, std::vector<float>& covered) {
    const int n = shrunkSize(size, factor);
    out.resize(std::size_t(size));
    covered.assign(std::size_t(n), 0.f);
    const double span = 1.0 / factor;
    for (int k = 0; k < size; ++k) {
        const int first = std::min(n - 1, int(std::floor(k * factor)));
        const double border = (first + 1) * span;  // where the next output pixel starts
        const double inFirst = std::clamp(border - k, 0.0, 1.0);
        out[std::size_t(k)] = {first, float(inFirst), float(1.0 - inFirst)};
        covered[std::size_t(first)] += float(inFirst);
        if (first + 1 < n) covered[std::size_t(first) + 1] += float(1.0 - inFirst);
    }
}

// One source row spread over the output columns, premultiplied (four
// floats a pixel).
void spreadRow(const std::uint8_t* src, int width, const std::vector<Spread>& xs, float* row, int n) {
    std::fill(row, row + 4 * n, 0.f);
    for (int k = 0; k < width; ++k) {
        const std::uint8_t* p = src + 4 * k;
        const float a = p[3] * (1.f / 255.f);
        const float px[4] = {p[0] * a, p[1] * a, p[2] * a, a};
        const Spread& s = xs[std::size_t(k)];
        float* o = row + 4 * s.first;
        for (int c = 0; c < 4; ++c) o[c] += px[c] * s.inFirst;
        if (s.inNext > 0 && s.first + 1 < n)
            for (int c = 0; c < 4; ++c) o[4 + c] += px[c] * s.inNext;
    }
}

void addScaled(const std::vector<float>& from, float w, std::vector<float>& to) {
    for (std::size_t i = 0; i < from.size(); ++i) to[i] += from[i] * w;
}

void writeRow(const std::vector<float>& row, const std::vector<float>& coveredX, float coveredY, std::uint8_t* dst) {
    for (std::size_t i = 0; i < coveredX.size(); ++i) {
        const float area = coveredX[i] * coveredY;
        const float* p = row.data() + 4 * i;
        std::uint8_t* o = dst + 4 * i;
        // Straight colour: the premultiplied sums over the alpha sum.
        for (int c = 0; c < 3; ++c) o[c] = p[3] > 0 ? std::uint8_t(std::lround(std::min(255.f, p[c] / p[3]))) : 0;
        o[3] = area > 0 ? std::uint8_t(std::lround(std::min(255.f, 255.f * p[3] / area))) : 0;
    }
}

}  // namespace

int shrunkSize(int size, double factor) {
    if (factor >= 1) return size;
    return std::max(1, int(std::ceil(size * factor - 1e-9)));
}

struct PictureShrinker::State {
    int width;
    std::uint8_t* dst;
    int dstPitch;
    std::vector<Spread> xs, ys;
    std::vector<float> coveredX, coveredY;
    // Two output rows gather at once: a source row straddles at most two.
    std::vector<float> spread, current, next;
    int y = 0, at = 0;

    void emit() {
        writeRow(current, coveredX, coveredY[std::size_t(at)], dst + std::ptrdiff_t(at) * dstPitch);
        current.swap(next);
        std::fill(next.begin(), next.end(), 0.f);
        ++at;
    }
};

PictureShrinker::PictureShrinker(int width, int height, double factor, std::uint8_t* dst, int dstPitch)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.width = width, s.dst = dst, s.dstPitch = dstPitch;
    spreads(width, factor, s.xs, s.coveredX);
    spreads(height, factor, s.ys, s.coveredY);
    s.spread.resize(4 * s.coveredX.size());
    s.current.assign(s.spread.size(), 0.f);
    s.next.assign(s.spread.size(), 0.f);
}

PictureShrinker::~PictureShrinker() = default;

void PictureShrinker::addRow(const std::uint8_t* row) {
    State& s = *state_;
    if (s.y >= int(s.ys.size())) return;
    const Spread& at = s.ys[std::size_t(s.y++)];
    while (s.at < at.first) s.emit();  // every source row of output row `at` is in
    spreadRow(row, s.width, s.xs, s.spread.data(), int(s.coveredX.size()));
    addScaled(s.spread, at.inFirst, s.current);
    if (at.inNext > 0 && s.at + 1 < int(s.coveredY.size())) addScaled(s.spread, at.inNext, s.next);
}

void PictureShrinker::finish() {
    while (state_->at < int(state_->coveredY.size())) state_->emit();
}

}  // namespace eng

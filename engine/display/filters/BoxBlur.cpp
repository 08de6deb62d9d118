/*
 * Blurs pixels by sliding a running sum along each row and then each column, three times per line,
 * so moving on one sample costs at most one add and one subtract whatever the radius.
 */
#include "engine/display/filters/BoxBlur.h"

#include <cmath>
#include <vector>

namespace eng {
namespace {
// One pass over a line of n samples spaced by stride (clamped to zero outside).
void blurLine(std::uint8_t* data, int n, int stride, int r, std::vector<int>& tmp) {
    tmp.assign(n, 0);
    int sum = 0, width = 2 * r + 1;
    for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? data[i * stride] : 0;
    for (int i = 0; i < n; ++i) {
        // Sums go to tmp because the window still has to subtract the unblurred samples behind it.
        tmp[i] = sum;
        int out = i - r, in = i + r + 1;
        if (out >= 0) sum -= data[out * stride];
        if (in < n) sum += data[in * stride];
    }
    // Adding half the width rounds to nearest: with r = 1, a lone 255 gives (255 + 1) / 3 = 85 in
    // three samples.
    for (int i = 0; i < n; ++i) data[i * stride] = std::uint8_t((tmp[i] + width / 2) / width);
}

void blurAxis(Bitmap& b, int r, bool horizontal, unsigned channels) {
    if (r <= 0) return;
    std::vector<int> tmp;
    int lines = horizontal ? b.height() : b.width(), n = horizontal ? b.width() : b.height();
    int stride = horizontal ? 4 : b.width() * 4;
    for (int line = 0; line < lines; ++line) {
        std::uint8_t* start = b.pixels() + (horizontal ? std::size_t(line) * b.width() * 4 : std::size_t(line) * 4);
        for (int c = 0; c < 4; ++c)
            if (channels & (1u << c))
                for (int pass = 0; pass < 3; ++pass) blurLine(start + c, n, stride, r, tmp);
    }
}
}  // namespace

void boxBlur(Bitmap& bitmap, int radiusX, int radiusY, unsigned channels) {
    blurAxis(bitmap, radiusX, true, channels);
    blurAxis(bitmap, radiusY, false, channels);
}

int boxRadius(double units, double pixelScale) {
    if (units <= 0) return 0;
    // 3 units at scale 2 give radius 2, a reach of 6 pixels; tiny blurs still get radius 1.
    return std::max(1, int(std::lround(units * pixelScale / 3)));
}

}  // namespace eng

// The software renderer draws some pictures by shorter ways than SDL's
// general one (an opaque page without blending, a solid quad as a fill, an
// upright picture on whole pixels as a copy): the pixels must stay those of
// the general way.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "tests/engine/SoftwareRenderer.h"

using namespace eng;

namespace {

// Opaque everywhere, with detail a stretch has to blend.
Bitmap stripes() {
    Bitmap b(16, 16, 0xFF000000);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            b.setPixel(x, y,
                       0xFF000000 | std::uint32_t((x * 16) << 16) | std::uint32_t((y * 16) << 8) |
                           ((x + y) % 2 ? 0xC0u : 0x20u));
    return b;
}

Bitmap drawn(bool opaquePage, double alpha, double scale) {
    auto texture = Texture::fromBitmap(stripes());
    texture->page()->setOpaque(opaquePage);
    auto stage = make<Stage>(64, 48, 0x3060A0);
    auto image = make<Image>(texture);
    image->setPosition(3.5, 2.25);
    image->setScale(scale);
    image->setAlpha(alpha);
    stage->addChild(image);
    return stage->drawToBitmap();
}

int worstDifference(const Bitmap& a, const Bitmap& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16, 24})
                worst = std::max(worst,
                                 std::abs(int((a.pixel(x, y) >> shift) & 0xFF) - int((b.pixel(x, y) >> shift) & 0xFF)));
    return worst;
}

TEST(SoftwareDrawing, AnOpaquePageGivesThePixelsOfABlendedDraw) {
    SoftwareRenderer gpu;
    struct Case {
        double alpha, scale;
    };
    for (const Case c : {Case{1, 1}, Case{1, 2.6}, Case{1, 0.7}, Case{0.5, 2.6}, Case{0.5, 1}}) {
        Bitmap marked = drawn(true, c.alpha, c.scale), plain = drawn(false, c.alpha, c.scale);
        ASSERT_EQ(marked.width(), plain.width());
        EXPECT_LE(worstDifference(marked, plain), 1) << "alpha " << c.alpha << ", scale " << c.scale;
    }
}

TEST(SoftwareDrawing, AHalfSeenOpaquePageStillShowsWhatIsBehind) {
    SoftwareRenderer gpu;
    Bitmap half = drawn(true, 0.5, 2), whole = drawn(true, 1, 2);
    // Inside the picture: half its pixel, half the stage's 0x3060A0.
    const std::uint32_t h = half.pixel(10, 10), w = whole.pixel(10, 10);
    EXPECT_NEAR(int((h >> 16) & 0xFF), (int((w >> 16) & 0xFF) + 0x30) / 2, 2);
    EXPECT_NEAR(int((h >> 8) & 0xFF), (int((w >> 8) & 0xFF) + 0x60) / 2, 2);
    EXPECT_NEAR(int(h & 0xFF), (int(w & 0xFF) + 0xA0) / 2, 2);
}

Bitmap onWholePixels(const Ref<Texture>& texture, double scaleX) {
    auto stage = make<Stage>(56, 40, 0x3060A0);
    auto image = make<Image>(texture);
    image->setPosition(20, 12);
    image->setScaleX(scaleX);
    stage->addChild(image);
    return stage->drawToBitmap();
}

// Upright on whole pixels a picture is copied: each texel lands on its own
// pixel, none lost or doubled; mirrored, it is filled as before.
TEST(SoftwareDrawing, AnUprightPictureOnWholePixelsShowsEachTexelOnItsOwnPixel) {
    SoftwareRenderer gpu;
    const Bitmap art = stripes();
    auto texture = Texture::fromBitmap(art);
    struct Case {
        const char* what;
        double scaleX;
        int firstX, step;  // where texel column 0 lands, and the next one's step
    };
    for (const Case c : {Case{"upright", 1, 20, 1}, Case{"mirrored", -1, 19, -1}}) {
        const Bitmap shot = onWholePixels(texture, c.scaleX);
        int wrong = 0;
        for (int ty = 0; ty < 16; ++ty)
            for (int tx = 0; tx < 16; ++tx) wrong += shot.pixel(c.firstX + tx * c.step, 12 + ty) != art.pixel(tx, ty);
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

}  // namespace

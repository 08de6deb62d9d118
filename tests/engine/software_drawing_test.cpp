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

Bitmap drawnAt(const Ref<Texture>& texture, double x, double y, double scaleX = 1) {
    auto stage = make<Stage>(56, 40, 0x3060A0);
    auto image = make<Image>(texture);
    image->setPosition(x, y);
    image->setScaleX(scaleX);
    stage->addChild(image);
    return stage->drawToBitmap();
}

// Texels of the 16x16 stripes not where (x0, y0) + step * texel puts them.
int misplaced(const Bitmap& shot, int x0, int y0, int step) {
    const Bitmap art = stripes();
    int wrong = 0;
    for (int ty = 0; ty < 16; ++ty)
        for (int tx = 0; tx < 16; ++tx) wrong += shot.pixel(x0 + tx * step, y0 + ty) != art.pixel(tx, ty);
    return wrong;
}

// Upright, a picture is copied to whole pixels: each texel lands on its own
// pixel, none lost or doubled, off the grid at the nearest whole pixels;
// mirrored, it is filled as before.
TEST(SoftwareDrawing, AnUprightPictureShowsEachTexelOnItsOwnPixel) {
    SoftwareRenderer gpu;
    auto texture = Texture::fromBitmap(stripes());
    EXPECT_EQ(misplaced(drawnAt(texture, 20, 12), 20, 12, 1), 0) << "on whole pixels";
    EXPECT_EQ(misplaced(drawnAt(texture, 20.3, 12.6), 20, 13, 1), 0) << "off the grid";
    EXPECT_EQ(misplaced(drawnAt(texture, 20, 12, -1), 19, 12, -1), 0) << "mirrored";
}

// Moved to whole pixels a shrunk picture at its page's edge would reach past
// the page, and SDL refuses the whole draw call it is in: it stays where it
// is, and the picture drawn with it still shows.
TEST(SoftwareDrawing, APictureAtItsPagesEdgeStillShowsWithTheOnesDrawnWithIt) {
    SoftwareRenderer gpu;
    auto texture = Texture::fromBitmap(stripes());
    auto stage = make<Stage>(56, 40, 0x3060A0);
    auto whole = make<Image>(texture), shrunk = make<Image>(texture);
    whole->setPosition(4, 4);
    shrunk->setPosition(30.45, 20.45);
    shrunk->setScale(0.5);
    stage->addChild(whole);
    stage->addChild(shrunk);
    const Bitmap shot = stage->drawToBitmap();
    EXPECT_EQ(misplaced(shot, 4, 4, 1), 0);
    int shown = 0;
    for (int y = 20; y < 29; ++y)
        for (int x = 30; x < 39; ++x) shown += (shot.pixel(x, y) & 0xFFFFFF) != 0x3060A0;
    EXPECT_GE(shown, 60);
}

// A big picture is cut into pieces for SDL's software renderer; copied, its
// pieces are cut on whole pixels and meet without a seam.
TEST(SoftwareDrawing, ABigPictureShowsNoSeamBetweenItsPieces) {
    SoftwareRenderer gpu;
    auto stage = make<Stage>(420, 420, 0x3060A0);
    auto image = make<Image>(Texture::fromBitmap(Bitmap(1024, 1024, 0xFF20C040)));
    image->setPosition(5.6, 7.6);
    image->setScale(0.39);  // 399.4 pixels a side: on 6..404 and 8..406
    stage->addChild(image);
    const Bitmap shot = stage->drawToBitmap();
    int bare = 0;
    for (int y = 8; y < 407; ++y)
        for (int x = 6; x < 405; ++x) bare += shot.pixel(x, y) != 0xFF20C040;
    EXPECT_EQ(bare, 0);
}

}  // namespace

#include <gtest/gtest.h>

#include "engine/SoftwareRenderer.h"
#include "engine/display/Container.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/filters/BlurFilter.h"
#include "engine/display/filters/ColorMatrixFilter.h"
#include "engine/display/filters/GlowFilter.h"

using namespace eng;

namespace {
int channel(std::uint32_t argb, int shift) { return int((argb >> shift) & 0xFF); }

// Four 20 × 20 quads (red, green, blue, white) in a row inside a group at
// (10, 10) of a 120 × 60 scene, drawn into a target texture.
struct Filters : ::testing::Test {
    void SetUp() override {
        scene = make<Container>();
        group = make<Container>();
        group->setPosition(10, 10);
        const std::uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
        for (int i = 0; i < 4; ++i) {
            auto q = make<Quad>(20, 20, colours[i]);
            q->setX(i * 20);
            group->addChild(q);
            quads.push_back(q);
        }
        scene->addChild(group);
    }
    Bitmap draw() {
        RenderTexture target(120, 60);
        target.draw(*scene);
        Bitmap b = target.toBitmap();
        unpremultiply(b);  // the target holds premultiplied colour
        return b;
    }
    // Rebuilds in one frame drawn through a painter of its own.
    int frame() {
        Painter p(gpu.get());
        p.renderRoot(*scene, Matrix{});
        return p.stats().filterRebuilds;
    }
    SoftwareRenderer gpu{200, 200};
    Ref<Container> scene, group;
    std::vector<Ref<Quad>> quads;
};
}  // namespace

TEST_F(Filters, SaturationMinusOneGreysWithLumaWeights) {
    auto grey = make<ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    group->setFilter(grey);
    Bitmap b = draw();
    struct Case {
        int x;
        int expected;
    } cases[] = {{15, 76}, {35, 150}, {55, 29}, {75, 255}};  // 255 × 0.299, 0.587, 0.114, 1
    for (auto c : cases) {
        std::uint32_t px = b.pixel(c.x, 20);
        EXPECT_NEAR(channel(px, 16), c.expected, 1) << c.x;
        EXPECT_EQ(channel(px, 16), channel(px, 8)) << c.x;
        EXPECT_EQ(channel(px, 8), channel(px, 0)) << c.x;
        EXPECT_EQ(channel(px, 24), 255) << c.x;
    }
    EXPECT_EQ(channel(b.pixel(5, 5), 24), 0);  // nothing drawn outside the group

    group->setFilter(nullptr);  // removing it shows the colours again
    EXPECT_EQ(draw().pixel(15, 20), 0xFFFF0000u);
}

TEST_F(Filters, GreyKeepsTheObjectsAlphaAndTransform) {
    auto grey = make<ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    group->setFilter(grey);
    group->setAlpha(0.5);
    group->setX(30);
    Bitmap b = draw();
    EXPECT_EQ(channel(b.pixel(20, 20), 24), 0);  // moved right
    EXPECT_NEAR(channel(b.pixel(35, 20), 24), 128, 2);
    EXPECT_NEAR(channel(b.pixel(35, 20), 16), 76, 3);  // grey of red
}

TEST_F(Filters, ColorMatrixHelpersConcatenate) {
    ColorMatrixFilter f;
    f.adjustBrightness(0.2).tint(0xFF0000, 0);  // a zero tint changes nothing
    std::uint8_t px[4] = {100, 100, 100, 200};
    f.applyTo(px);
    EXPECT_EQ(px[0], 151);
    EXPECT_EQ(px[3], 200);
    f.reset();
    f.adjustSaturation(-1).adjustSaturation(-1);  // grey of grey is grey
    std::uint8_t red[4] = {255, 0, 0, 255};
    f.applyTo(red);
    EXPECT_NEAR(red[0], 76, 1);
}

TEST_F(Filters, GlowWidensTheDrawnAreaAndShowsBehindTheObject) {
    auto glow = make<GlowFilter>(0x00FFFF, 1, 9);
    quads[3]->setFilter(glow);
    Rect plain = quads[3]->getBounds(scene.get());
    Rect drawn = glow->drawnBounds(*quads[3], scene.get());
    EXPECT_DOUBLE_EQ(drawn.x, plain.x - 9);
    EXPECT_DOUBLE_EQ(drawn.right(), plain.right() + 9);
    EXPECT_DOUBLE_EQ(drawn.y, plain.y - 9);

    Bitmap b = draw();
    std::uint32_t outside = b.pixel(71 + 20, 20);  // 2 units right of the white quad
    EXPECT_GT(channel(outside, 24), 60);
    EXPECT_LT(channel(outside, 16), 40);  // cyan: no red
    EXPECT_GT(channel(outside, 8), 200);
    EXPECT_EQ(b.pixel(80, 20), 0xFFFFFFFFu);      // the object itself on top, unchanged
    EXPECT_EQ(channel(b.pixel(100, 20), 24), 0);  // beyond the margin
}

TEST_F(Filters, BlurSoftensEdgesWithoutDarkFringes) {
    auto blur = make<BlurFilter>(6, 6);
    quads[3]->setFilter(blur);
    Bitmap b = draw();
    std::uint32_t edge = b.pixel(91, 20);  // just outside the white quad
    EXPECT_GT(channel(edge, 24), 20);
    EXPECT_LT(channel(edge, 24), 200);
    EXPECT_GE(channel(edge, 16), 250);             // straight colour stays white
    EXPECT_LT(channel(b.pixel(71, 11), 24), 255);  // corners soften too
}

TEST_F(Filters, CacheIsRebuiltOnlyWhenTheSubtreeChanges) {
    auto grey = make<ColorMatrixFilter>();
    grey->adjustSaturation(-1);
    group->setFilter(grey);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(frame(), 0);
    group->setPosition(40, 30);  // the filtered object's own transform and alpha do not rebuild
    group->setAlpha(0.7);
    EXPECT_EQ(frame(), 0);

    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"child colour", [&] { quads[0]->setColor(0x123456); }},
        {"child moved", [&] { quads[1]->setY(3); }},
        {"child size", [&] { quads[2]->setSize(10, 10); }},
        {"child hidden", [&] { quads[2]->setVisible(false); }},
        {"child added", [&] { group->addChild(make<Quad>(5, 5)); }},
        {"child removed", [&] { group->removeChildAt(0); }},
        {"invalidate", [&] { grey->invalidate(); }},
        {"matrix changed", [&] { grey->adjustBrightness(0.1); }},
    };
    for (auto& c : changes) {
        c.apply();
        EXPECT_EQ(frame(), 1) << c.what;
        EXPECT_EQ(frame(), 0) << c.what;
    }
    grey->freeze();
    quads[1]->setColor(0xFF00FF);
    grey->invalidate();
    EXPECT_EQ(frame(), 0);
    EXPECT_EQ(grey->rebuildCount(), 1 + int(std::size(changes)));
}

// The snapshot shows what the glow and the mask inside it drew: their pictures
// go back to the shared page, and come again when the snapshot is rebuilt.
TEST_F(Filters, ASnapshotLetsThePicturesInsideItGoAndMakesThemAgainWhenRebuilt) {
    auto glow = make<GlowFilter>(0x00FFFF, 1, 9);
    quads[3]->setFilter(glow);
    quads[1]->setMask(make<Quad>(10, 10));
    auto snapshot = make<SnapshotFilter>();
    group->setFilter(snapshot);
    const int before = DynamicAtlas::shared().pictureCount();
    frame();
    EXPECT_EQ(glow->rebuildCount(), 1);
    EXPECT_EQ(DynamicAtlas::shared().pictureCount(), before + 1);  // the snapshot alone

    quads[0]->setColor(0x123456);
    Bitmap b = draw();
    EXPECT_EQ(snapshot->rebuildCount(), 2);
    EXPECT_EQ(glow->rebuildCount(), 2);
    EXPECT_GT(channel(b.pixel(68, 20), 8), 60);   // the cyan glow over the blue quad left of the white one
    EXPECT_GT(channel(b.pixel(35, 15), 8), 200);  // the green quad where its mask is
    EXPECT_EQ(channel(b.pixel(45, 15), 24), 0);   // and nothing beyond it
    EXPECT_EQ(DynamicAtlas::shared().pictureCount(), before + 1);
}

#include <gtest/gtest.h>

#include "engine/SoftwareRenderer.h"
#include "engine/display/Container.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Shape.h"
#include "engine/display/filters/CachedFilter.h"
#include "engine/display/filters/PixelMask.h"

using namespace eng;

namespace {
int alphaOf(std::uint32_t argb) { return int(argb >> 24); }

// A 60 × 60 red picture at (20, 20) of a 100 × 100 scene.
struct Masks : ::testing::Test {
    void SetUp() override {
        scene = make<Container>();
        portrait = make<Container>();
        portrait->setPosition(20, 20);
        portrait->addChild(make<Image>(Texture::fromBitmap(Bitmap(60, 60, 0xFFFF0000))));
        scene->addChild(portrait);
    }
    Bitmap draw() {
        RenderTexture target(100, 100);
        target.draw(*scene);
        Bitmap b = target.toBitmap();
        unpremultiply(b);
        return b;
    }
    SoftwareRenderer gpu{200, 200};
    Ref<Container> scene, portrait;
};
}  // namespace

TEST_F(Masks, ARoundMaskShowsThePictureOnlyInsideTheDisc) {
    auto disc = Shape::disc(25, 0xFFFFFF);
    disc->setPosition(30, 30);  // discs are drawn about their centre: the picture's centre
    portrait->setMask(disc);
    Bitmap b = draw();
    EXPECT_EQ(b.pixel(50, 50), 0xFFFF0000u);  // centre
    EXPECT_EQ(b.pixel(50, 27), 0xFFFF0000u);  // just inside the top of the disc
    EXPECT_EQ(alphaOf(b.pixel(22, 22)), 0);   // picture corner, outside the disc
    EXPECT_EQ(alphaOf(b.pixel(50, 22)), 0);   // above the disc
    int edge = alphaOf(b.pixel(75, 50));      // right rim, anti-aliased
    EXPECT_LT(edge, 255);

    portrait->setMask(nullptr);
    EXPECT_EQ(draw().pixel(22, 22), 0xFFFF0000u);
}

TEST_F(Masks, MaskAlphaMultipliesAndTheCacheFollowsChanges) {
    auto half = make<Quad>(30, 60, 0xFFFFFF);
    half->setAlpha(0.5);
    portrait->setMask(half);
    int before = pixelMaskRebuilds();
    Bitmap b = draw();
    EXPECT_NEAR(alphaOf(b.pixel(30, 50)), 128, 2);
    EXPECT_EQ(alphaOf(b.pixel(60, 50)), 0);
    draw();
    EXPECT_EQ(pixelMaskRebuilds(), before + 1);  // unchanged: drawn from the cache
    half->setX(30);                              // the mask moves
    b = draw();
    EXPECT_EQ(alphaOf(b.pixel(30, 50)), 0);
    EXPECT_NEAR(alphaOf(b.pixel(60, 50)), 128, 2);
    EXPECT_EQ(pixelMaskRebuilds(), before + 2);
}

TEST_F(Masks, FlattenKeepsTheLookUntilUnflatten) {
    auto dot = make<Quad>(10, 10, 0x00FF00);
    portrait->addChild(dot);
    portrait->flatten();
    EXPECT_TRUE(portrait->isFlattened());
    EXPECT_EQ(draw().pixel(25, 25), 0xFF00FF00u);
    dot->setColor(0x0000FF);  // not shown while flat
    // Live, the dot would now cover x 60 to 70 and turn pixel 65 blue.
    dot->setX(40);
    Bitmap flat = draw();
    EXPECT_EQ(flat.pixel(25, 25), 0xFF00FF00u);
    EXPECT_EQ(flat.pixel(65, 25), 0xFFFF0000u);
    portrait->setX(0);  // the container itself still moves
    EXPECT_EQ(draw().pixel(5, 25), 0xFF00FF00u);

    // Unflattening brings in the changes made while flat: the dot spans 40 to 50, in blue, with
    // the container at 0.
    portrait->unflatten();
    Bitmap live = draw();
    EXPECT_EQ(live.pixel(5, 25), 0xFFFF0000u);
    EXPECT_EQ(live.pixel(45, 25), 0xFF0000FFu);
}

namespace {
// A flattened box with a picture on the shared page, and beside it another
// picture of that page, in a 100 × 50 scene.
struct Flat : ::testing::Test {
    void SetUp() override {
        scene = make<Container>();
        box = make<Container>();
        box->setPosition(5, 5);
        scene->addChild(box);
        inside = make<Image>(DynamicAtlas::shared().add(Bitmap(30, 30, 0xFFFF0000)));
        box->addChild(inside);
        auto right = make<Image>(DynamicAtlas::shared().add(Bitmap(30, 30, 0xFF0000FF)));
        right->setX(60);
        scene->addChild(right);
    }
    Bitmap draw(RenderStats* stats = nullptr) {
        RenderTexture target(100, 50);
        target.draw(*scene);
        if (stats) *stats = target.lastStats();
        Bitmap b = target.toBitmap();
        unpremultiply(b);
        return b;
    }
    SoftwareRenderer gpu{200, 200};
    Ref<Container> scene, box;
    Ref<Image> inside;
};
}  // namespace

TEST_F(Flat, AFlattenedBoxBatchesWithThePicturesOfItsPages) {
    auto band = make<Quad>(2100, 2, 0xFFFFFF);  // wider than any page: no snapshot of it could share one
    band->setPosition(-1000, 40);
    box->addChild(band);
    box->flatten();
    RenderStats stats;
    Bitmap b = draw(&stats);
    EXPECT_EQ(stats.drawCalls, 1);  // no picture of its own between the two
    EXPECT_EQ(b.pixel(20, 20), 0xFFFF0000u);
    EXPECT_EQ(b.pixel(75, 20), 0xFF0000FFu);
    box->setPosition(10, 10);  // moved as a whole, the look kept
    EXPECT_EQ(draw().pixel(38, 38), 0xFFFF0000u);
}

TEST_F(Flat, WhatItShowsStaysWhenTheChildGoes) {
    box->flatten();
    draw();
    box->removeChild(inside, true);
    inside.reset();
    // the spot on the shared page is still held: a new picture does not take it
    auto newcomer = make<Image>(DynamicAtlas::shared().add(Bitmap(30, 30, 0xFF00FF00)));
    newcomer->setPosition(0, 40);
    scene->addChild(newcomer);
    EXPECT_EQ(draw().pixel(20, 20), 0xFFFF0000u);
    box->unflatten();
    EXPECT_EQ(alphaOf(draw().pixel(20, 20)), 0);
}

TEST_F(Flat, ABoxThatClipsStaysClipped) {
    box->setClipRect(Rect{0, 0, 10, 30});
    box->flatten();
    Bitmap b = draw();
    EXPECT_EQ(b.pixel(10, 20), 0xFFFF0000u);
    EXPECT_EQ(alphaOf(b.pixel(25, 20)), 0);
    inside->setX(-20);  // not shown while flat
    EXPECT_EQ(draw().pixel(10, 20), 0xFFFF0000u);
}

TEST_F(Flat, AMaskedPortraitSitsOnTheSharedPage) {
    auto disc = Shape::disc(15, 0xFFFFFF);
    disc->setPosition(15, 15);
    inside->setMask(disc);
    RenderStats stats;
    Bitmap b = draw(&stats);
    EXPECT_EQ(b.pixel(20, 20), 0xFFFF0000u);
    EXPECT_EQ(alphaOf(b.pixel(6, 6)), 0);  // corner outside the disc
    EXPECT_EQ(stats.drawCalls, 1);         // with the picture beside it
}

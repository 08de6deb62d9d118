// Run-time pictures on shared pages: they batch together, give their spot back,
// never overlap, keep solid quads solid, and follow a renderer change. Clips
// cut geometry, so clipped pictures batch with their neighbours.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/display/Container.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "tests/engine/SoftwareRenderer.h"

using namespace eng;

namespace {

Bitmap filled(int w, int h, std::uint32_t argb) { return Bitmap(w, h, argb); }

struct Drawn {
    Bitmap pixels;
    RenderStats stats;
};

// Draws a tree into a target of its own and returns the pixels with the statistics of that same
// draw. The plain matrix leaves positions unchanged, so a child at x = 40 starts at pixel 40.
Drawn draw(DisplayObject& root, int w = 200, int h = 100) {
    RenderTexture target(w, h);
    Matrix at;
    target.draw(root, &at);
    return {target.toBitmap(), target.lastStats()};
}

Ref<Image> imageAt(const Ref<Texture>& t, double x, double y) {
    auto img = make<Image>(t);
    img->setPosition(x, y);
    return img;
}

// Strict comparisons: rectangles that merely share an edge do not overlap, so pictures packed side
// by side pass.
bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class SharedPages : public ::testing::Test {
protected:
    ~SharedPages() override { setContentScale(1); }
    SoftwareRenderer renderer;
    DynamicAtlas& atlas = DynamicAtlas::shared();
};

TEST_F(SharedPages, PicturesShareOnePageAndDrawInOneBatch) {
    auto red = atlas.add(filled(20, 10, 0xFFFF0000)), green = atlas.add(filled(30, 12, 0xFF00FF00)),
         blue = atlas.add(filled(8, 40, 0xFF0000FF));
    EXPECT_EQ(red->page(), green->page());
    EXPECT_EQ(red->page(), blue->page());
    EXPECT_EQ(atlas.pictureCount(), 3);

    auto root = make<Container>();
    root->addChild(imageAt(red, 0, 0));
    root->addChild(imageAt(green, 40, 0));
    root->addChild(imageAt(blue, 100, 0));
    // Three different pictures take one call because they lie on one page, as checked above.
    Drawn d = draw(*root);
    EXPECT_EQ(d.stats.drawCalls, 1);
    EXPECT_EQ(d.pixels.pixel(10, 5), 0xFFFF0000u);
    EXPECT_EQ(d.pixels.pixel(55, 6), 0xFF00FF00u);
    EXPECT_EQ(d.pixels.pixel(104, 30), 0xFF0000FFu);
    EXPECT_EQ(d.pixels.pixel(25, 5) >> 24, 0u);  // between: nothing bled in
}

TEST_F(SharedPages, ASolidQuadAfterASharedPictureFillsItsColour) {
    auto root = make<Container>();
    root->addChild(imageAt(atlas.add(filled(10, 10, 0xFFFF0000)), 0, 0));
    auto quad = make<Quad>(20, 10, 0x3366CC);
    quad->setPosition(50, 0);
    root->addChild(quad);
    Drawn d = draw(*root);
    // A plain quad has no picture but joins the batch of the page before it. The pixel below
    // proves that it does not pick up any of that page's colour.
    EXPECT_EQ(d.stats.drawCalls, 1);
    EXPECT_EQ(d.pixels.pixel(60, 5), 0xFF3366CCu);
}

TEST_F(SharedPages, AReleasedSpotIsTakenAgain) {
    Rect first;
    {
        // The texture dies at the end of this block and gives its spot back. Its region is copied
        // out first, for the comparison.
        auto t = atlas.add(filled(50, 20, 0xFFFFFFFF));
        first = t->region();
    }
    EXPECT_EQ(atlas.pictureCount(), 0);
    // 40 x 20 fits into the freed 50 x 20, so it must land in the same corner and not behind it.
    auto again = atlas.add(filled(40, 20, 0xFFFFFFFF));  // a shorter text in the same row
    EXPECT_EQ(again->region().x, first.x);
    EXPECT_EQ(again->region().y, first.y);

    again->dispose();  // disposing gives the spot back too, and leaves the page
    EXPECT_TRUE(again->isDisposed());
    EXPECT_EQ(atlas.pictureCount(), 0);
    auto other = atlas.add(filled(10, 10, 0xFFFFFFFF));
    // Had disposing one picture taken the page with it, this new one would be dead as well.
    EXPECT_FALSE(other->isDisposed());
}

TEST_F(SharedPages, CutsOfASharedPictureKeepItsSpot) {
    // A font keeps only its glyphs, cut from its page picture.
    Ref<Texture> glyph = atlas.add(filled(64, 32, 0xFFFF0000))->sub({8, 8, 16, 16});
    // The full picture was a temporary and is already gone. Only the cut holds the spot, and a new
    // picture of the same size would land on it if the cut did not count.
    auto later = atlas.add(filled(64, 32, 0xFF00FF00));
    EXPECT_FALSE(overlap(glyph->region(), later->region()));
    EXPECT_EQ(atlas.pictureCount(), 2);
    // The last cut goes and the spot with it.
    glyph.reset();
    EXPECT_EQ(atlas.pictureCount(), 1);
}

// A picture redrawn in its spot shows only the new pixels there and leaves
// its neighbours as they were; a picture too large for the spot, or a spot a
// cut still shows, is left alone.
TEST_F(SharedPages, APictureRedrawnInItsSpotShowsOnlyTheNewPixels) {
    struct Case {
        const char* what;
        int w, h;
        bool cut, redrawn;
    };
    const Case cases[] = {{"same size", 50, 20, false, true},
                          {"narrower and shorter", 30, 12, false, true},
                          {"wider than the spot", 51, 20, false, false},
                          {"taller than the row", 50, 21, false, false},
                          {"a cut still held", 40, 20, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto red = atlas.add(filled(50, 20, 0xFFFF0000));
        auto blue = atlas.add(filled(30, 20, 0xFF0000FF));  // its neighbour in the row
        ASSERT_EQ(red->page(), blue->page());
        const Rect was = red->region();
        Ref<Texture> cut = c.cut ? red->sub({0, 0, 10, 10}) : nullptr;
        const int pictures = atlas.pictureCount();
        EXPECT_EQ(atlas.redraw(*red, filled(c.w, c.h, 0xFF00FF00), 2), c.redrawn);
        EXPECT_EQ(atlas.pictureCount(), pictures);
        EXPECT_EQ(red->region().x, was.x);
        EXPECT_EQ(red->region().y, was.y);
        const int w = c.redrawn ? c.w : 50, h = c.redrawn ? c.h : 20;
        EXPECT_EQ(red->region().width, w);
        EXPECT_EQ(red->region().height, h);
        EXPECT_EQ(red->scale(), c.redrawn ? 2 : 1);

        auto root = make<Container>();
        root->addChild(imageAt(blue, 100, 0));
        auto whole = make<Texture>(red->page(), Rect{was.x, was.y, 50, 20});  // all the old picture covered
        root->addChild(imageAt(whole, 0, 0));
        Drawn d = draw(*root);
        const std::uint32_t inside = c.redrawn ? 0xFF00FF00u : 0xFFFF0000u;
        EXPECT_EQ(d.pixels.pixel(w / 2, h / 2), inside);
        EXPECT_EQ(d.pixels.pixel(w - 1, h - 1), inside);
        // past the new picture's border, where the old one lay
        if (w < 50) {
            EXPECT_EQ(d.pixels.pixel(w + 10, 5) >> 24, 0u) << "the old picture is gone beside";
        }
        if (h < 20) {
            EXPECT_EQ(d.pixels.pixel(5, h + 6) >> 24, 0u) << "and below";
        }
        EXPECT_EQ(d.pixels.pixel(115, 10), 0xFF0000FFu) << "the neighbour is untouched";
    }
}

TEST_F(SharedPages, ManyPicturesOfMixedSizesNeverOverlapAndFillFurtherPages) {
    Random& rnd = Random::game();
    rnd.seed(11);
    std::vector<Ref<Texture>> kept;
    for (int i = 0; i < 900; ++i) {
        auto t = atlas.add(filled(8 + int(rnd.next() * 300), 8 + int(rnd.next() * 120), 0xFFFFFFFF));
        if (rnd.next() < 0.3) continue;  // dropped at once: its spot is free again
        kept.push_back(t);
    }
    EXPECT_GT(atlas.pageCount(), 1);
    EXPECT_EQ(atlas.pictureCount(), int(kept.size()));
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Rect& a = kept[i]->region();
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= atlas.pageSide() && a.y + a.height <= atlas.pageSide());
        for (std::size_t j = i + 1; j < kept.size(); ++j) {
            if (kept[i]->page() == kept[j]->page()) {
                ASSERT_FALSE(overlap(a, kept[j]->region())) << i << " " << j;
            }
        }
    }
}

TEST_F(SharedPages, APictureLargerThanHalfAPageGetsItsOwn) {
    auto big = atlas.add(filled(atlas.pageSide() / 2 + 1, 10, 0xFFFFFFFF));
    auto small = atlas.add(filled(10, 10, 0xFFFFFFFF));
    EXPECT_NE(big->page(), small->page());
    EXPECT_EQ(big->page()->width(), atlas.pageSide() / 2 + 1);
    EXPECT_EQ(atlas.pictureCount(), 1);
}

// A small window's texts are small: its pages are too, and what counts as
// half a page with them. Pages made before a change keep their size.
TEST_F(SharedPages, PagesAreSizedToTheScreensPixelsPerUnit) {
    struct Case {
        double scale;
        int side;
    } cases[] = {{1, 2048},     {2.5, 2048}, {0.76, 2048}, {0.75, 1536},
                 {0.625, 1536}, {0.5, 1024}, {0.1, 1024},  {0, 1024}};
    for (const Case& c : cases) EXPECT_EQ(DynamicAtlas::pageSideFor(c.scale), c.side) << c.scale;

    setContentScale(0.5);
    auto text = atlas.add(filled(10, 10, 0xFFFFFFFF));
    EXPECT_EQ(text->page()->width(), 1024);
    auto big = atlas.add(filled(600, 600, 0xFFFFFFFF));  // over half of this page: placed below the text
    EXPECT_EQ(big->page(), text->page());
    auto tooBig = atlas.add(filled(1100, 10, 0xFFFFFFFF));
    EXPECT_NE(tooBig->page(), text->page());

    setContentScale(1);  // the window grew: new pages at the new size, the old one still takes what fits
    auto another = atlas.add(filled(600, 600, 0xFFFFFFFF));
    EXPECT_EQ(another->page()->width(), 2048);
    EXPECT_EQ(atlas.add(filled(10, 10, 0xFFFFFFFF))->page(), text->page());
    EXPECT_EQ(atlas.pageCount(), 2);
}

// A page that pictures spilled onto goes once it has stayed empty a while;
// the first stays, and a page given a picture meanwhile starts counting again.
TEST_F(SharedPages, AnEmptiedPageBesidesTheFirstGoesAfterAWhile) {
    std::vector<Ref<Texture>> first;
    for (int i = 0; i < 4; ++i) first.push_back(atlas.add(filled(1000, 1000, 0xFFFFFFFF)));
    ASSERT_EQ(atlas.pageCount(), 1);
    auto spilled = atlas.add(filled(1000, 1000, 0xFFFFFFFF));
    ASSERT_EQ(atlas.pageCount(), 2);
    spilled.reset();
    for (int i = 1; i < DynamicAtlas::kEmptyFrames; ++i) atlas.dropEmptyPages();
    spilled = atlas.add(filled(1000, 1000, 0xFFFFFFFF));  // back on the second page just in time
    EXPECT_NE(spilled->page(), first[0]->page());
    spilled.reset();
    for (int i = 1; i < DynamicAtlas::kEmptyFrames; ++i) atlas.dropEmptyPages();
    EXPECT_EQ(atlas.pageCount(), 2);
    atlas.dropEmptyPages();
    EXPECT_EQ(atlas.pageCount(), 1);

    first.clear();
    for (int i = 0; i <= DynamicAtlas::kEmptyFrames; ++i) atlas.dropEmptyPages();
    EXPECT_EQ(atlas.pageCount(), 1);
    EXPECT_EQ(atlas.add(filled(10, 10, 0xFFFFFFFF))->page()->width(), atlas.pageSide());
}

TEST_F(SharedPages, ALargePictureTakesRoomOnAPageInUseButNeverOpensOne) {
    auto text = atlas.add(filled(10, 10, 0xFFFFFFFF));
    const int big = atlas.pageSide() / 2 + 100;
    auto dialog = atlas.add(filled(big, big, 0xFFFFFFFF));  // fits below the text
    EXPECT_EQ(dialog->page(), text->page());
    auto another = atlas.add(filled(big, big, 0xFFFFFFFF));  // the page is full now
    EXPECT_NE(another->page(), text->page());
    EXPECT_EQ(another->page()->width(), big);
    EXPECT_EQ(atlas.pageCount(), 1);
    auto later = atlas.add(filled(10, 10, 0xFFFFFFFF));  // the rest of the shared page still takes text
    EXPECT_EQ(later->page(), text->page());
    dialog.reset();
    auto again = atlas.add(filled(big, big, 0xFFFFFFFF));  // its spot given back, the room serves again
    EXPECT_EQ(again->page(), text->page());
}

TEST_F(SharedPages, AFullPageTakesAShortPictureInATallerRowBeforeOpeningAnother) {
    std::vector<Ref<Texture>> rows;
    for (int h : {1000, 700, 330}) rows.push_back(atlas.add(filled(100, h, 0xFFFFFFFF)));  // rows too unlike to share
    ASSERT_EQ(atlas.pageCount(), 1);
    auto text = atlas.add(filled(40, 40, 0xFFFFFFFF));  // no room left below them
    EXPECT_EQ(text->page(), rows[0]->page());
    EXPECT_EQ(atlas.pageCount(), 1);
    for (const auto& r : rows) EXPECT_FALSE(overlap(text->region(), r->region()));
}

// Written without the fixture, because it has to end one renderer and start another while it holds
// a texture.
TEST(SharedPagesDevice, ARendererChangeDropsThePagesAndTheirPictures) {
    Ref<Texture> old;
    {
        SoftwareRenderer first;
        old = DynamicAtlas::shared().add(filled(10, 10, 0xFFFFFFFF));
        EXPECT_FALSE(old->isDisposed());
    }
    EXPECT_TRUE(old->isDisposed());  // freed while its renderer still existed
    SoftwareRenderer second;
    auto fresh = DynamicAtlas::shared().add(filled(10, 10, 0xFFFFFFFF));
    EXPECT_FALSE(fresh->isDisposed());
    EXPECT_NE(fresh->page(), old->page());
    // The count below must stay at 1: releasing the old texture must not free a spot on the new
    // page.
    old.reset();  // a late release finds no page to give back to
    EXPECT_EQ(DynamicAtlas::shared().pictureCount(), 1);
}

TEST_F(SharedPages, AClipCutsThePictureAndKeepsTheBatch) {
    auto red = atlas.add(filled(40, 40, 0xFFFF0000));
    auto root = make<Container>();
    root->addChild(imageAt(red, 0, 0));
    auto window = make<Container>();
    window->setClipRect(Rect{10, 10, 20, 20});
    window->addChild(imageAt(red, 0, 0));
    window->setPosition(60, 0);
    root->addChild(window);
    root->addChild(imageAt(red, 120, 0));
    Drawn d = draw(*root);
    EXPECT_EQ(d.stats.drawCalls, 1);
    EXPECT_EQ(d.pixels.pixel(75, 15), 0xFFFF0000u);  // inside the clip
    EXPECT_EQ(d.pixels.pixel(65, 5) >> 24, 0u);      // cut away
    EXPECT_EQ(d.pixels.pixel(95, 35) >> 24, 0u);
    EXPECT_EQ(d.pixels.pixel(130, 30), 0xFFFF0000u);  // after the clip: whole again
}

}  // namespace

// A presented frame redraws only where it differs from the last one, and
// what it shows is still what a whole redraw would show.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/app/FrameDamage.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderTexture.h"
#include "engine/display/Texture.h"

using namespace eng;

namespace {

// Each rectangle counts in full, so where two overlap the shared pixels count twice: the sum is
// never below the number of pixels redrawn. The cast widens before the multiplication.
long long area(const FrameDamage& d) {
    long long a = 0;
    for (const SDL_Rect& r : d.rects()) a += (long long)r.w * r.h;
    return a;
}

// The box must lie inside one single rectangle. Two rectangles that only cover it together give
// false, so this is stricter than asking whether each pixel gets redrawn.
bool covers(const FrameDamage& d, SDL_Rect box) {
    for (const SDL_Rect& r : d.rects()) {
        SDL_Rect in{};
        if (SDL_IntersectRect(&r, &box, &in) && in.w == box.w && in.h == box.h) return true;
    }
    return false;
}

// Frames recorded without a renderer, compared one after the other.
struct Damage : ::testing::Test {
    static constexpr int kW = 400, kH = 300;
    Damage() {
        // The painter has a null renderer, so recording is switched on and the target size given
        // by hand before a frame is taken.
        painter.setRecording(true);
        painter.setTargetSize(kW, kH);
        for (int i = 0; i < 4; ++i) {
            // Each quad gets its own colour, and at x = 0, 50, 100 and 150 with a width of 20 none
            // touches another. A test that wants an overlap has to move one first.
            quads.push_back(make<Quad>(20, 20, 0xFF0000 + std::uint32_t(i)));
            quads.back()->setX(50.0 * i);
            root->addChild(quads.back());
        }
    }
    // Records the tree, compares it with the kept frame, then keeps it. The order matters: kept
    // before take(), the new frame would be compared with itself. The result is a reference to the
    // one member, so the next call overwrites it.
    const FrameDamage& frame(bool whole = false) {
        painter.renderRoot(*root, Matrix());
        damage.take(painter, kW, kH, whole);
        painter.keepAsLast();
        return damage;
    }
    Painter painter{nullptr};
    FrameDamage damage;
    Ref<Container> root = make<Container>();
    std::vector<Ref<Quad>> quads;
};

}  // namespace

TEST_F(Damage, AFrameLikeTheLastChangesNothing) {
    EXPECT_TRUE(frame().whole());  // the first frame
    EXPECT_FALSE(frame().whole());
    EXPECT_TRUE(damage.rects().empty());
    // Nothing has changed here, yet `whole` overrules the comparison and gives one rectangle
    // instead of none.
    EXPECT_TRUE(frame(true).whole());  // a caller that knows better
    EXPECT_EQ(damage.rects().size(), 1u);
}

TEST_F(Damage, ChangesAreBoxedWhereTheyWereAndWhereTheyAre) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // For a move these are both the old and the new place: quad 1 going from x = 50 to 60 must
        // clear 50..70 and draw 60..80.
        std::vector<SDL_Rect> boxes;  // must be redrawn
    };
    const std::vector<Case> cases = {
        {"moved", [&] { quads[1]->setX(60); }, {{50, 0, 20, 20}, {60, 0, 20, 20}}},
        {"hidden", [&] { quads[2]->setVisible(false); }, {{100, 0, 20, 20}}},
        {"faded", [&] { quads[0]->setAlpha(0.5); }, {{0, 0, 20, 20}}},
        {"added", [&] { root->addChild(make<Quad>(10, 10, 0xFF)); }, {{0, 0, 10, 10}}},
        {"two apart",
         [&] { quads[0]->setY(200), quads[3]->setY(100); },
         {{0, 0, 20, 20}, {0, 200, 20, 20}, {150, 0, 20, 20}, {150, 100, 20, 20}}},
    };
    for (const Case& c : cases) {
        // Changes pile up from case to case, so a whole frame first makes the present state the
        // one to compare with. Without it a case would also be charged with what came before.
        frame(true);
        c.change();
        frame();
        EXPECT_FALSE(damage.whole()) << c.what;
        for (const SDL_Rect& b : c.boxes) EXPECT_TRUE(covers(damage, b)) << c.what << " at " << b.x << "," << b.y;
        // The largest case has four separate boxes, 4 x 22 x 22 = 1936 pixels, while the screen
        // has 400 x 300 = 120000. The limit leaves room for merged boxes but not for a redraw of
        // everything.
        EXPECT_LT(area(damage), 8000) << c.what << ": only about the boxes";  // a box is 22 x 22 with its margin
    }
}

TEST_F(Damage, OverlapsDrawnInAnotherOrderRedrawThemAndMostOfTheScreenRedrawsAll) {
    // Quad 1 now spans x 10..30 and quad 0 spans 0..20. Only because they overlap does their order
    // show, and their common box is the 30 x 20 asked for below.
    quads[1]->setX(10);  // over quad 0
    frame(true);
    root->swapChildren(quads[0], quads[1]);
    frame();
    EXPECT_FALSE(damage.whole()) << "reordered";
    EXPECT_TRUE(covers(damage, {0, 0, 30, 20})) << "both boxes of the reordered pair";
    EXPECT_LT(area(damage), 2000) << "and not the quads that kept their order";

    // 360 x 270 is 97200 of 120000 pixels, about 81 percent, which is enough for the damage to
    // give up on parts and report the whole screen.
    auto big = make<Quad>(kW * 0.9, kH * 0.9, 0xFF);
    root->addChild(big);
    EXPECT_TRUE(frame().whole()) << "most of the screen";
}

TEST_F(Damage, ScatteredChangesStayAFewRectangles) {
    std::vector<Ref<Quad>> dots;
    for (int i = 0; i < 40; ++i) {
        dots.push_back(make<Quad>(3, 3, 0xFFFFFF));
        // The last dot starts at x = 370.5, y = 274, so all forty stay on the 400 x 300 target
        // even after their step to the right.
        dots.back()->setX(9.5 * i), dots.back()->setY(40 + 6.0 * i);
        root->addChild(dots.back());
    }
    frame(true);
    for (auto& d : dots) d->setX(d->x() + 1);
    frame();
    EXPECT_FALSE(damage.whole());
    // Forty separate changes have to be merged to stay within the limit, and the loop below checks
    // that merging loses none of them.
    EXPECT_LE(int(damage.rects().size()), FrameDamage::kMaxRects);
    // x() is already the new place, so one less is the old left edge. A dot moved from 19 to 20
    // covered 19..22 and now covers 20..23, which is the box 19..23, 4 wide.
    for (auto& d : dots) EXPECT_TRUE(covers(damage, {int(d->x()) - 1, int(d->y()), 4, 3}));
}

// A thin diagonal of sparks is redrawn as boxes along it, not as the one
// square box around it.
TEST_F(Damage, ADiagonalTrailStaysAlongItsLength) {
    struct Case {
        // With a margin of one pixel a spark's box is 8 x 8: at step 6 neighbours overlap by 2
        // pixels, at step 8 they just touch. Both tempt a merge into one large box.
        double step;  // between sparks of 6 x 6, whose boxes overlap or touch
    };
    for (const Case c : {Case{6}, Case{8}}) {
        frame(true);
        std::vector<Ref<Quad>> trail;
        for (int i = 0; i < 24; ++i) {
            trail.push_back(make<Quad>(6, 6, 0xFFFFFF));
            trail.back()->setPosition(20 + c.step * i, 40 + c.step * i);
            root->addChild(trail.back());
        }
        frame();
        EXPECT_FALSE(damage.whole());
        for (auto& q : trail) EXPECT_TRUE(covers(damage, {int(q->x()), int(q->y()), 6, 6})) << c.step;
        // The side of the square around the whole trail, margins included: 6 * 23 + 8 = 146, or 8
        // * 23 + 8 = 192. The area must stay below half that square, 10658 or 18432.
        const double span = c.step * 23 + 8;
        EXPECT_LT(area(damage), span * span / 2) << "step " << c.step << ": about the sparks only";
        // The trail goes away again, and the whole frame that opens the next case takes its
        // removal into the baseline.
        for (auto& q : trail) q->removeFromParent();
    }
}

// Inside a rectangle that an opaque quad drawn later covers whole (but for
// the rim a filter may blur), what lies under it is not sent out again.
TEST_F(Damage, WhatAnOpaqueQuadHidesInARectangleIsNotDrawnThere) {
    // With the four fixture quads hidden, the triangle counts below come only from the three quads
    // added here, two triangles each.
    for (auto& q : quads) q->setVisible(false);
    // across the cover's left edge: only partly hidden, so it is drawn
    auto under = make<Quad>(20, 20, 0x00FF00);
    // It spans x 95..115 and the cover starts at x = 100, so a rectangle from x = 112 still meets
    // it, but only where the cover lies on top.
    under->setPosition(95, 110);
    auto cover = make<Quad>(200, 150, 0x0000FF);
    cover->setPosition(100, 100);
    auto over = make<Quad>(10, 10, 0xFFFF00);
    over->setPosition(150, 150);
    for (auto& o : {under, cover, over}) root->addChild(o);
    struct Case {
        const char* what;
        std::function<void()> look;
        SDL_Rect within;
        int triangles;
    };
    // In the first case the cover hides `under`, which leaves 2 triangles. From 125 to 155 `under`
    // is out of reach, and cover and `over` make 4. Where the cover is cut off, has no spare rim,
    // is see-through or is turned, `under` must be sent as well: 4 again.
    const Case cases[] = {
        {"inside the cover", [] {}, {112, 112, 10, 10}, 2},
        {"inside, what lies over it stays", [] {}, {125, 125, 30, 30}, 4},
        {"past its edge", [] {}, {90, 90, 30, 30}, 4},
        {"in its rim", [] {}, {100, 112, 10, 10}, 4},
        {"see-through", [&] { cover->setAlpha(0.5); }, {112, 112, 10, 10}, 4},
        {"turned", [&] { cover->setRotation(0.01); }, {112, 112, 10, 10}, 4},
    };
    for (const Case& c : cases) {
        // Undoes the look of the case before, so each case starts from an opaque, upright cover.
        cover->setAlpha(1), cover->setRotation(0);
        c.look();
        painter.renderRoot(*root, Matrix());
        painter.submit(&c.within);
        EXPECT_EQ(painter.submittedTriangles(), c.triangles) << c.what;
        painter.submit();
        // The count runs on over both submits of a recorded frame. The second has no rectangle and
        // sends all three quads, `under` included, hence 6 more.
        EXPECT_EQ(painter.submittedTriangles(), c.triangles + 6) << c.what << ": a whole submit draws all";
    }
}

namespace {

// The headless app keeps its back buffer (a surface), as a window does.
struct PartialPresent : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(app.init());
        for (int i = 0; i < 3; ++i) {
            quads.push_back(make<Quad>(60, 40, 0x204080u * std::uint32_t(i + 1)));
            quads.back()->setX(100.0 * i), quads.back()->setY(50);
            app.stage().addChild(quads.back());
        }
        // The picture shows a canvas that can be drawn on later, so its pixels can change while
        // the image itself keeps its place and size.
        canvas = make<RenderTexture>(32, 32);
        picture = make<Image>(canvas->texture());
        picture->setX(400), picture->setY(400);
        app.stage().addChild(picture);
    }
    static Options headless() {
        Options o;
        o.headless = true;
        return o;
    }
    // The presented pixels against the stage drawn whole.
    int differingPixels() {
        // Reads back what was presented first and only then draws the stage afresh into a bitmap.
        // The mask leaves alpha out of the comparison, so only visible colour counts.
        const int w = int(app.stage().stageWidth()), h = int(app.stage().stageHeight());
        std::vector<std::uint32_t> shown(std::size_t(w) * h);
        SDL_Rect all{0, 0, w, h};
        SDL_RenderReadPixels(app.renderer(), &all, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4);
        Bitmap whole = app.stage().drawToBitmap();
        int differ = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) differ += ((shown[std::size_t(y) * w + x] ^ whole.pixel(x, y)) & 0xFFFFFF) != 0;
        return differ;
    }
    App app{AppConfig{808, 1152}, headless()};
    std::vector<Ref<Quad>> quads;
    Ref<RenderTexture> canvas;
    Ref<Image> picture;
};

}  // namespace

TEST_F(PartialPresent, EveryPresentedFrameShowsWhatAWholeRedrawShows) {
    ASSERT_TRUE(app.presentIfChanged());
    // The first frame is redrawn whole. If even that differed from the bitmap, the comparisons
    // below would say nothing about partial redraws.
    ASSERT_EQ(differingPixels(), 0);
    // These live outside the table because several cases share them: the dot is added, taken away
    // and later put back on top of the opaque quad.
    auto dot = make<Quad>(8, 8, 0xFFFF00);
    auto top = make<Quad>(200, 200, 0x3080C0), under = make<Quad>(10, 10, 0xFF00FF);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases build on each other and their order matters. Quad 0 at x = 80 reaches to 140 and
    // so overlaps quad 1 at 100, which is what makes the swap after it visible.
    const Case cases[] = {
        {"moved", [&] { quads[0]->setX(30); }},
        {"moved over another", [&] { quads[0]->setX(80); }},
        {"drawn in the other order", [&] { app.stage().swapChildren(quads[0], quads[1]); }},
        {"faded", [&] { quads[1]->setAlpha(0.4); }},
        {"hidden", [&] { quads[2]->setVisible(false); }},
        {"added on top", [&] { app.stage().addChild(dot); }},
        {"taken away", [&] { dot->removeFromParent(); }},
        {"an opaque quad laid over one",
         [&] {
             // `under` at (60, 360) lies wholly inside `top`, which spans 20..220 by 300..500, and
             // goes in at index 0 to be drawn first. Recolouring it later changes the frame but no
             // visible pixel.
             under->setPosition(60, 360);
             top->setPosition(20, 300);
             app.stage().addChildAt(under, 0);
             app.stage().addChild(top);
         }},
        {"changed under the opaque quad", [&] { under->setColor(0x00FFFF); }},
        {"a dot moved on an opaque quad", [&] { dot->setPosition(80, 380), app.stage().addChild(dot); }},
        {"a picture's pixels drawn",
         [&] {
             auto red = make<Quad>(16, 16, 0xFF0000);
             canvas->draw(*red);
         }},
    };
    for (const Case& c : cases) {
        c.change();
        ASSERT_TRUE(app.presentIfChanged()) << c.what;
        // Without this check a redraw of everything would pass the pixel comparison in each case
        // and prove nothing about the parts.
        EXPECT_FALSE(app.lastDamage().whole()) << c.what << ": redrawn only in part";
        EXPECT_EQ(differingPixels(), 0) << c.what;
    }
}

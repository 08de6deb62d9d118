/*
 * Checks the display tree from its geometry up to its pixels: transforms and bounds, hit testing,
 * child handling and disposal, events, then batching and drawing. The tree tests need only a Stage
 * or a few containers and quads. The drawing tests create a SoftwareRenderer first and keep it
 * alive throughout, even where it is not named again, then either run a Painter and read its draw
 * call and quad counts, or call drawToBitmap and read pixels. Quad and stage colours are given as
 * 0xRRGGBB, while pixels read back as 0xAARRGGBB. The content scale is global, so the test that
 * changes it sets it back to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/RenderDevice.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "tests/engine/SoftwareRenderer.h"

using namespace eng;

namespace {
// A tolerance is needed because the sine and cosine of a quarter turn are not exact in doubles:
// cos(pi / 2) comes out near 6e-17, not 0.
void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}
void expectRect(Rect a, Rect b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.width, b.width, 1e-9);
    EXPECT_NEAR(a.height, b.height, 1e-9);
}
}  // namespace

TEST(Display, TransformIsTranslateRotateScaleMinusPivot) {
    auto q = make<Quad>(10, 20);
    q->setPosition(100, 50);
    q->setPivot(5, 10);
    q->setScaleX(2);
    q->setScaleY(-1);  // mirrored
    q->setRotation(std::numbers::pi / 2);
    // the pivot lands on the position
    expectNear(q->localToGlobal({5, 10}), {100, 50});
    // (x - pivot) scaled to (2*5, -1*0) = (10, 0), turned a quarter: (0, 10)
    expectNear(q->localToGlobal({10, 10}), {100, 60});
    // The same steps undone in reverse: (100, 60) less the position is (0, 10), turned back a
    // quarter (10, 0), divided by the scales (5, 0), and with the pivot added (10, 10).
    expectNear(q->globalToLocal({100, 60}), {10, 10});
}

TEST(Display, RotationIsNormalised) {
    Quad q(1, 1);
    q.setRotation(215 * std::numbers::pi / 180);
    // 215 degrees is past the half turn, so a full turn is taken off: 215 - 360 = -145.
    EXPECT_NEAR(q.rotation() * 180 / std::numbers::pi, -145, 1e-9);
    q.setRotation(-3 * std::numbers::pi);
    // Three half turns backwards end at a half turn, which is the same angle as pi or -pi. The
    // absolute value accepts either.
    EXPECT_NEAR(std::abs(q.rotation()), std::numbers::pi, 1e-9);
}

TEST(Display, BoundsIgnoreInvisibleDescendantsAndRespectClip) {
    auto stage = make<Stage>(808, 1152);
    auto box = make<Container>();
    box->setPosition(10, 20);
    stage->addChild(box);
    auto a = make<Quad>(50, 40);
    auto wide = make<Quad>(500, 5);
    // Ten times as wide as its sibling, so it would stretch the box's bounds to 500 if hidden
    // children counted.
    wide->setVisible(false);
    box->addChild(a);
    box->addChild(wide);
    expectRect(box->getBounds(stage.get()), {10, 20, 50, 40});
    // Measured in its own space the box's position drops out. The result depends on whose
    // coordinates are asked for.
    expectRect(box->getBounds(box.get()), {0, 0, 50, 40});
    // own visibility does not change own bounds; alpha does not matter
    a->setVisible(false);
    expectRect(a->getBounds(box.get()), {0, 0, 50, 40});
    a->setVisible(true);
    a->setAlpha(1e-8);
    expectRect(box->getBounds(nullptr), {10, 20, 50, 40});
    // The clip is in the box's own coordinates and can only cut: 50x40 of content within 20x100
    // leaves 20x40, and the clip's extra height adds nothing.
    box->setClipRect(Rect{0, 0, 20, 100});
    expectRect(box->getBounds(stage.get()), {10, 20, 20, 40});
    // an empty container is a zero box at its origin
    auto empty = make<Container>();
    // Placed away from the origin so that a zero box at (7, 9) can be told from a result that was
    // merely left at zero.
    empty->setPosition(7, 9);
    stage->addChild(empty);
    expectRect(empty->getBounds(stage.get()), {7, 9, 0, 0});
    // width sets the scale
    a->setWidth(100);
    // The quad is 50 wide unscaled, so a width of 100 means a scale of 100 / 50 = 2.
    EXPECT_NEAR(a->scaleX(), 2, 1e-9);
}

TEST(Display, HitTestingSkipsUntouchableAndInvisible) {
    struct Case {
        const char* name;
        bool topTouchable, topVisible, groupTouchable;
        const char* expected;
    };
    // The touch at (40, 40) lies in both quads: bottom covers 0 to 100 and top 25 to 75. In the
    // last case both quads are touchable themselves, yet the group above them rules them out and
    // the stage itself answers.
    const Case cases[] = {
        {"top wins", true, true, true, "top"},
        {"untouchable leaf falls through", false, true, true, "bottom"},
        {"invisible leaf falls through", true, false, true, "bottom"},
        {"untouchable container removes its subtree", true, true, false, "stage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = make<Stage>(808, 1152);
        stage->setName("stage");
        auto group = make<Container>();
        auto bottom = make<Quad>(100, 100);
        bottom->setName("bottom");
        auto top = make<Quad>(50, 50);
        top->setName("top");
        top->setPosition(25, 25);
        group->addChild(bottom);
        group->addChild(top);
        stage->addChild(group);
        top->setTouchable(c.topTouchable);
        top->setVisible(c.topVisible);
        group->setTouchable(c.groupTouchable);
        DisplayObject* hit = stage->hitTest({40, 40});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->name(), c.expected);
    }
}

TEST(Display, HitTestHonoursClipAndTransforms) {
    auto stage = make<Stage>(808, 1152);
    auto box = make<Container>();
    box->setPosition(100, 100);
    box->setScale(2);
    // The clip scales with the box: 10x10 at scale 2 covers 100 to 120 on the stage. The point
    // (130, 130) is (15, 15) inside the box, which is within the quad's 50 but past the clip.
    box->setClipRect(Rect{0, 0, 10, 10});
    auto q = make<Quad>(50, 50);
    box->addChild(q);
    stage->addChild(box);
    EXPECT_EQ(stage->hitTest({110, 110}), q.get());
    EXPECT_EQ(stage->hitTest({130, 130}), stage.get());  // outside the clip
    // Null comes back only for a point off the stage. An empty place on it gives the stage, as the
    // line before shows.
    EXPECT_EQ(stage->hitTest({-5, 5}), nullptr);         // outside the stage
}

TEST(Display, ChildOperations) {
    auto a = make<Container>(), b = make<Container>();
    auto x = make<Quad>(1, 1), y = make<Quad>(1, 1), z = make<Quad>(1, 1);
    a->addChild(x);
    a->addChild(y);
    a->addChild(z);
    // Adding a child that is already there reorders it and does not list it twice: x, y, z becomes
    // y, z, x.
    a->addChild(x);  // moves to the top
    EXPECT_EQ(a->getChildIndex(x.get()), 2);
    EXPECT_EQ(a->getChildAt(0), y);
    b->addChild(y);  // re-parenting takes it away, never disposes
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_EQ(y->parent(), b.get());
    EXPECT_FALSE(y->isDisposed());
    // With y gone the children are z, x, and the swap makes them x, z.
    a->swapChildren(x, z);
    EXPECT_EQ(a->getChildAt(0), x);
    // An index past the end counts as the last place, so x goes behind z. Below, -1 also names the
    // last child.
    a->setChildIndex(x, 5);
    EXPECT_EQ(a->getChildAt(-1), x);
    z->setName("zed");
    EXPECT_EQ(a->getChildByName("zed"), z);
    EXPECT_TRUE(a->contains(z.get()));
    EXPECT_FALSE(a->contains(y.get()));
    // The range runs from the first child to the last, and true disposes what it removes. The
    // local references keep the objects alive, so x can still be asked about its state.
    a->removeChildren(0, -1, true);
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_TRUE(x->isDisposed());
    EXPECT_EQ(x->parent(), nullptr);
}

TEST(Display, DisposeSparesPersistentChildrenAndIsIdempotent) {
    auto host = make<Container>();
    auto layer = make<Container>();
    layer->setPersistent(true);
    auto plain = make<Quad>(1, 1);
    host->addChild(layer);
    host->addChild(plain);
    int calls = 0;
    // The subscription is still held when the event is dispatched at the end, so the count of 0
    // comes from dispose dropping the listeners and not from the subscription ending.
    auto sub = plain->on("x", [&] { ++calls; });
    host->dispose();
    // A second dispose must be harmless.
    host->dispose();
    EXPECT_TRUE(plain->isDisposed());
    EXPECT_FALSE(layer->isDisposed());
    // A persistent child survives its parent's disposal but is detached from it, so it can be
    // added elsewhere.
    EXPECT_EQ(layer->parent(), nullptr);
    plain->dispatchEventWith("x");
    EXPECT_EQ(calls, 0);
}

TEST(Display, TreeEventsReachTheSubtreeParentsFirst) {
    auto stage = make<Stage>(808, 1152);
    auto group = make<Container>();
    auto leaf = make<Quad>(1, 1);
    // The leaf joins the group before any listener is connected and before the group is on a
    // stage. Its addedToStage therefore comes only when the group is added.
    group->addChild(leaf);
    std::vector<std::string> log;
    auto s1 = group->on("addedToStage", [&] { log.push_back("group+"); });
    auto s2 = leaf->on("addedToStage", [&] { log.push_back("leaf+"); });
    auto s3 = leaf->on("removedFromStage", [&] { log.push_back("leaf-"); });
    // The listener sits on the stage while the target is the group: the event travels up from the
    // child that was added. It comes before the addedToStage events that go down the subtree.
    auto s4 =
        stage->on("added", [&](Event& e) { log.push_back(e.target() == group.get() ? "added(group)" : "added(?)"); });
    stage->addChild(group);
    group->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"added(group)", "group+", "leaf+", "leaf-"}));
}

TEST(Display, EnterFrameGoesToConnectedListenersInTreeOrder) {
    auto stage = make<Stage>(808, 1152);
    auto parent = make<Container>(), first = make<Container>(), second = make<Container>();
    auto hidden = make<Container>();
    hidden->setVisible(false);
    auto detached = make<Container>();
    stage->addChild(parent);
    parent->addChild(first);
    parent->addChild(hidden);
    stage->addChild(second);
    std::vector<std::string> log;
    std::vector<Subscription> subs;
    auto listen = [&](const Ref<DisplayObject>& o, std::string n) {
        // The name is copied into the listener because the parameter is gone once listen returns,
        // while the log outlives every listener and is taken by reference.
        subs.push_back(o->on<EnterFrameEvent>("enterFrame", [&log, n](EnterFrameEvent& e) {
            EXPECT_DOUBLE_EQ(e.passedTime, 1.0 / 60);
            log.push_back(n);
        }));
    };
    // Connected out of tree order on purpose of the check: the log must follow the tree, not the
    // order of subscribing. Being hidden does not stop the event, but being off the stage does.
    listen(stage, "stage");
    listen(second, "second");
    listen(first, "first");
    listen(parent, "parent");
    listen(hidden, "hidden");
    listen(detached, "detached");
    // first removes second before its turn: second is skipped
    subs.push_back(first->on("enterFrame", [&] { second->removeFromParent(); }));
    stage->broadcastEnterFrame(1.0 / 60);
    EXPECT_EQ(log, (std::vector<std::string>{"stage", "parent", "first", "hidden"}));
}

TEST(Display, BatchingCountsDrawCalls) {
    SoftwareRenderer gpu;
    Bitmap pageA(64, 64, 0xFFFFFFFF), pageB(64, 64, 0xFF00FF00);
    auto a = Texture::fromBitmap(pageA), b = Texture::fromBitmap(pageB);
    // Two regions of one page, used in turn below. Batches are kept together by page, so switching
    // between the textures costs no extra call.
    auto subA = a->sub({0, 0, 16, 16}), subA2 = a->sub({16, 0, 16, 16});
    auto stage = make<Stage>(808, 1152);
    auto group = make<Container>();
    stage->addChild(group);
    for (int i = 0; i < 50; ++i) {
        auto img = make<Image>(i % 2 ? subA : subA2);
        img->setPosition(i * 3, i * 2);
        group->addChild(img);
    }
    Painter p(gpu.get());
    p.renderRoot(*stage, {});
    EXPECT_EQ(p.stats().drawCalls, 1);  // 50 images of one page
    EXPECT_EQ(p.stats().quads, 50);

    group->addChild(make<Image>(b));     // another page
    group->addChild(make<Image>(subA));  // back to the first
    // The counts start afresh with each renderRoot. Drawing keeps the list's order, so pages A, B,
    // A take three calls even though the first and last share a page.
    p.renderRoot(*stage, {});
    EXPECT_EQ(p.stats().drawCalls, 3);

    auto added = make<Image>(subA);
    added->setBlendMode(BlendMode::Add);  // a blend change breaks the batch
    group->addChild(added);
    group->getChildAt(0)->setVisible(false);  // invisible objects cost nothing
    p.renderRoot(*stage, {});
    EXPECT_EQ(p.stats().drawCalls, 4);
    // 50 images and the 3 added since make 53, less the hidden one. The calls are page A, page B,
    // page A, and page A again with the other blend mode.
    EXPECT_EQ(p.stats().quads, 52);
}

TEST(Display, DrawToBitmapShowsTheDisplayListNow) {
    SoftwareRenderer gpu;
    // The fractional width is rounded up to whole pixels, so the bitmap is 101 wide.
    auto stage = make<Stage>(100.5, 50, 0x000080);
    auto q = make<Quad>(20, 10, 0xFF0000);
    q->setPosition(10, 10);
    stage->addChild(q);
    auto clipped = make<Container>();
    clipped->setClipRect(Rect{0, 0, 5, 5});
    auto big = make<Quad>(40, 40, 0x00FF00);
    // With the container at (50, 0), its 5x5 clip shows only 50 to 55 across and 0 to 5 down of
    // this 40x40 quad.
    clipped->addChild(big);
    clipped->setPosition(50, 0);
    stage->addChild(clipped);
    auto disc = Shape::disc(10, 0xFFFFFF);
    disc->setPosition(80, 30);
    stage->addChild(disc);

    Bitmap b = stage->drawToBitmap();
    ASSERT_EQ(b.width(), 101);
    ASSERT_EQ(b.height(), 50);
    EXPECT_EQ(b.pixel(15, 15), 0xFFFF0000u);
    EXPECT_EQ(b.pixel(2, 2), 0xFF000080u);
    EXPECT_EQ(b.pixel(52, 2), 0xFF00FF00u);
    EXPECT_EQ(b.pixel(58, 8), 0xFF000080u);   // outside the clip
    EXPECT_EQ(b.pixel(80, 30), 0xFFFFFFFFu);  // disc centre
    // The disc is centred on its position, so (71, 21) is 9 away from the centre both ways, about
    // 12.7 in all, which is beyond the radius of 10.
    EXPECT_EQ(b.pixel(71, 21), 0xFF000080u);  // outside the disc, inside its box
    auto png = b.encodePng();
    auto back = Bitmap::decode(png);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->pixel(15, 15), 0xFFFF0000u);
    // Bytes that are no picture give an empty result.
    EXPECT_FALSE(Bitmap::decode(std::vector<unsigned char>{1, 2, 3}).has_value());
}

// A shape takes the screen's pixels per unit unless told otherwise, and is
// drawn again when that changes, as text is.
TEST(Display, AShapeIsRasterisedAtTheScreensPixelsPerUnit) {
    SoftwareRenderer gpu;
    auto stage = make<Stage>(100, 100, 0x000000);
    auto screen = Shape::disc(20, 0xFFFFFF);
    // The last argument fixes this disc at 2 pixels per unit: 40 across gives 80 pixels at either
    // content scale, while the other disc gets 20 and then 60.
    auto fixed = Shape::disc(20, 0xFFFFFF, 1, 2);
    stage->addChild(screen);
    stage->addChild(fixed);
    for (double scale : {0.5, 1.5}) {
        setContentScale(scale);
        // The shapes are drawn again here for the new scale, so their textures are read only after
        // this call.
        stage->drawToBitmap();
        ASSERT_TRUE(screen->texture() && fixed->texture());
        EXPECT_DOUBLE_EQ(screen->texture()->nativeWidth(), 40 * scale);
        EXPECT_DOUBLE_EQ(screen->texture()->width(), 40);  // the same size on the stage
        EXPECT_DOUBLE_EQ(fixed->texture()->nativeWidth(), 80);
    }
    setContentScale(1);
}

TEST(Display, DisposedTextureDrawsNothingButKeepsItsSize) {
    SoftwareRenderer gpu;
    Bitmap px(32, 16, 0xFFFFFFFF);
    // At 2 pixels per unit the 32x16 bitmap measures 16x8 on the stage.
    auto t = Texture::fromBitmap(px, 2);
    auto img = make<Image>(t);
    EXPECT_DOUBLE_EQ(img->width(), 16);
    EXPECT_DOUBLE_EQ(img->height(), 8);
    t->dispose();
    Stage stage(808, 1152);
    Painter p(gpu.get());
    auto s = make<Stage>(808, 1152);
    s->addChild(img);
    p.renderRoot(*s, {});
    EXPECT_EQ(p.stats().quads, 0);
    EXPECT_DOUBLE_EQ(img->width(), 16);
}

TEST(Display, TrimmedTextureDrawsAtItsOffset) {
    SoftwareRenderer gpu;
    Bitmap px(8, 8, 0xFFFF0000);
    auto page = Texture::fromBitmap(px);
    // 8x8 region trimmed out of a 20x20 frame, at (5, 6) inside it
    auto trimmed = page->sub({0, 0, 8, 8}, Rect{-5, -6, 20, 20});
    auto stage = make<Stage>(40, 40, 0x000000);
    auto img = make<Image>(trimmed);
    // Layout sees the full frame of 20, not the 8 pixels that are left of it.
    EXPECT_DOUBLE_EQ(img->width(), 20);
    stage->addChild(img);
    Bitmap b = stage->drawToBitmap();
    // The region covers 5 to 13 across and 6 to 14 down. The four pixels lie just left of it, near
    // its first corner, on its last pixel and just past its far corner.
    EXPECT_EQ(b.pixel(4, 7), 0xFF000000u);
    EXPECT_EQ(b.pixel(6, 7), 0xFFFF0000u);
    EXPECT_EQ(b.pixel(12, 13), 0xFFFF0000u);
    EXPECT_EQ(b.pixel(14, 14), 0xFF000000u);
}

// The software renderer's triangle filler reads outside a large texture when
// a big quad is drawn from it in one piece; the painter cuts such quads up.
TEST(Display, BigQuadOfALargePageDrawsOnTheSoftwareRenderer) {
    SoftwareRenderer gpu(1080, 1920);
    Bitmap page(2048, 2048, 0xFF3366CC);
    auto texture = Texture::fromBitmap(page);
    auto stage = make<Stage>(1080, 1920, 0x000000);
    auto img = make<Image>(texture);
    img->setScale(0.5);  // 1024 x 1024 on screen: far past the filler's limit
    img->setPosition(20, 30);
    stage->addChild(img);
    Painter p(gpu.get());
    p.renderRoot(*stage, {});
    EXPECT_EQ(p.stats().drawCalls, 1);  // the pieces stay one batch
    Bitmap shot = stage->drawToBitmap();
    // The image covers 20 to 1044 across and 30 to 1054 down, so the first pixel is inside it and
    // the second is bare stage.
    EXPECT_EQ(shot.pixel(500, 500), 0xFF3366CCu);
    EXPECT_EQ(shot.pixel(1060, 1900), 0xFF000000u);
}

// Cut into pieces for the software renderer, a picture reaching past the
// target's edges still lights its last column and row (SDL's software
// renderer loses them from a clipped piece that reaches past an edge).
TEST(Display, ABigQuadPastTheTargetsEdgesFillsItToTheLastPixel) {
    SoftwareRenderer gpu(300, 200);
    auto texture = Texture::fromBitmap(Bitmap(2048, 2048, 0xFF3366CC));
    texture->page()->setOpaque(true);  // a JPEG's page: copied, not blended
    auto stage = make<Stage>(300, 200, 0x000000);
    auto view = make<Container>();  // clipped to the screen, as a scrolling view is
    view->setClipRect(Rect{0, 0, 300, 200});
    stage->addChild(view);
    auto img = make<Image>(texture);
    view->addChild(img);
    // Past every edge, at fractional places and scales as a scrolled map is.
    for (auto [scale, x, y] : {std::tuple{0.25, -100.0, -150.0}, {0.2637, -100.37, -150.61}, {0.3913, -0.4, -311.3}}) {
        // Each scale and place still covers the whole 300x200 target: at 0.25 the picture is 512
        // across, so from x = -100 it reaches 412, and from y = -150 it reaches 362.
        img->setScale(scale);
        img->setPosition(x, y);
        const Bitmap shot = stage->drawToBitmap();
        // The four corners, then a point midway along the last row and one along the last column,
        // so that a lost edge shows up away from the corners too.
        for (auto [px, py] : {std::pair{0, 0}, {299, 0}, {0, 199}, {299, 199}, {150, 199}, {299, 100}})
            EXPECT_EQ(shot.pixel(px, py), 0xFF3366CCu) << scale << " at " << px << "," << py;
    }
}

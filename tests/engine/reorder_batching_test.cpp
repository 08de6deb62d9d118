// Quads of one page join its earlier batch across other pages' quads they do
// not overlap: fewer draw calls, and the same picture as drawing every quad
// in order, also where translucent pictures of two pages cross.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/assets/TextureAtlas.h"
#include "engine/core/Random.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "tests/engine/SoftwareRenderer.h"

using namespace eng;

namespace {

// Draws nothing and ends the batching stretch: a stage with one after every
// object draws each quad in order, the picture to match.
class Barrier : public DisplayObject {
public:
    void render(Painter& painter) override { painter.flush(); }
};

// A picture that tells the painter where it shows: a page clear but for a
// square in its middle, drawn at twice its size.
class Spot : public DisplayObject {
public:
    explicit Spot(Ref<Texture> page, bool hinted) : page_(std::move(page)), hinted_(hinted) {}
    void render(Painter& painter) override {
        Corner c[4] = {{{0, 0}, {0, 0}}, {{32, 0}, {1, 0}}, {{0, 32}, {0, 1}}, {{32, 32}, {1, 1}}};
        const Rect middle{0.3, 0.3, 0.4, 0.4};
        painter.drawQuad(page_.get(), c, hinted_ ? &middle : nullptr);
    }

private:
    Ref<Texture> page_;
    bool hinted_;
};

Ref<Texture> spotPage() {
    Bitmap b(16, 16, 0x00FFFFFF);
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x) b.setPixel(x, y, 0xC0FF8000);
    return Texture::fromBitmap(b);
}

// A 16x16 page of one colour whose alpha falls off to the right, so that
// the order of two crossing quads shows in the blend.
Ref<Texture> page(std::uint32_t rgb) {
    Bitmap b(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) b.setPixel(x, y, (std::uint32_t(255 - x * 12) << 24) | rgb);
    return Texture::fromBitmap(b);
}

struct Scene {
    Ref<Texture> pages[3] = {page(0xFF2010), page(0x10E040), page(0x2040FF)};
    Ref<Stage> batched = make<Stage>(160, 120, 0x303030);
    Ref<Stage> inOrder = make<Stage>(160, 120, 0x303030);
    Ref<Container> clipped[2];

    Scene() {
        for (int i = 0; i < 2; ++i) {
            Ref<Stage> stage = i ? inOrder : batched;
            clipped[i] = make<Container>();
            clipped[i]->setPosition(90, 10);
            clipped[i]->setClipRect(Rect{0, 0, 50, 45});
            stage->addChild(clipped[i]);
        }
    }
    void addSpot(double x, double y, bool hinted) {
        for (int i = 0; i < 2; ++i) {
            auto spot = make<Spot>(spot_, hinted);
            spot->setPosition(x, y);
            (i ? inOrder : batched)->addChild(spot);
            if (i) inOrder->addChild(make<Barrier>());
        }
    }
    Ref<Texture> spot_ = spotPage();
    // One picture: page p at (x, y), optionally scaled, turned, faded, added.
    void add(int p, double x, double y, double scale = 1, double turn = 0, double alpha = 1, bool additive = false,
             bool inClip = false) {
        for (int i = 0; i < 2; ++i) {
            auto img = make<Image>(pages[p]);
            img->setPosition(x, y);
            img->setScale(scale);
            img->setRotation(turn);
            img->setAlpha(alpha);
            if (additive) img->setBlendMode(BlendMode::Add);
            Container& parent = inClip ? *clipped[i] : (i ? *inOrder : *batched);
            parent.addChild(img);
            if (i) parent.addChild(make<Barrier>());
        }
    }
};

RenderStats draw(Stage& stage) {
    Painter p(RenderDevice::renderer());
    p.renderRoot(stage, {});
    return p.stats();
}

void expectSamePicture(Scene& s, const std::string& what) {
    Bitmap a = s.batched->drawToBitmap(), b = s.inOrder->drawToBitmap();
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_EQ(differing, 0) << what;
}

TEST(ReorderedBatching, KeepsCrossingQuadsInOrder) {
    SoftwareRenderer gpu;
    struct Piece {
        int page;
        double x, y;
    };
    struct Case {
        std::string name;
        std::vector<Piece> pieces;
        int drawCalls;
    };
    const Case cases[] = {
        {"labels on buttons, apart", {{0, 0, 0}, {1, 4, 4}, {0, 40, 0}, {1, 44, 4}, {0, 80, 0}, {1, 84, 4}}, 2},
        {"a picture over the label before", {{0, 0, 0}, {1, 4, 4}, {0, 8, 8}}, 3},
        {"a third page in between", {{0, 0, 0}, {2, 40, 40}, {1, 4, 4}, {0, 80, 0}, {1, 84, 4}}, 3},
        {"touching edges", {{0, 0, 0}, {1, 16, 0}, {0, 32, 0}}, 3},
        {"two pixels apart", {{0, 0, 0}, {1, 18, 0}, {0, 36, 0}}, 2},
        {"crossing the label of another", {{0, 0, 0}, {1, 30, 4}, {0, 40, 0}}, 2},  // the two trade places
        {"a label over a bar apart from the labels before", {{1, 0, 0}, {0, 40, 0}, {1, 44, 4}}, 2},
        {"a label over a bar over the label before", {{1, 0, 0}, {0, 8, 0}, {1, 12, 4}}, 3},
        {"a label over a bar, a third page before it", {{1, 0, 0}, {2, 0, 40}, {0, 40, 0}, {1, 44, 4}}, 4},
    };
    for (const Case& c : cases) {
        Scene s;
        for (const Piece& p : c.pieces) s.add(p.page, p.x, p.y);
        EXPECT_EQ(draw(*s.batched).drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(draw(*s.inOrder).drawCalls, int(c.pieces.size())) << c.name;
        expectSamePicture(s, c.name);
    }
}

// A picture crossing only the clear part of another page's quad batches
// past it when that quad says where it shows.
TEST(ReorderedBatching, PassesTheClearPartOfAHintedQuad) {
    SoftwareRenderer gpu;
    for (bool hinted : {false, true}) {
        Scene s;
        s.add(0, 0, 0);
        s.addSpot(10, 10, hinted);
        s.add(0, 30, 0);  // over the spot's clear corner
        EXPECT_EQ(draw(*s.batched).drawCalls, hinted ? 2 : 3);
        expectSamePicture(s, hinted ? "hinted" : "plain");
    }
}

// A glow drawn over a picture of one page, clear of the latest batch (another
// page's), starts its batch before that one: a later picture of that page
// drawn over the glow joins it instead of opening a new one. A normal piece
// starts its batch at the end; the picture over it then trades places with it.
TEST(ReorderedBatching, StartsAnAdditiveBatchRightAfterWhatItCovers) {
    SoftwareRenderer gpu;
    for (bool additive : {true, false}) {
        Scene s;
        s.add(0, 0, 0);                          // under the glow
        s.add(2, 100, 0);                        // apart from everything
        s.add(1, 4, 4, 1, 0, 0.8, additive);     // the glow, over the first
        s.add(2, 12, 12);                        // over the glow
        s.add(1, 100, 80, 1, 0, 0.8, additive);  // another glow, apart
        EXPECT_EQ(draw(*s.batched).drawCalls, 3) << (additive ? "additive" : "normal");
        expectSamePicture(s, additive ? "additive" : "normal");
    }
}

// A turned picture whose box, not its quad, reaches another page's picture
// still joins its page's earlier batch; one whose quad reaches it does not.
TEST(ReorderedBatching, JudgesATurnedPictureByItsQuadNotItsBox) {
    SoftwareRenderer gpu;
    struct Case {
        double x, y;
        int calls;
    } cases[] = {{47, 18, 2}, {40, 30, 3}};  // in the empty corner of the turned quad's box; on the quad
    for (const Case& c : cases) {
        Scene s;
        s.add(0, 30, 16);               // the page's first batch, under the small picture
        s.add(1, c.x, c.y, 0.25);       // a small picture of another page
        s.add(0, 40, 20, 1, 0.785398);  // an eighth of a turn about its corner: a diamond
        EXPECT_EQ(draw(*s.batched).drawCalls, c.calls) << c.x << ", " << c.y;
        expectSamePicture(s, "at " + std::to_string(c.x) + ", " + std::to_string(c.y));
    }
}

// An opaque picture over the whole target hides what came before: none of
// it is drawn. Opaque is an opaque page, a picture its atlas vouches for on a
// page that has clear parts, or a solid quad; nothing less.
TEST(ReorderedBatching, LeavesOutWhatAnOpaqueCoverHides) {
    SoftwareRenderer gpu;
    // Left half opaque, right half clear.
    Bitmap halves(32, 16, 0x00000000);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) halves.setPixel(x, y, 0xFF405060);
    auto atlasPicture = [&](const char* attributes) -> Ref<DisplayObject> {
        const std::string xml = std::string(
                                    "<TextureAtlas><SubTexture name=\"left\" x=\"0\" y=\"0\" width=\"16\" "
                                    "height=\"16\" ") +
            attributes + "/></TextureAtlas>";
        auto atlas = TextureAtlas::parse(Texture::fromBitmap(halves), xml, 1);
        auto img = make<Image>(atlas->texture("left"));
        img->setScale(10);
        return img;
    };
    auto solid = [](double alpha) -> Ref<DisplayObject> {
        auto q = make<Quad>(160, 120, 0x405060);
        q->setAlpha(alpha);
        return q;
    };
    struct Case {
        std::string name;
        std::function<Ref<DisplayObject>()> cover;
        int drawCalls;
    };
    const Case cases[] = {
        {"an opaque page",
         [] {
             auto page = Texture::fromBitmap(Bitmap(16, 16, 0xFF405060));
             page->page()->setOpaque(true);
             auto img = make<Image>(page);
             img->setScale(10);
             return Ref<DisplayObject>(img);
         },
         2},
        {"a picture its atlas calls opaque", [&] { return atlasPicture("opaque=\"true\""); }, 2},
        {"a picture its atlas says nothing of", [&] { return atlasPicture(""); }, 5},
        {"a solid quad", [&] { return solid(1); }, 2},
        {"a nearly opaque solid quad", [&] { return solid(0.98); }, 5},
    };
    for (const Case& c : cases) {
        Scene s;
        s.add(0, 0, 0);
        s.add(1, 4, 4);
        s.add(2, 50, 50);
        for (Stage* stage : {s.batched.get(), s.inOrder.get()}) stage->addChild(c.cover());
        s.add(1, 20, 20);
        Painter p(RenderDevice::renderer());
        p.setTargetSize(160, 120);
        p.renderRoot(*s.batched, {});
        EXPECT_EQ(p.stats().drawCalls, c.drawCalls) << c.name;
        expectSamePicture(s, c.name);
    }
}

// An opaque picture over part of the target (a shop's backdrop over the
// game beside it) leaves out what lies wholly under it: no call for pages
// seen only there. What reaches past its edge, what lies on it, anything
// under a see-through one and what its clip leaves uncovered still go out.
TEST(ReorderedBatching, LeavesOutWhatAnOpaquePictureHidesWhole) {
    SoftwareRenderer gpu;
    struct Case {
        std::string name;
        double coverX, coverAlpha;
        double clipRight;  // the cover shows left of it only (0: no clip)
        int drawCalls;
    };
    // page 0 left of the cover, pages 1 and 2 under it, the cover, page 0 and 1 on it
    const Case cases[] = {
        {"hides them", 40, 1, 0, 3},
        {"one reaches past its edge", 50, 1, 0, 5},
        {"see-through", 40, 0.9, 0, 6},
        {"clipped, it hides only what it still paints", 40, 1, 65, 5},
    };
    for (const Case& c : cases) {
        Scene s;
        s.add(0, 0, 0);
        s.add(1, 50, 20);
        s.add(2, 70, 40);
        for (Stage* stage : {s.batched.get(), s.inOrder.get()}) {
            auto cover = make<Quad>(100, 100, 0x405060);
            cover->setPosition(c.coverX, 10);
            cover->setAlpha(c.coverAlpha);
            auto holder = make<Container>();
            if (c.clipRight > 0) holder->setClipRect(Rect{0, 0, c.clipRight, 120});
            holder->addChild(cover);
            stage->addChild(holder);
        }
        s.add(0, 60, 60);
        s.add(1, 100, 60);
        EXPECT_EQ(draw(*s.batched).drawCalls, c.drawCalls) << c.name;
        expectSamePicture(s, c.name);
    }
}

// Crowded scenes of three pages, some pictures turned, scaled, faded, added
// or clipped, many crossing: the picture is always the in-order one.
TEST(ReorderedBatching, DrawsThePictureOfTheDrawOrder) {
    SoftwareRenderer gpu;
    Random random(20);
    int batchedCalls = 0, orderedCalls = 0;
    for (int scene = 0; scene < 40; ++scene) {
        Scene s;
        const int count = 4 + random.nextInt(40);
        for (int i = 0; i < count; ++i) {
            const double scale = random.nextInt(4) == 0 ? 0.5 + 2 * random.next() : 1;
            const double turn = random.nextInt(5) == 0 ? 6.3 * random.next() : 0;
            const double alpha = random.nextInt(4) == 0 ? 0.3 + 0.6 * random.next() : 1;
            s.add(random.nextInt(3), 150 * random.next() - 5, 110 * random.next() - 5, scale, turn, alpha,
                  random.nextInt(8) == 0, random.nextInt(6) == 0);
        }
        batchedCalls += draw(*s.batched).drawCalls;
        orderedCalls += draw(*s.inOrder).drawCalls;
        expectSamePicture(s, "scene " + std::to_string(scene));
    }
    EXPECT_LT(batchedCalls, orderedCalls);
}

}  // namespace

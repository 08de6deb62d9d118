// Solid quads between pictures of one atlas page: drawn from the page's white
// square they join the pictures' batch and fill the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/assets/TextureAtlas.h"
#include "engine/display/Image.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "tests/engine/SoftwareRenderer.h"

using namespace eng;

namespace {

// A 32x16 page: a red 8x8 picture at the origin, a 4x4 white square at (12, 2),
// blue everywhere else (so a sample off the square would show).
Bitmap pageImage() {
    Bitmap page(32, 16, 0xFF0000FF);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) page.setPixel(x, y, 0xFFFF0000);
    for (int y = 2; y < 6; ++y)
        for (int x = 12; x < 16; ++x) page.setPixel(x, y, 0xFFFFFFFF);
    return page;
}

std::string pageXml(bool withWhite) {
    std::string xml =
        R"(<TextureAtlas imagePath="page.png"><SubTexture name="picture" x="0" y="0" width="8" height="8"/>)";
    if (withWhite) xml += R"(<SubTexture name="__white" x="12" y="2" width="4" height="4"/>)";
    return xml + "</TextureAtlas>";
}

Ref<Quad> solid(std::uint32_t color, double alpha, BlendMode blend = BlendMode::Auto) {
    auto q = make<Quad>(10, 10, color);
    q->setAlpha(alpha);
    q->setBlendMode(blend);
    return q;
}

// One letter per object, left to right: P picture, q translucent quad, g quad
// with a colour and alpha per corner, a additive quad, s plain rectangle shape,
// 0 quad with clear corners, f quad cleared by its parent's alpha, n clear quad
// that replaces pixels.
Ref<DisplayObject> object(char kind, const TextureAtlas& atlas) {
    switch (kind) {
        case 'P': return make<Image>(atlas.texture("picture"));
        case 'q': return solid(0x3366CC, 0.6);
        case 'g': {
            auto q = solid(0xFF8000, 1);
            q->setVertexColor(1, 0x00FF80);
            q->setVertexColor(3, 0x8000FF);
            q->setVertexAlpha(2, 0.3);
            return q;
        }
        case 'a': return solid(0x404020, 0.7, BlendMode::Add);
        case 's': return Shape::roundedRect(10, 6, 0, 0x55AA11, 0.8);
        case '0':
        case 'n': {
            auto q = solid(0xFFFFFF, 1, kind == 'n' ? BlendMode::None : BlendMode::Auto);
            for (int c = 0; c < 4; ++c) q->setVertexAlpha(c, 0);
            return q;
        }
        case 'f': {
            auto faint = make<Container>();
            faint->setAlpha(0.1);
            faint->addChild(solid(0xFFFFFF, 0.01));  // 0.001 overall: below one alpha step
            return faint;
        }
    }
    ADD_FAILURE() << "unknown object " << kind;
    return make<Container>();
}

class SolidQuads : public ::testing::Test {
protected:
    Ref<Stage> scene(std::string_view objects, bool withWhite) {
        auto page = Texture::fromBitmap(pageImage());
        auto atlas = TextureAtlas::parse(page, pageXml(withWhite), 1);
        EXPECT_TRUE(atlas);
        auto stage = make<Stage>(80, 24, 0x202020);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            auto o = object(objects[i], *atlas);
            o->setPosition(2 + 7.0 * i, 3 + 4.0 * (i % 2));  // each overlaps its neighbours
            stage->addChild(o);
        }
        return stage;
    }
    RenderStats draw(Stage& stage) {
        Painter p(gpu_.get());
        p.renderRoot(stage, {});
        return p.stats();
    }
    SoftwareRenderer gpu_;
};

TEST_F(SolidQuads, JoinTheBatchOfAPageWithAWhiteSquare) {
    struct Case {
        std::string_view objects;
        bool withWhite;
        int drawCalls, quads;
    };
    const Case cases[] = {
        {"PqPqP", true, 1, 5},  {"PgPsP", true, 1, 5},  // corner colours and plain shapes too
        {"PqPqP", false, 5, 5},                         // no white square: each quad stands alone
        {"qPP", true, 2, 3},                            // nothing to join yet
        {"PaP", true, 3, 3},                            // a blend change still breaks the batch
        {"P0fP", false, 1, 2},                          // clear quads cost nothing
        {"PnP", false, 3, 3},                           // unless they replace pixels
    };
    for (const Case& c : cases) {
        auto stage = scene(c.objects, c.withWhite);
        RenderStats s = draw(*stage);
        EXPECT_EQ(s.drawCalls, c.drawCalls) << c.objects << (c.withWhite ? " with" : " without") << " white";
        EXPECT_EQ(s.quads, c.quads) << c.objects << (c.withWhite ? " with" : " without") << " white";
    }
}

TEST_F(SolidQuads, FillTheSamePixelsAsUntexturedQuads) {
    constexpr std::string_view objects = "PqPgPaPsP";
    auto batched = scene(objects, true), plain = scene(objects, false);
    ASSERT_LT(draw(*batched).drawCalls, draw(*plain).drawCalls);
    Bitmap a = batched->drawToBitmap(), b = plain->drawToBitmap();
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            for (int shift : {0, 8, 16}) {
                int d = std::abs(int((a.pixel(x, y) >> shift) & 0xFF) - int((b.pixel(x, y) >> shift) & 0xFF));
                EXPECT_LE(d, 2) << "at " << x << ", " << y;
                worst = std::max(worst, d);
            }
    RecordProperty("worstChannelDifference", worst);
    // The first quad alone over the background: 0x3366CC at 0.6 over 0x202020.
    std::uint32_t over = a.pixel(12, 14);
    EXPECT_NEAR(int((over >> 16) & 0xFF), 43, 2);
    EXPECT_NEAR(int((over >> 8) & 0xFF), 74, 2);
    EXPECT_NEAR(int(over & 0xFF), 135, 2);
}

}  // namespace

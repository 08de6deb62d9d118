// A slow drifter marked to snap is drawn at whole screen pixels and turned in
// steps of about a pixel at its farthest corner, so most frames of its drift
// draw nothing new; what it is to the game (place, turn, bounds) is untouched.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/app/FrameDamage.h"
#include "engine/display/Container.h"
#include "engine/display/Painter.h"
#include "engine/display/Quad.h"

using namespace eng;

namespace {

struct Snap : ::testing::Test {
    static constexpr int kW = 800, kH = 600;
    Snap() {
        painter.setRecording(true);
        painter.setTargetSize(kW, kH);
        root->addChild(drifter);
    }
    // Draws a frame; true when it differs from the one before.
    bool changed() {
        painter.renderRoot(*root, Matrix::scaling(scale, scale));
        damage.take(painter, kW, kH, false);
        painter.keepAsLast();
        return damage.whole() || !damage.rects().empty();
    }
    // Of the frame drawn last.
    std::vector<Point> corners() const {
        std::vector<Point> out;
        painter.eachTriangle(
            true,
            [](void* self, SDL_Texture*, BlendMode, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
                for (const SDL_Vertex* v : {&a, &b, &c})
                    static_cast<std::vector<Point>*>(self)->push_back({v->position.x, v->position.y});
            },
            &out);
        return out;
    }
    double scale = 1;
    Painter painter{nullptr};
    FrameDamage damage;
    Ref<Container> root = make<Container>();
    Ref<Quad> drifter = make<Quad>(100, 60, 0x3060A0);
};

}  // namespace

TEST_F(Snap, ASlowDriftRedrawsOnlyWhenItCrossesAPixel) {
    struct Case {
        bool snaps;
        double scale;
        int changes;  // of 30 steps of a tenth of a stage unit
    };
    const Case cases[] = {{false, 1, 30}, {true, 1, 3}, {true, 2, 6}, {true, 0.5, 2}};
    for (const Case& c : cases) {
        scale = c.scale;
        drifter->setSnapsToPixels(c.snaps);
        drifter->setPosition(10, 20);
        changed();
        int changes = 0;
        for (int i = 1; i <= 30; ++i) {
            drifter->setX(10 + 0.1 * i);
            changes += changed();
            double left = 1e9;
            for (const Point& p : corners()) {
                if (c.snaps) {
                    EXPECT_EQ(p.x, std::round(p.x)) << "snapped to whole pixels, step " << i;
                }
                left = std::min(left, p.x);
            }
            EXPECT_NEAR(left, drifter->x() * c.scale, 0.5 + 1e-4) << "at most half a pixel off, step " << i;
        }
        EXPECT_EQ(changes, c.changes) << "snaps " << c.snaps << " at scale " << c.scale;
    }
}

TEST_F(Snap, ASlowTurnStepsAboutAPixelAtItsFarthestCorner) {
    drifter->setPivot(50, 30);
    drifter->setPosition(400, 300);
    // The farthest corner is hypot(50, 30) = 58.3 units from the pivot.
    struct Case {
        double scale;
        int changes;  // of 100 steps of a thousandth of a radian
    };
    const Case cases[] = {{1, 6}, {2, 12}};
    for (const Case& c : cases) {
        scale = c.scale;
        drifter->setSnapsToPixels(true);
        drifter->setRotation(0);
        changed();
        int changes = 0;
        for (int i = 1; i <= 100; ++i) {
            drifter->setRotation(0.001 * i);
            changes += changed();
            const Matrix exact = Matrix::scaling(c.scale, c.scale) * drifter->transformationMatrix();
            const std::vector<Point> drawn = corners();
            for (const Point& p : drawn) {
                // Each drawn corner is one of the exact corners, within a pixel's half.
                double nearest = 1e9;
                for (Point q : {Point{0, 0}, Point{100, 0}, Point{0, 60}, Point{100, 60}}) {
                    const Point e = exact.apply(q);
                    nearest = std::min(nearest, std::hypot(p.x - e.x, p.y - e.y));
                }
                EXPECT_LE(nearest, 0.5 + 1e-3) << "step " << i << " at scale " << c.scale;
            }
        }
        EXPECT_EQ(changes, c.changes) << "at scale " << c.scale;
        EXPECT_NEAR(drifter->rotation(), 0.1, 1e-12) << "the turn itself is kept exact";
    }
}

TEST_F(Snap, TheGameSeesItsExactPlaceAndBounds) {
    drifter->setPivot(50, 30);
    drifter->setPosition(200.3, 100.6);
    drifter->setRotation(0.0123);
    const Rect before = drifter->getBounds(root.get());
    const Matrix exact = drifter->transformationMatrix();
    drifter->setSnapsToPixels(true);
    changed();
    const Rect after = drifter->getBounds(root.get());
    EXPECT_EQ(after, before);
    const Matrix m = drifter->transformationMatrix();
    for (double v : {m.a - exact.a, m.b - exact.b, m.c - exact.c, m.d - exact.d, m.tx - exact.tx, m.ty - exact.ty})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(drifter->x(), 200.3);
    EXPECT_EQ(drifter->rotation(), 0.0123);
}

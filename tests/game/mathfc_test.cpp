/*
 * Checks the collision geometry: where segments cross, which side of a block a step hits, where
 * and at what angle the paddle returns the ball, and whether explosions and shots reach a box.
 * Boxes are given by their top-left and bottom-right corners, and y grows downwards, so the top
 * side has the smaller y and upward headings are negative. The tests are mostly tables, one row
 * per rule or edge case, run through a loop. The last two helpers are tried with small fake
 * objects that have just the members they use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "helpers/MathFc.h"

namespace {

constexpr double pi = std::numbers::pi;

// Text for failure messages; an empty result prints as "none".
std::string show(std::optional<Point> p) {
    return p ? "(" + std::to_string(p->x) + ", " + std::to_string(p->y) + ")" : "none";
}

// End points count as part of a segment, while parallel, collinear and zero-length input gives no
// point. In the "stops short" row the lines would meet at (5, 5), but the first segment ends at
// (4, 4).
TEST(MathFcTest, SegmentCrossing) {
    struct Case {
        Point p1, p2, p3, p4;
        std::optional<Point> at;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, Point{5, 5}},  // plain X
        {{0, 0}, {5, 5}, {5, 5}, {10, 0}, Point{5, 5}},     // shared end point
        {{0, 0}, {10, 0}, {5, 0}, {5, 10}, Point{5, 0}},    // one ends on the other
        {{5, -5}, {5, 0}, {0, 0}, {10, 0}, Point{5, 0}},    // a step that ends exactly on a side
        {{0, 0}, {4, 4}, {0, 10}, {10, 0}, std::nullopt},   // stops short
        {{0, 0}, {10, 0}, {0, 1}, {10, 1}, std::nullopt},   // parallel
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, std::nullopt},   // collinear overlap
        {{0, 0}, {10, 0}, {0, 0}, {10, 0}, std::nullopt},   // the same segment
        {{5, 5}, {5, 5}, {0, 10}, {10, 0}, std::nullopt},   // zero-length step on the line
    };
    for (const auto& c : cases) {
        auto got = MathFc::segmentIntersect(c.p1, c.p2, c.p3, c.p4);
        // Fatal on a mismatch, so that c.at holds a value whenever got does in the lines below.
        ASSERT_EQ(got.has_value(), c.at.has_value()) << show(got);
        if (got) {
            EXPECT_DOUBLE_EQ(got->x, c.at->x);
            EXPECT_DOUBLE_EQ(got->y, c.at->y);
        }
    }
}

// The side whose crossing is nearest to the start of the step wins. From (-6, 40) to (14, 60) the
// step meets the left side at (0, 46), about 8.5 away, and the bottom at (4, 50), about 14.1 away,
// so the answer is left. Top is taken at any distance, but the others must be nearer than 1000, so
// a left crossing 1500 away gives SIDE_NONE.
TEST(MathFcTest, BlockSideNearestCrossingFirst) {
    const Point b1{0, 0}, b2{100, 50};
    struct Case {
        Point r1, r2;
        int side;
        const char* what;
    } cases[] = {
        {{50, -10}, {50, 10}, MathFc::SIDE_TOP, "down through the top"},
        {{-10, 25}, {10, 25}, MathFc::SIDE_LEFT, "in from the left"},
        {{110, 25}, {90, 25}, MathFc::SIDE_RIGHT, "in from the right"},
        {{50, 60}, {50, 40}, MathFc::SIDE_BOTTOM, "up through the bottom"},
        {{50, 40}, {50, 60}, MathFc::SIDE_BOTTOM, "leaving from inside counts"},
        {{10, 10}, {20, 20}, MathFc::SIDE_NONE, "wholly inside"},
        {{-20, -20}, {-10, -10}, MathFc::SIDE_NONE, "wholly outside"},
        {{-6, 40}, {14, 60}, MathFc::SIDE_LEFT, "left nearer than bottom"},
        {{3, 58}, {-3, 40}, MathFc::SIDE_BOTTOM, "bottom nearer than left"},
        {{-10, -10}, {10, 10}, MathFc::SIDE_TOP, "through the corner: equal distances, top first"},
        {{110, 60}, {90, 40}, MathFc::SIDE_RIGHT, "through the bottom-right corner: right before bottom"},
        {{0, -10}, {0, 60}, MathFc::SIDE_TOP, "along the left side: only top and bottom cross"},
        {{-10, 0}, {110, 0}, MathFc::SIDE_LEFT, "along the top: collinear top never counts"},
        {{50, -2000}, {50, 10}, MathFc::SIDE_TOP, "the top side takes even a far crossing"},
        {{-1500, 25}, {10, 25}, MathFc::SIDE_NONE, "another side must beat the 1000 px start"},
    };
    for (const auto& c : cases) EXPECT_EQ(MathFc::rayBlockIntersect(c.r1, c.r2, b1, b2), c.side) << c.what;
}

// The sides are tried in a fixed order and the first crossing is returned, with no comparison of
// distances. The step from (10, -5) to (-10, 15) crosses the top at (5, 0) and the left at (0, 5),
// and the top is returned. A ball coming up from below gets no hit.
TEST(MathFcTest, PaddleTestTriesTopLeftRightAndNeverTheBottom) {
    const Point b1{0, 0}, b2{100, 20};
    struct Case {
        Point r1, r2;
        std::optional<Point> at;
        const char* what;
    } cases[] = {
        {{50, -10}, {50, 10}, Point{50, 0}, "top"},
        {{-10, 5}, {10, 15}, Point{0, 10}, "left"},
        {{110, 5}, {90, 15}, Point{100, 10}, "right"},
        {{10, -5}, {-10, 15}, Point{5, 0}, "top before the nearer left"},
        {{50, 30}, {50, 10}, std::nullopt, "bottom is not tested"},
        {{50, 5}, {60, 10}, std::nullopt, "inside"},
        {{50, 5}, {50, 5}, std::nullopt, "zero-length step"},
    };
    for (const auto& c : cases) {
        auto got = MathFc::paddleIntersect(c.r1, c.r2, b1, b2);
        ASSERT_EQ(got.has_value(), c.at.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(*got, *c.at) << c.what << " " << show(got);
        }
    }
}

// The heading is -0.5 pi plus 0.4 pi times the offset from the centre divided by half the width,
// held within 0.4 pi either way. A ball 60 px left on a 160 px paddle gives -60 / 80 = -0.75, so
// -0.5 pi - 0.3 pi = -0.8 pi. With no width that division has no usable result, so the centre and
// the limit are checked separately.
TEST(MathFcTest, PaddleAimingAngles) {
    struct Case {
        double padPos, ballX, width, heading;
    } cases[] = {
        {300, 300, 100, -0.5 * pi},  // centre: straight up
        {300, 275, 100, -0.7 * pi},  // 25 px left of centre: up and left
        {300, 325, 100, -0.3 * pi},  // right of centre: up and right
        {300, 250, 100, -0.9 * pi},  // the left end: the limit
        {300, 350, 100, -0.1 * pi},  // the right end
        {300, 353, 100, -0.1 * pi},  // beyond the end stays at the limit
        {300, 240, 160, -0.8 * pi},  // the wide paddle
        {300, 300, 0, -0.5 * pi},    // no width, centred
        {300, 299, 0, -0.9 * pi},    // no width: the limit, never NaN
    };
    for (const auto& c : cases) {
        double h = MathFc::paddleHitAngle(c.padPos, c.ballX, c.width);
        EXPECT_NEAR(h, c.heading, 1e-12) << "ball " << c.ballX << " width " << c.width;
    }
}

// A hit means that the distance from the centre to the box is at most the radius, so touching
// counts. From (-3, -4) the corner is exactly 5 away: 5 hits, 4.99 does not. A negative radius
// acts as if the box shrank: -5 leaves a half height of 20 and still holds the centre, -30 leaves
// none.
TEST(MathFcTest, ExplosionCircleAgainstBox) {
    const Point b1{0, 0}, b2{100, 50};  // half sizes 50 and 25
    struct Case {
        Point at;
        double r;
        bool hit;
        const char* what;
    } cases[] = {
        {{50, 25}, 0, true, "centre inside, radius 0"},
        {{99, 49}, 0, true, "inside near a corner, radius 0"},
        {{0, 25}, 0, true, "on the edge, radius 0"},
        {{-5, 25}, 5, true, "touching the left side"},
        {{-5, 25}, 4.9, false, "just short of the left side"},
        {{50, -10}, 10, true, "touching the top"},
        {{-3, -4}, 5, true, "touching the corner (3-4-5)"},
        {{-3, -4}, 4.99, false, "short of the corner"},
        {{-3, -4}, 6.5, true, "over the corner"},
        {{50, 25}, -5, true, "negative radius, centre deep inside"},
        {{50, 25}, -30, false, "negative radius beyond the half height"},
        {{-1, 25}, -1, false, "negative radius just outside"},
        {{300, 300}, 1000, true, "huge radius"},
    };
    for (const auto& c : cases) EXPECT_EQ(MathFc::hitExplosionRect(c.at, c.r, b1, b2), c.hit) << c.what;
}

// The overload reads the position through x() and y() but the radius as a plain field, so both
// forms are needed here.
struct FakeExplosion {
    double ex, ey, exploRadius;
    double x() const { return ex; }
    double y() const { return ey; }
};

// The centre is 5 px left of the box, so radius 5 just touches and 4 falls short.
TEST(MathFcTest, ExplosionOverloadReadsPositionAndRadius) {
    EXPECT_TRUE(MathFc::hitExplosionRect(FakeExplosion{-5, 25, 5}, {0, 0}, {100, 50}));
    EXPECT_FALSE(MathFc::hitExplosionRect(FakeExplosion{-5, 25, 4}, {0, 0}, {100, 50}));
}

struct FakeShot {
    int shotType = 1;
    bool isActive = true;
    Point posPt, endPt;
    double px = 0, py = 0;
    int detonations = 0;
    Point detonatedAt;
    int exploId = 0;

    bool active() const { return isActive; }
    double x() const { return px; }
    double y() const { return py; }
    void deactivate() { isActive = false; }
    // Only records the call and leaves isActive alone, so a missile found inactive afterwards was
    // deactivated by the tested function itself.
    void detonateMissile(double dx, double dy, int id) {
        ++detonations;
        detonatedAt = {dx, dy};
        exploId = id;
    }
};

// The result is true only for a laser hit. A missile reports its hit through detonateMissile
// instead, so a caller that looks only at the return value sees false for it.
TEST(MathFcTest, ShotTest) {
    const Point b1{0, 0}, b2{72, 24};
    struct Case {
        int type;
        bool active;
        bool crosses;
        bool hit, activeAfter;
        int detonations;
        const char* what;
    } cases[] = {
        {1, true, true, true, false, 0, "a laser that reaches the box is used up and hits"},
        {1, true, false, false, true, 0, "a laser that misses flies on"},
        {1, false, true, false, false, 0, "an inactive laser never hits"},
        {2, true, true, false, false, 1, "a missile detonates and is used up, without a hit"},
        {2, true, false, false, true, 0, "a missile that misses flies on"},
        {2, false, true, false, false, 0, "an inactive missile does nothing"},
        {3, true, true, false, true, 0, "a guided missile is never hit here"},
    };
    for (const auto& c : cases) {
        FakeShot s;
        s.shotType = c.type;
        s.isActive = c.active;
        // The shot's segment runs from its new position down to 23 px below its previous one.
        s.px = 36;
        // The segment is 30 px long and the box ends at y 24: from 20 to 50 it crosses the bottom
        // side, from 40 to 70 it stays below.
        s.py = c.crosses ? 20 : 40;
        s.posPt = {s.px, s.py};
        s.endPt = {s.px, s.py + 30};
        EXPECT_EQ(MathFc::blockShotIntersect(s, b1, b2), c.hit) << c.what;
        EXPECT_EQ(s.isActive, c.activeAfter) << c.what;
        EXPECT_EQ(s.detonations, c.detonations) << c.what;
        if (c.detonations) {
            // The missile goes off at its own position, (36, 20), not at the crossing point (36,
            // 24).
            EXPECT_EQ(s.detonatedAt, (Point{36, 20})) << c.what;
            EXPECT_EQ(s.exploId, 1);
        }
    }
}

}  // namespace

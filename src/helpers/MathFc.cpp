/*
 * Answers the collision questions with plain geometry and keeps no state. Both box tests against a
 * step segment build the four sides with sidesOf and pass them one by one to segmentIntersect;
 * shotOutcome builds on the nearest-side test. The explosion test and the paddle angle stand apart
 * and work from distances to a centre.
 */
#include "helpers/MathFc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {
struct Side {
    Point a, b;
};

// Top, left, right, bottom: the order in which the tests try them.
std::array<Side, 4> sidesOf(Point box1, Point box2) {
    return {{{{box1.x, box1.y}, {box2.x, box1.y}},
             {{box1.x, box1.y}, {box1.x, box2.y}},
             {{box2.x, box2.y}, {box2.x, box1.y}},
             {{box2.x, box2.y}, {box1.x, box2.y}}}};
}

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }
}  // namespace

std::optional<Point> MathFc::segmentIntersect(Point p1, Point p2, Point p3, Point p4) {
    // The cross product of the two directions; zero means parallel, or a segment without length,
    // so a thing that did not move hits nothing. For (0,0) to (10,0) against (5,-5) to (5,5), d is
    // 100 and ua and ub are both 0.5, which gives the point (5,0).
    double d = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
    if (d == 0) return std::nullopt;
    double ua = ((p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x)) / d;
    double ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / d;
    if (ua < 0 || ua > 1 || ub < 0 || ub > 1) return std::nullopt;
    return Point{p1.x + ua * (p2.x - p1.x), p1.y + ua * (p2.y - p1.y)};
}

std::optional<Point> MathFc::paddleIntersect(Point r1, Point r2, Point box1, Point box2) {
    auto sides = sidesOf(box1, box2);
    // Returns the first side hit in this order, not the nearest one, and relies on the SIDE_
    // constants matching the order of sidesOf.
    for (int i = SIDE_TOP; i <= SIDE_RIGHT; ++i) {
        if (auto p = segmentIntersect(r1, r2, sides[i].a, sides[i].b)) return p;
    }
    return std::nullopt;
}

int MathFc::rayBlockIntersect(Point r1, Point r2, Point box1, Point box2) {
    auto sides = sidesOf(box1, box2);
    int best = SIDE_NONE;
    double bestDist = 1000;
    for (int i = SIDE_TOP; i <= SIDE_BOTTOM; ++i) {
        auto p = segmentIntersect(r1, r2, sides[i].a, sides[i].b);
        if (!p) continue;
        double dist = distance(r1, *p);
        // The top side, tried first, takes the start distance unconditionally.
        if (i == SIDE_TOP || dist < bestDist) {
            best = i;
            bestDist = dist;
        }
    }
    return best;
}

bool MathFc::hitExplosionRect(Point centre, double radius, Point box1, Point box2) {
    // Folding the centre into one quadrant by absolute distance leaves a single corner to test.
    // With the box (0,0) to (10,10), centre (13,14) and radius 5, dx is 8 and dy is 9, so ex is 3,
    // ey is 4 and 25 <= 25 is a hit.
    double hw = (box2.x - box1.x) / 2, hh = (box2.y - box1.y) / 2;
    double dx = std::fabs(centre.x - (box1.x + hw)), dy = std::fabs(centre.y - (box1.y + hh));
    if (dx > hw + radius || dy > hh + radius) return false;
    if (dx <= hw || dy <= hh) return true;
    double ex = dx - hw, ey = dy - hh;
    return ex * ex + ey * ey <= radius * radius;
}

double MathFc::paddleHitAngle(double padPos, double ballX, double paddleWidth) {
    constexpr double limit = 0.4;
    double offset = padPos - ballX;
    // With padPos 100, ballX 125 and width 100 the offset is -25, f is -0.2 and the result is -0.3
    // pi, which leans towards the ball's side.
    double f = 0;
    // A paddle without width sends every ball off at the limit on its side.
    if (paddleWidth > 0) f = limit * offset / (paddleWidth / 2);
    else if (offset != 0) f = offset > 0 ? limit : -limit;
    f = std::clamp(f, -limit, limit);
    return -std::numbers::pi * (0.5 + f);
}

MathFc::ShotHit MathFc::shotOutcome(std::int32_t shotType, bool active, Point posPt, Point endPt, Point box1,
                                    Point box2) {
    // Decides only; the shot itself is changed by blockShotIntersect, which acts on the returned
    // value.
    if (!active || (shotType != SHOT_LASER && shotType != SHOT_MISSILE)) return ShotHit::None;
    if (rayBlockIntersect(posPt, endPt, box1, box2) == SIDE_NONE) return ShotHit::None;
    return shotType == SHOT_LASER ? ShotHit::Laser : ShotHit::MissileDetonates;
}

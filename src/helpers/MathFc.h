#pragma once
// The collision geometry every collision of the game uses. Moving things are
// tested by their step segment (position at the start of the frame step to
// the position after it) against the sides of a box; only explosions test
// overlap, as a circle against a box. A box is given by its top-left corner
// box1 and its bottom-right corner box2.
#include <concepts>
#include <cstdint>
#include <optional>

#include "vo/Point.h"

class MathFc {
public:
    MathFc() = delete;

    // Sides of a box, as rayBlockIntersect reports them.
    static constexpr int SIDE_NONE = -1, SIDE_TOP = 0, SIDE_LEFT = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3;

    // Where p1 -> p2 crosses p3 -> p4, end points included; parallel segments
    // (collinear overlap too) never cross.
    static std::optional<Point> segmentIntersect(Point p1, Point p2, Point p3, Point p4);

    // The crossing of r1 -> r2 with the box's top, left or right side, in that order.
    static std::optional<Point> paddleIntersect(Point r1, Point r2, Point box1, Point box2);

    // The crossed side nearest to r1 (ties go to the earlier of top, left,
    // right, bottom), or SIDE_NONE.
    static int rayBlockIntersect(Point r1, Point r2, Point box1, Point box2);

    // True when a circle at centre with radius overlaps the box (any radius, 0 and negative included).
    static bool hitExplosionRect(Point centre, double radius, Point box1, Point box2);
    template <class Explosion>
    static bool hitExplosionRect(const Explosion& explo, Point box1, Point box2) {
        return hitExplosionRect(Point{explo.x(), explo.y()}, explo.exploRadius, box1, box2);
    }

    // The heading a ball takes off a paddle centred at padPos: straight up at
    // the centre, at most 0.4 pi to either side from the paddle's ends outward.
    static double paddleHitAngle(double padPos, double ballX, double paddleWidth);

    // What a player's shot does to a box it is tested against.
    enum class ShotHit { None, Laser, MissileDetonates };
    static constexpr std::int32_t SHOT_LASER = 1, SHOT_MISSILE = 2, SHOT_GUIDED = 3;
    static constexpr std::int32_t EXPLO_MISSILE = 1;
    static ShotHit shotOutcome(std::int32_t shotType, bool active, Point posPt, Point endPt, Point box1, Point box2);

    // The shot test: a laser that crosses the box is used up and hits (true);
    // a missile that crosses it detonates where it is and is used up, but its
    // explosion, not the missile, does the damage (false); guided missiles and
    // inactive shots are never hit.
    template <class Shot>
    static bool blockShotIntersect(Shot& shot, Point box1, Point box2)
        requires requires(Shot& s) {
            { s.shotType } -> std::convertible_to<std::int32_t>;
            { s.active() } -> std::convertible_to<bool>;
            s.posPt.x;
            s.endPt.y;
            s.deactivate();
            s.detonateMissile(s.x(), s.y(), EXPLO_MISSILE);
        }
    {
        ShotHit hit = shotOutcome(shot.shotType, shot.active(), Point{shot.posPt.x, shot.posPt.y},
                                  Point{shot.endPt.x, shot.endPt.y}, box1, box2);
        if (hit == ShotHit::Laser) {
            shot.deactivate();
            return true;
        }
        if (hit == ShotHit::MissileDetonates) {
            shot.detonateMissile(shot.x(), shot.y(), EXPLO_MISSILE);
            shot.deactivate();
        }
        return false;
    }
};

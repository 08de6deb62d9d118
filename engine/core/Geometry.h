/*
 * Supplies plain value types for layout and drawing, with no shared state: rectangles combine by
 * their edges, and matrices carry points and rectangles from one space to another.
 */
#pragma once
// Points, axis-aligned rectangles and 2D affine matrices in stage units.
#include <algorithm>
#include <cmath>

namespace eng {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // The left and top edges are inside, the right and bottom ones outside, so of two rectangles
    // sharing an edge only one contains a point on it.
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // An empty rectangle still counts by its position: {0, 0, 0, 0} united with {10, 10, 5, 5}
    // gives {0, 0, 15, 15}.
    Rect united(const Rect& o) const {
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rect intersected(const Rect& o) const {
        double l = std::max(x, o.x), t = std::max(y, o.y);
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Clamping gives rectangles that do not meet a size of 0, never a negative one.
        return {l, t, std::max(0.0, r - l), std::max(0.0, b - t)};
    }
};

// | a c tx |
// | b d ty |   applied to column vectors: p' = M p
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ m: m is applied first.
    Matrix operator*(const Matrix& m) const {
        return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
    }
    Matrix inverted() const {
        double det = a * d - b * c;
        // A matrix that flattens the plane has no inverse; this result sends every point to (-tx,
        // -ty) and avoids dividing by zero.
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The shift is undone through the inverted linear part: with a = 2 and tx = 10, 3 maps to
        // 16, and the inverse (0.5, -5) brings 16 back to 3.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Skew counts too, while a half turn, whose b and c are about 0, does not.
    bool hasRotation() const { return std::abs(b) > 1e-9 || std::abs(c) > 1e-9; }
    // The axis-aligned box of the transformed rectangle.
    Rect transformRect(const Rect& r) const {
        Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                      apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace eng

/*
 * Implements the vector drawing helpers in layers: colour arithmetic, path builders, gradient and
 * fill wrappers, then shaded shapes, widgets and space scenery built from them. Path builders only
 * append to the current path, while the fill and stroke wrappers start a new one, call the
 * caller's PathFn and consume the result. Shaded shapes paint back to front, clipping to their
 * outline for inner light and lifting the clip before the outline is stroked. Scenery takes its
 * random values from a locally seeded Rng, so the number and order of draws are part of the
 * picture.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>

namespace paint {

// ---- colour ---------------------------------------------------------------
RGBA hex(uint32_t rgb, double alpha) {
    // Only the low 24 bits count, as 0xRRGGBB: 0xFF9F1C gives r = 1.0, g = 159 / 255 = 0.62, b =
    // 28 / 255 = 0.11. Alpha comes solely from the second argument.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}
RGBA mix(RGBA a, RGBA b, double t) {
    // Alpha is interpolated along with the colour, and t is not clamped, so a t outside 0..1
    // extrapolates past the two ends.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
RGBA lighten(RGBA c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
RGBA darken(RGBA c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
RGBA withAlpha(RGBA c, double alpha) { return {c.r, c.g, c.b, alpha}; }
void setColor(cairo_t* cr, RGBA c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// ---- paths ----------------------------------------------------------------
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held to half the shorter side so that the corner arcs can't overlap: a 100 by
    // 20 box asked for 30 gets 10. A negative radius becomes 0, which gives square corners.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    // Without a new subpath, cairo_arc would draw a line from the previous current point to the
    // first corner. The straight sides need no calls of their own, as each later arc is joined to
    // the one before it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void pill(cairo_t* cr, double x, double y, double w, double h) { roundedRect(cr, x, y, w, h, std::min(w, h) / 2); }

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation,
              double roundness) {
    // With y pointing down, an angle of -90 degrees is up, so a rotation of 0 puts the first tip
    // at the top.
    starPathAt(cr, cx, cy, rOuter, rInner, points, rotation - M_PI / 2, roundness);
}

void starPathAt(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double firstTip,
                double roundness) {
    cairo_new_sub_path(cr);
    const int n = points * 2;
    // Vertices alternate between outer tips (even i) and inner notches (odd i), spaced pi / points
    // apart. Four points give eight vertices at 45 degree steps.
    auto pt = [&](int i) {
        double a = firstTip + i * M_PI / points;
        double r = (i % 2 == 0) ? rOuter : rInner;
        return std::pair{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    if (roundness <= 0) {
        for (int i = 0; i < n; ++i) {
            auto [x, y] = pt(i);
            i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
        }
    } else {
        // Rounded tips: curve through each vertex from the midpoints around it.
        for (int i = 0; i <= n; ++i) {
            auto [x0, y0] = pt((i + n - 1) % n);
            auto [x1, y1] = pt(i % n);
            auto [x2, y2] = pt((i + 1) % n);
            // t is how far along each adjoining edge the curve begins: roundness 1 starts it at
            // the edge midpoints, 0.5 a quarter of the way from the vertex. Values above 1 would
            // make neighbouring curves overlap on their shared edge.
            double t = roundness * 0.5;
            double ax = x1 + (x0 - x1) * t, ay = y1 + (y0 - y1) * t;
            double bx = x1 + (x2 - x1) * t, by = y1 + (y2 - y1) * t;
            i == 0 ? cairo_move_to(cr, ax, ay) : cairo_line_to(cr, ax, ay);
            cairo_curve_to(cr, x1, y1, x1, y1, bx, by);
        }
    }
    cairo_close_path(cr);
}

void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts) {
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < pts.size(); ++i)
        i == 0 ? cairo_move_to(cr, pts[i].first, pts[i].second) : cairo_line_to(cr, pts[i].first, pts[i].second);
    cairo_close_path(cr);
}

// ---- gradients ------------------------------------------------------------
Gradient Gradient::linear(double x0, double y0, double x1, double y1) {
    // The new pattern's single reference passes to the Gradient, which releases it in its
    // destructor.
    return Gradient(cairo_pattern_create_linear(x0, y0, x1, y1));
}
Gradient Gradient::radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1) {
    return Gradient(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1));
}
Gradient Gradient::radial(double cx, double cy, double r0, double r1) {
    return Gradient(cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1));
}
Gradient::~Gradient() {
    // A moved-from Gradient holds null and has nothing to release. Destroying a Gradient that is
    // still set as a context's source is fine, because cairo_set_source takes its own reference.
    if (p_) cairo_pattern_destroy(p_);
}
Gradient& Gradient::stop(double offset, RGBA c) {
    cairo_pattern_add_color_stop_rgba(p_, offset, c.r, c.g, c.b, c.a);
    // Returning a reference allows chained stops. A Gradient can't be copied, so callers first
    // name the gradient and then chain on it.
    return *this;
}

void fillPath(cairo_t* cr, const PathFn& path, RGBA color) {
    cairo_save(cr);
    // cairo_save does not cover the current path, so whatever the caller had begun to build is
    // dropped here for good. Clearing it keeps leftover segments out of this fill.
    cairo_new_path(cr);
    path(cr);
    setColor(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fillPath(cairo_t* cr, const PathFn& path, const Gradient& gradient) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    gradient.use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void strokePath(cairo_t* cr, const PathFn& path, double width, RGBA color) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, color);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void fillVertical(cairo_t* cr, const PathFn& path, RGBA top, RGBA bottom, double y0, double y1) {
    auto g = Gradient::linear(0, y0, 0, y1);
    g.stop(0, top).stop(1, bottom);
    // Outside y0..y1 the end colours simply continue, since cairo gradients pad by default; the
    // path may therefore reach beyond that range.
    fillPath(cr, path, g);
}

void fillRadial(cairo_t* cr, const PathFn& path, double cx, double cy, double r, RGBA inner, RGBA outer) {
    // The circle of radius r sets where the outer colour is reached, not how far the fill extends.
    // The path alone bounds the painted area, and parts beyond r get the plain outer colour.
    auto g = Gradient::radial(cx, cy, 0, r);
    g.stop(0, inner).stop(1, outer);
    fillPath(cr, path, g);
}

// ---- shapes ---------------------------------------------------------------
void glossy(cairo_t* cr, const PathFn& path, double x, double y, double w, double h, RGBA base, const GlossStyle& st) {
    cairo_save(cr);
    if (st.shadow) {
        cairo_save(cr);
        // The shadow drops by at least 2 units, and by the whole outline width when that is
        // larger, so it still shows below the outline's outer half. It is filled and stroked at
        // the same width to match the outlined silhouette.
        cairo_translate(cr, 0, std::max(2.0, st.outline));
        cairo_new_path(cr);
        path(cr);
        // Scaling by the base's alpha makes the shadow of a half-transparent body fade with it:
        // 0.35 * 0.5 = 0.175.
        setColor(cr, withAlpha(st.outlineColor, 0.35 * base.a));
        cairo_fill_preserve(cr);
        if (st.outline > 0) {
            cairo_set_line_width(cr, st.outline);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    // Body.
    fillVertical(cr, path, lighten(base, st.lightTop), darken(base, st.darkBottom), y, y + h);

    // From here to the matching restore everything is clipped to the shape, which lets the shade
    // be painted as a full cairo_paint and keeps the gloss from spilling over curved or pointed
    // edges.
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    // Lower inner shade, for volume.
    {
        auto g = Gradient::linear(0, y + h * 0.45, 0, y + h);
        g.stop(0, {0, 0, 0, 0}).stop(1, {0, 0, 0, st.shade});
        g.use(cr);
        cairo_paint(cr);
    }
    // Bevel: light inner rim on top, dark on the bottom (the outer half is clipped away).
    {
        // Only the inner half of this stroke survives the clip. A 100 by 40 shape gets a width of
        // 40 * 0.12 = 4.8, of which 2.4 is visible; the middle of the gradient is transparent, so
        // the sides have almost no rim at half height.
        double bw = std::max(2.0, std::min(w, h) * 0.12);
        auto g = Gradient::linear(0, y, 0, y + h);
        g.stop(0, {1, 1, 1, 0.55}).stop(0.45, {1, 1, 1, 0.0}).stop(0.6, {0, 0, 0, 0.0}).stop(1, {0, 0, 0, 0.35});
        cairo_new_path(cr);
        path(cr);
        cairo_set_line_width(cr, bw);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        g.use(cr);
        cairo_stroke(cr);
    }
    // Gloss: a soft pill over the top half.
    if (st.gloss > 0) {
        double gx = x + w * 0.08, gy = y + h * 0.07, gw = w * 0.84, gh = h * 0.42;
        auto g = Gradient::linear(0, gy, 0, gy + gh);
        g.stop(0, {1, 1, 1, st.gloss}).stop(1, {1, 1, 1, st.gloss * 0.08});
        cairo_new_path(cr);
        roundedRect(cr, gx, gy, gw, gh, std::min(gw, gh) / 2);
        g.use(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    // Stroked once the clip is gone, so the line keeps its full width, half of it outside the
    // path. Callers with tight bounds must leave room for st.outline / 2 on each side.
    if (st.outline > 0) strokePath(cr, path, st.outline, st.outlineColor);
    cairo_restore(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, RGBA color, double core) {
    if (r <= 0) return;
    cairo_save(cr);
    auto g = Gradient::radial(cx, cy, 0, cx, cy, r);
    // The middle stop makes the light fall quickly and then trail off. With alpha 0.7 and core
    // 0.45 it is down to 0.315 at 35 percent of the radius and reaches 0 at the rim, so the circle
    // has no visible edge.
    g.stop(0, color).stop(0.35, withAlpha(color, color.a * core)).stop(1, withAlpha(color, 0));
    g.use(cr);
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_restore(cr);
}

void sparkle(cairo_t* cr, double cx, double cy, double r, RGBA color, double rotation) {
    glow(cr, cx, cy, r * 0.6, withAlpha(color, color.a * 0.6));
    cairo_save(cr);
    cairo_new_path(cr);
    // Four tips with an inner radius of only 16 percent give thin rays. The gradient over them
    // runs from white through the colour at 40 percent to a fixed alpha of 0.1 at the tips.
    starPath(cr, cx, cy, r, r * 0.16, 4, rotation);
    auto g = Gradient::radial(cx, cy, 0, cx, cy, r);
    g.stop(0, {1, 1, 1, color.a}).stop(0.4, color).stop(1, withAlpha(color, 0.1));
    g.use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void gem(cairo_t* cr, double cx, double cy, double r, RGBA base, double outline) {
    const int n = 8;
    // Returns a vertex of an octagon flattened to 92 percent height. The half-step offset used by
    // the callers puts flat edges, not corners, at the top and bottom; an index past 7 wraps round
    // by itself through the sine and cosine.
    auto at = [&](double rad, int i, double off = 0.0) {
        double a = -M_PI / 2 + (i + off) * 2 * M_PI / n;
        return std::pair{cx + rad * std::cos(a), cy + rad * std::sin(a) * 0.92};
    };
    cairo_save(cr);
    // Drop shadow.
    cairo_new_path(cr);
    std::vector<std::pair<double, double>> outer;
    for (int i = 0; i < n; ++i) outer.push_back(at(r, i, 0.5));
    cairo_save(cr);
    cairo_translate(cr, 0, std::max(1.5, r * 0.08));
    polygon(cr, outer);
    setColor(cr, hex(kOutline, 0.4));
    cairo_fill(cr);
    cairo_restore(cr);
    // Facets between the outer ring and the table, lit from the top-left.
    const double tableR = r * 0.55;
    for (int i = 0; i < n; ++i) {
        auto o0 = at(r, i, 0.5), o1 = at(r, i + 1, 0.5);
        auto t0 = at(tableR, i, 0.5), t1 = at(tableR, i + 1, 0.5);
        // Facet i lies between vertices i + 0.5 and i + 1.5, so its middle direction is at i + 1.
        double mid = -M_PI / 2 + (i + 1.0) * 2 * M_PI / n;
        double light = 0.5 + 0.5 * std::cos(mid - (-M_PI * 0.75));  // 1 toward the top-left
        // Facet 6 faces the upper left (light = 1) and is lightened by 0.5 * 0.9 = 0.45; the
        // opposite facet 2 (light = 0) is darkened by 0.5 * 0.8 = 0.4.
        RGBA c = light > 0.5 ? lighten(base, (light - 0.5) * 0.9) : darken(base, (0.5 - light) * 0.8);
        cairo_new_path(cr);
        polygon(cr, {o0, o1, t1, t0});
        setColor(cr, c);
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(darken(base, 0.5), 0.5));
        cairo_set_line_width(cr, std::max(0.6, r * 0.03));
        cairo_stroke(cr);
    }
    // Table with its own small gradient.
    std::vector<std::pair<double, double>> table;
    for (int i = 0; i < n; ++i) table.push_back(at(tableR, i, 0.5));
    cairo_new_path(cr);
    // The table goes on after all facets, so it covers the inner half of the seams along its edge.
    polygon(cr, table);
    auto g = Gradient::linear(cx - tableR, cy - tableR, cx + tableR, cy + tableR);
    g.stop(0, lighten(base, 0.65)).stop(0.5, lighten(base, 0.15)).stop(1, base);
    g.use(cr);
    cairo_fill(cr);
    // Outline.
    if (outline > 0) {
        cairo_new_path(cr);
        polygon(cr, outer);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, hex(kOutline));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    sparkle(cr, cx - r * 0.3, cy - r * 0.35, r * 0.45, hex(0xFFFFFF, 0.9));
}

// ---- widgets --------------------------------------------------------------
void button(cairo_t* cr, double x, double y, double w, double h, RGBA base, bool pressed) {
    const double m = 3, depth = std::max(4.0, h * 0.09);
    // The face gives up room for the side below it. For h = 100, depth is 9 and the face is 100 -
    // 6 - 9 = 85 high; the side has the same size but sits 9 lower, ending exactly at y + h - 3.
    // The margin of 3 also holds the outer half of the 3-wide outline.
    const double fx = x + m, fw = w - 2 * m, fh = h - 2 * m - depth;
    // A pressed face sinks by 70 percent of the depth (6.3 of 9), so a thin strip of the side
    // stays visible. The side itself doesn't move.
    const double fy = y + m + (pressed ? depth * 0.7 : 0.0);
    // The side (depth) of the button under its face.
    auto side = [&](cairo_t* c) { pill(c, fx, y + m + depth, fw, fh); };
    cairo_save(cr);
    fillVertical(cr, side, darken(base, 0.45), darken(base, 0.65), y + m + depth, y + h - m);
    strokePath(cr, side, 3, hex(kOutline));
    GlossStyle st;
    // The darkened side already stands in for a shadow, and a glossy shadow would be painted over
    // it.
    st.shadow = false;
    st.gloss = pressed ? 0.25 : 0.6;
    RGBA face = pressed ? darken(base, 0.15) : base;
    glossy(cr, [&](cairo_t* c) { pill(c, fx, fy, fw, fh); }, fx, fy, fw, fh, face, st);
    cairo_restore(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double radius, RGBA accent) {
    cairo_save(cr);
    // Soft shadow.
    cairo_new_path(cr);
    roundedRect(cr, x + 2, y + 8, w - 4, h - 8, radius);
    setColor(cr, hex(kOutline, 0.45));
    cairo_fill(cr);
    // Outer rim in the accent colour, bevelled.
    const double rimIn = 4, rimW = std::clamp(std::min(w, h) * 0.035, 10.0, 22.0);
    GlossStyle rim;
    rim.shadow = false;
    rim.gloss = 0.0;
    rim.outline = 4;
    // The extra 6 taken off the height ends the rim at y + h - 10, so the shadow, which runs down
    // to y + h, shows beneath it.
    double rx = x + rimIn, ry = y + rimIn, rw = w - 2 * rimIn, rh = h - 2 * rimIn - 6;
    glossy(cr, [&](cairo_t* c) { roundedRect(c, rx, ry, rw, rh, radius); }, rx, ry, rw, rh, accent, rim);
    // Body.
    double bx = rx + rimW, by = ry + rimW, bw = rw - 2 * rimW, bh = rh - 2 * rimW;
    // The inner corner gets a smaller radius so the rim keeps a fairly even width round the bend,
    // but never less than 4.
    double br = std::max(4.0, radius - rimW * 0.7);
    auto body = [&](cairo_t* c) { roundedRect(c, bx, by, bw, bh, br); };
    fillVertical(cr, body, hex(0x2E1A6B), hex(0x140A36), by, by + bh);
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    // A faint wash of light from the top and an inner shadow along the rim.
    glow(cr, bx + bw / 2, by, std::max(bw, bh) * 0.7, hex(0x6D4BD8, 0.30));
    cairo_new_path(cr);
    body(cr);
    // Half of this stroke is clipped away, leaving an inner shadow 7 units wide.
    cairo_set_line_width(cr, 14);
    setColor(cr, hex(0x0A0420, 0.45));
    cairo_stroke(cr);
    cairo_restore(cr);
    strokePath(cr, body, 3, hex(kOutline));
    // Thin bright line just inside the body edge.
    strokePath(
        cr, [&](cairo_t* c) { roundedRect(c, bx + 5, by + 5, bw - 10, bh - 10, std::max(2.0, br - 5)); }, 1.5,
        withAlpha(lighten(accent, 0.4), 0.35));
    // Gold studs in the rim corners.
    double inset = rimW / 2 + rimIn;
    double sr = std::max(3.0, rimW * 0.28);
    double cxs[2] = {x + inset + radius * 0.3, x + w - inset - radius * 0.3};
    double cys[2] = {y + inset + radius * 0.3, y + h - 6 - inset - radius * 0.3};
    for (double cx : cxs)
        for (double cy : cys) {
            GlossStyle stud;
            stud.outline = 1.5;
            stud.shadow = false;
            glossy(cr, [&](cairo_t* c) { circle(c, cx, cy, sr); }, cx - sr, cy - sr, 2 * sr, 2 * sr, hex(kGold), stud);
        }
    cairo_restore(cr);
}

void roundIcon(cairo_t* cr, double cx, double cy, double r, RGBA base, bool pressed) {
    GlossStyle st;
    st.outline = std::max(2.0, r * 0.09);
    st.gloss = pressed ? 0.25 : 0.6;
    // Pressing shifts only the circle by 2 units; the shading box stays where it was, so the light
    // seems fixed while the button moves.
    glossy(
        cr, [&](cairo_t* c) { circle(c, cx, cy + (pressed ? 2 : 0), r); }, cx - r, cy - r, 2 * r, 2 * r,
        pressed ? darken(base, 0.15) : base, st);
}

// ---- space ----------------------------------------------------------------
uint64_t Rng::next() {
    // A state of 0 would stay 0 for good. The constructor adds the stream to the multiplied seed,
    // so seed 0 with the default stream starts at 1.
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return s_ * 2685821657736338717ull;
}
// The top 53 bits, as many as a double holds exactly, are scaled by 2^-53 to a value from 0 up to
// but not including 1.
double Rng::uniform(double lo, double hi) { return lo + (hi - lo) * ((next() >> 11) * (1.0 / 9007199254740992.0)); }
// Needs hi >= lo: with hi = lo - 1 the divisor is 0.
int Rng::range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }

void spaceBackdrop(cairo_t* cr, double w, double h, RGBA top, RGBA bottom) {
    fillVertical(cr, [&](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); }, top, bottom, 0, h);
}

void starfield(cairo_t* cr, double w, double h, uint64_t seed, int count, double maxRadius) {
    Rng rng(seed);
    const RGBA tints[] = {hex(0xFFFFFF), hex(0xCFF6FF), hex(0xFFE3F7), hex(0xFFF1C9)};
    cairo_save(cr);
    for (int i = 0; i < count; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h);
        double t = rng.uniform();
        // Cubing t makes most stars tiny. With maxRadius 1.6, t = 0.5 gives 0.35 + 0.125 * 1.6 =
        // 0.55. The base of 0.35 is added on top, so a star can come close to maxRadius + 0.35.
        double r = 0.35 + std::pow(t, 3.0) * maxRadius;
        RGBA c = withAlpha(tints[rng.range(0, 3)], 0.35 + 0.65 * rng.uniform());
        // With maxRadius 1.6 this takes r > 1.2, or t above about 0.81. The extra random number is
        // drawn just for these stars, so moving the threshold also rearranges the stars that
        // follow.
        if (r > maxRadius * 0.75 && rng.uniform() < 0.5) {
            sparkle(cr, x, y, r * 4.5, c, rng.uniform(0, 0.3));
        } else {
            if (r > maxRadius * 0.5) glow(cr, x, y, r * 3, withAlpha(c, c.a * 0.35));
            cairo_new_path(cr);
            circle(cr, x, y, r);
            setColor(cr, c);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void nebula(cairo_t* cr, double w, double h, uint64_t seed, const std::vector<RGBA>& colors, int blobs, double minR,
            double maxR, double alpha) {
    Rng rng(seed);
    cairo_save(cr);
    // Screen blending can only brighten, so overlapping clouds add up to light and never hide
    // stars or colour beneath. The restore at the end puts the caller's operator back.
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    for (int i = 0; i < blobs; ++i) {
        // Centres may fall slightly outside the area, so that some clouds drift in over its edges.
        double cx = rng.uniform(-0.1 * w, 1.1 * w), cy = rng.uniform(-0.05 * h, 1.05 * h);
        // colors must not be empty, because the index is a remainder by its size.
        RGBA c = colors[static_cast<size_t>(rng.range(0, static_cast<int>(colors.size()) - 1))];
        int parts = rng.range(3, 6);
        for (int k = 0; k < parts; ++k) {
            double r = rng.uniform(minR, maxR);
            // Puffs scatter wider sideways (0.7 of maxR) than vertically (0.5), which stretches a
            // cloud horizontally.
            double px = cx + rng.uniform(-maxR, maxR) * 0.7, py = cy + rng.uniform(-maxR, maxR) * 0.5;
            double a = alpha * rng.uniform(0.5, 1.0);
            auto g = Gradient::radial(px, py, 0, px, py, r);
            g.stop(0, withAlpha(c, a)).stop(0.5, withAlpha(c, a * 0.45)).stop(1, withAlpha(c, 0));
            g.use(cr);
            cairo_new_path(cr);
            circle(cr, px, py, r);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void planet(cairo_t* cr, double cx, double cy, double r, const PlanetStyle& st) {
    Rng rng(st.seed);
    const double tilt = -0.35;
    // Draws half of a flattened, tilted ellipse. With y down, angles 0..pi are the lower, near
    // half and pi..2pi the far half; drawing one before the disc and one after makes the ring pass
    // round the planet. It uses no random numbers, so switching it on leaves bands and spots as
    // they were.
    auto ring = [&](bool front) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, tilt);
        cairo_scale(cr, 1.0, 0.28);
        cairo_new_path(cr);
        if (front) cairo_arc(cr, 0, 0, r * 1.65, 0, M_PI);
        else cairo_arc(cr, 0, 0, r * 1.65, M_PI, 2 * M_PI);
        // The transform is undone before stroking, while the path survives the restore. Stroking
        // under the 0.28 scale would squash the line's width as well.
        cairo_restore(cr);
        cairo_save(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, r * 0.26);
        setColor(cr, withAlpha(lighten(st.band, 0.3), 0.75));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, r * 0.1);
        setColor(cr, withAlpha(lighten(st.band, 0.7), 0.6));
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    if (st.ring) ring(false);
    cairo_save(cr);
    // Atmosphere glow.
    glow(cr, cx, cy, r * 1.25, withAlpha(lighten(st.base, 0.3), 0.35));
    auto disc = [&](cairo_t* c) { circle(c, cx, cy, r); };
    // The gradient's centre sits up and to the left, the side that the night shading below leaves
    // bright.
    fillRadial(cr, disc, cx - r * 0.35, cy - r * 0.4, r * 1.5, lighten(st.base, 0.35), darken(st.base, 0.35));
    cairo_new_path(cr);
    disc(cr);
    cairo_clip(cr);
    // Bands: latitude stripes, bowed a little as on a sphere seen from above.
    for (int i = 0; i < st.bands; ++i) {
        // Each band gets an equal slot and strays by at most 0.3 of it, so centres keep their
        // order. With r = 90 and 3 bands a slot is 60 high, and the first centre lies 30 plus or
        // minus 18 below the top.
        double by = cy - r + (i + 0.5 + rng.uniform(-0.3, 0.3)) * (2 * r / st.bands);
        double bh = r * rng.uniform(0.06, 0.16);
        // The bow is greatest at the equator and shrinks to 0 at the poles, like the width of the
        // disc at that height. The max keeps a rounding error from reaching the square root as a
        // negative number.
        double bow = r * 0.18 * std::sqrt(std::max(0.0, 1 - std::pow((by - cy) / r, 2.0)));
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 1.05, by);
        cairo_curve_to(cr, cx - r * 0.5, by + bow, cx + r * 0.5, by + bow, cx + r * 1.05, by);
        cairo_set_line_width(cr, bh);
        setColor(cr, withAlpha(st.band, rng.uniform(0.3, 0.55)));
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 1.05, by - bh * 0.3);
        cairo_curve_to(cr, cx - r * 0.5, by + bow - bh * 0.3, cx + r * 0.5, by + bow - bh * 0.3, cx + r * 1.05,
                       by - bh * 0.3);
        cairo_set_line_width(cr, bh * 0.25);
        setColor(cr, withAlpha(lighten(st.band, 0.5), 0.25));
        cairo_stroke(cr);
    }
    // Craters / spots.
    for (int i = 0; i < 5; ++i) {
        // A spot's centre stays within 0.75 r and its radius within 0.13 r, so it never touches
        // the edge. The values follow the band draws, so another band count also moves the spots.
        double a = rng.uniform(0, 2 * M_PI), d = rng.uniform(0, r * 0.75);
        double sr = r * rng.uniform(0.05, 0.13);
        cairo_new_path(cr);
        circle(cr, cx + d * std::cos(a), cy + d * std::sin(a), sr);
        setColor(cr, withAlpha(darken(st.base, 0.3), 0.35));
        cairo_fill(cr);
    }
    // Night side.
    {
        // Inside the smaller circle, at the upper left, the gradient is transparent; from there it
        // darkens towards the lower right. cairo_paint covers just the disc, thanks to the clip.
        auto g = Gradient::radial(cx - r * 0.45, cy - r * 0.5, r * 0.6, cx - r * 0.2, cy - r * 0.2, r * 1.6);
        g.stop(0, {0, 0, 0, 0}).stop(0.6, {0.02, 0.0, 0.08, 0.25}).stop(1, {0.02, 0.0, 0.08, 0.8});
        g.use(cr);
        cairo_paint(cr);
    }
    // Rim light.
    cairo_new_path(cr);
    disc(cr);
    cairo_set_line_width(cr, r * 0.08);
    setColor(cr, withAlpha(lighten(st.base, 0.6), 0.35));
    cairo_stroke(cr);
    cairo_restore(cr);
    // The outline and the near half of the ring wait until the clip is lifted: the ring reaches
    // out to 1.65 r, and its visible ends would vanish otherwise.
    if (st.outline > 0) strokePath(cr, disc, st.outline, hex(kOutline));
    if (st.ring) ring(true);
}

}  // namespace paint

/*
 * Holds the shared drawings: logo, night sky, treasure, ships and small symbols. Most take a
 * position and a size and derive their details from these, with minimum outline widths so that
 * small versions stay readable; the rocket instead fills a w by h area from the origin. Shapes are
 * painted from back to front, so the order of calls decides what covers what. Random layouts come
 * from a seed passed in by the caller, which the chest hands on to the gem heap inside it. Several
 * functions leave the context's colour and line width changed, so callers should set their own
 * before stroking.
 */
#include "Drawings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art::draw {

using namespace paint;

// ---- brand ---------------------------------------------------------------
void logo(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    // The orbit, the ball's glow and the sparkles reach past the letters' box:
    // drawn a little smaller about the centre, all of it stays inside (x, y, w, h).
    const double fit = 0.82;
    // Moving the centre to the origin, scaling and moving back shrinks the drawing in place. For w
    // = 100 the left edge shifts inward by 9 units and so does the right. The order of the three
    // calls matters.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, fit, fit);
    cairo_translate(cr, -(x + w / 2), -(y + h / 2));
    // Orbit swoosh behind the letters.
    const double cx = x + w / 2, cy = y + h * 0.55;
    auto orbit = [&](double width, RGBA c) {
        // The inner save and restore wrap just the building of the path. The unit arc becomes a
        // tilted ellipse, but the stroke after the restore uses an unstretched pen, so the line
        // has the same width all round.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.12);
        cairo_scale(cr, w * 0.52, h * 0.36);
        cairo_new_path(cr);
        // The arc covers 252 degrees. With y pointing down, the open part lies at the bottom,
        // between the lower right and the lower left.
        cairo_arc(cr, 0, 0, 1, M_PI * 0.85, M_PI * 2.25);
        cairo_restore(cr);
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, c);
        cairo_stroke(cr);
    };
    // Three strokes on one curve, from wide to narrow: a dark rim, the cyan band and a white
    // highlight. The rim shows 0.025 h on either side of the band.
    orbit(h * 0.12, hex(kOutline));
    orbit(h * 0.07, hex(kCyan));
    orbit(h * 0.025, hex(0xFFFFFF, 0.8));
    TitleStyle st;
    st.top = hex(0xFFF6B0);
    st.bottom = hex(kOrange);
    st.rim = hex(kMagenta);
    titleText(cr, "NIMBRAX", x + w * 0.02, y + h * 0.12, w * 0.96, h * 0.76, st);
    // The comet "ball" riding the orbit, and sparkles.
    const double bx = cx + w * 0.47, by = cy - h * 0.3;
    glow(cr, bx, by, h * 0.22, hex(kCyan, 0.7));
    GlossStyle ball;
    // The outline grows with the logo above h = 100 and stays at 2 below that.
    ball.outline = std::max(2.0, h * 0.02);
    double br = h * 0.075;
    glossy(cr, [&](cairo_t* c) { circle(c, bx, by, br); }, bx - br, by - br, 2 * br, 2 * br, hex(0xE0FBFF), ball);
    sparkle(cr, x + w * 0.08, y + h * 0.18, h * 0.12, hex(0xFFFFFF));
    sparkle(cr, x + w * 0.9, y + h * 0.86, h * 0.09, hex(kGold));
    cairo_restore(cr);
}

// ---- backdrops -----------------------------------------------------------
void sky(cairo_t* cr, double w, double h, uint64_t seed, const SkyPalette& p, double starDensity) {
    spaceBackdrop(cr, w, h, hex(p.top), hex(p.bottom));
    // Clouds and stars are counted relative to a 768 x 1024 picture, so their density stays the
    // same at other sizes. There, area is 1, giving 14 large clouds, 22 small ones and 420 stars;
    // a star density of 0.7 gives 294. The extra 4 keeps some cloud in tiny pictures.
    const double area = w * h / (768.0 * 1024.0);
    nebula(cr, w, h, seed, {hex(p.neb1), hex(p.neb2), hex(p.neb3)}, static_cast<int>(10 * area) + 4, 70, 240, 0.20);
    // The offsets on the seed give the layers different random sequences, so small clouds and
    // stars do not repeat the pattern of the large clouds. Stars come last and lie over both
    // layers.
    nebula(cr, w, h, seed + 7, {hex(p.neb1), hex(p.neb3)}, static_cast<int>(18 * area) + 4, 20, 80, 0.12);
    starfield(cr, w, h, seed + 3, static_cast<int>(420 * area * starDensity), 1.8);
}

// ---- treasure ------------------------------------------------------------
void gemHeap(cairo_t* cr, double cx, double cy, double w, double h, uint64_t seed, int count) {
    Rng rng(seed);
    // The random index further down runs from 0 to 5 to match these six colours. Adding or
    // removing one means changing that range as well.
    const uint32_t colours[] = {kCyan, kMagenta, kLime, 0xFF3B5C, kGold, 0x6D6BFF};
    struct G {
        double x, y, r;
        uint32_t c;
    };
    std::vector<G> gems;
    for (int i = 0; i < count; ++i) {
        // Fill the mound from the back (top) to the front (bottom).
        double t = (i + 0.5) / count;
        // t is the middle of each gem's slice of the height. With five gems it is 0.1, 0.3, 0.5,
        // 0.7 and 0.9, so gems sit inside the mound and not on its borders. With a count of zero
        // the loop is skipped and just the glow is drawn.
        double yy = cy - h / 2 + t * h;
        // The allowed spread follows a dome: at t = 0.1 it is about 44% of the half width, at t =
        // 0.9 nearly all of it. The floor of 0.05 keeps the top from narrowing to a point; it
        // takes effect from 20 gems on.
        double half = w / 2 * std::sqrt(std::max(0.05, 1 - std::pow(1 - t, 2.0)));
        // Position, size and colour are drawn from the generator in this order. Changing the order
        // or adding a draw rearranges the heap for existing seeds.
        double xx = cx + rng.uniform(-half, half);
        double r = w * 0.16 * rng.uniform(0.8, 1.15);
        gems.push_back({xx, yy, r, colours[rng.range(0, 5)]});
    }
    glow(cr, cx, cy, std::max(w, h) * 0.7, hex(kGold, 0.35));
    for (const auto& g : gems) paint::gem(cr, g.x, g.y, g.r, hex(g.c), std::max(1.5, g.r * 0.12));
}

void chest(cairo_t* cr, double x, double y, double w, double h, bool open, uint64_t seed) {
    const RGBA wood = hex(0xB5532A), band = hex(kGold);
    // The body starts at 85% of the lid's height, so the two overlap without a gap. With h = 100
    // the lid is 38 tall and the body runs from 32.3 to 100.
    const double lidH = h * 0.38, bodyY = y + lidH * 0.85;
    GlossStyle st;
    st.outline = std::max(2.5, w * 0.018);
    if (open) {
        // Lid tipped back, its inside dark.
        auto lid = [&](cairo_t* c) {
            polygon(c, {{x + w * 0.06, bodyY}, {x + w * 0.94, bodyY}, {x + w * 0.88, y}, {x + w * 0.12, y}});
        };
        glossy(cr, lid, x, y, w, lidH, darken(wood, 0.35), st);
        // The heap is centred on the body's top edge and drawn before the body, which hides its
        // lower half. The gems then seem to lie inside.
        gemHeap(cr, x + w / 2, bodyY, w * 0.8, h * 0.3, seed, 10);
    }
    auto body = [&](cairo_t* c) { roundedRect(c, x + w * 0.04, bodyY, w * 0.92, y + h - bodyY, w * 0.05); };
    glossy(cr, body, x + w * 0.04, bodyY, w * 0.92, y + h - bodyY, wood, st);
    // Planks.
    for (double f : {0.4, 0.7}) {
        double yy = bodyY + (y + h - bodyY) * f;
        cairo_new_path(cr);
        cairo_move_to(cr, x + w * 0.06, yy);
        cairo_line_to(cr, x + w * 0.94, yy);
        cairo_set_line_width(cr, 2);
        setColor(cr, withAlpha(darken(wood, 0.5), 0.6));
        cairo_stroke(cr);
    }
    // Gold bands and lock.
    GlossStyle bs = st;
    // The metal lies directly on the wood, so bands and lock are drawn without a shadow.
    bs.shadow = false;
    // The bands are 0.08 w wide and mirror each other: 0.16 to 0.24 and 0.76 to 0.84 of the width.
    for (double f : {0.16, 0.76}) {
        double bx = x + w * f;
        glossy(
            cr, [&](cairo_t* c) { cairo_rectangle(c, bx, bodyY, w * 0.08, y + h - bodyY); }, bx, bodyY, w * 0.08,
            y + h - bodyY, band, bs);
    }
    double lx = x + w / 2, ly = bodyY + (y + h - bodyY) * 0.3;
    glossy(
        cr, [&](cairo_t* c) { roundedRect(c, lx - w * 0.07, ly - h * 0.08, w * 0.14, h * 0.18, w * 0.03); },
        lx - w * 0.07, ly - h * 0.08, w * 0.14, h * 0.18, band, bs);
    cairo_new_path(cr);
    circle(cr, lx, ly, w * 0.018);
    setColor(cr, hex(kOutline));
    cairo_fill(cr);
    // The closed lid comes after the body so that it lies over its upper edge. In this case no
    // heap is drawn and the seed has no effect.
    if (!open) {
        auto lid = [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, x + w * 0.04, bodyY);
            // Both control points are at y, but a curve like this rises just three quarters of the
            // way to them. With h = 100 the lid's top is about 8 below y.
            cairo_curve_to(c, x + w * 0.04, y, x + w * 0.96, y, x + w * 0.96, bodyY);
            cairo_close_path(c);
        };
        glossy(cr, lid, x, y, w, lidH, wood, st);
    }
}

void coin(cairo_t* cr, double cx, double cy, double r, RGBA base) {
    GlossStyle st;
    st.outline = std::max(2.0, r * 0.12);
    glossy(cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, cx - r, cy - r, 2 * r, 2 * r, base, st);
    // The inner ring takes a darker shade of the base, so a caller picks one colour for the whole
    // coin. At r = 25 the ring has radius 18 and is 2 px wide, and the star, at 0.55 r, stays
    // inside it.
    strokePath(
        cr, [&](cairo_t* c) { circle(c, cx, cy, r * 0.72); }, std::max(1.0, r * 0.08),
        withAlpha(darken(base, 0.35), 0.8));
    GlossStyle ss;
    ss.outline = std::max(1.2, r * 0.07);
    ss.shadow = false;
    glossy(
        cr, [&](cairo_t* c) { starPath(c, cx, cy + r * 0.03, r * 0.55, r * 0.24, 5, 0, 0.3); }, cx - r * 0.55,
        cy - r * 0.55, r * 1.1, r * 1.1, hex(0xFFFFFF), ss);
}

// ---- ships ---------------------------------------------------------------
void paddleShip(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    const double ow = 2.5;
    // Engines (at the bottom, 30 px in from each end of a 122 px ship).
    for (double ex : {x + w * 0.246, x + w * 0.754}) {
        // The engines reach up to 0.58 h - 1.5 and the hull down to 0.62 h, so the hull, drawn
        // later, covers their tops and no gap opens between them.
        double ew = w * 0.16, eh = h * 0.42, ey = y + h - eh - 1.5;
        GlossStyle st;
        st.outline = ow;
        st.shadow = false;
        glossy(
            cr, [&](cairo_t* c) { roundedRect(c, ex - ew / 2, ey, ew, eh, ew * 0.3); }, ex - ew / 2, ey, ew, eh,
            hex(0x5B5F7A), st);
        glow(cr, ex, ey + eh - 1, ew * 0.55, hex(kCyan, 0.8));
    }
    // Hull: a long capsule with swept wing tips.
    const double hx = x + 2, hy = y + h * 0.12, hw = w - 4, hh = h * 0.5;
    auto hull = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // The path runs along the top edge, down the right tip, back along the bottom and up the
        // left tip. The two curves mirror each other, so a change to one tip needs the same change
        // in the other.
        cairo_move_to(c, hx + hh * 0.6, hy);
        cairo_line_to(c, hx + hw - hh * 0.6, hy);
        cairo_curve_to(c, hx + hw, hy, hx + hw, hy + hh * 0.6, hx + hw - hh * 0.1, hy + hh);
        cairo_line_to(c, hx + hh * 0.1, hy + hh);
        cairo_curve_to(c, hx, hy + hh * 0.6, hx, hy, hx + hh * 0.6, hy);
        cairo_close_path(c);
    };
    GlossStyle st;
    st.outline = ow;
    st.shadow = false;
    glossy(cr, hull, hx, hy, hw, hh, hex(kMagenta), st);
    // Centre cockpit and side stripes.
    GlossStyle cs = st;
    double cw = w * 0.28, ch = hh * 0.62;
    glossy(
        cr, [&](cairo_t* c) { pill(c, x + w / 2 - cw / 2, hy + hh * 0.12, cw, ch); }, x + w / 2 - cw / 2,
        hy + hh * 0.12, cw, ch, hex(kCyan), cs);
    // The stripes start at 0.12 w and 0.8 w and are 0.08 w wide, which leaves the same margin at
    // both ends.
    for (double sx : {x + w * 0.12, x + w * 0.8}) {
        cairo_new_path(cr);
        roundedRect(cr, sx, hy + hh * 0.3, w * 0.08, hh * 0.3, 2);
        setColor(cr, hex(kGold));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void rocket(cairo_t* cr, double w, double h, int variant, int frame) {
    // Variant 1 is the light rocket with red trim; any other value gives the dark one with lime.
    const RGBA body = variant == 1 ? hex(0xF1F3FA) : hex(0x3C3F58);
    const RGBA accent = variant == 1 ? hex(0xFF3B5C) : hex(kLime);
    const double cx = w / 2;
    // Flame: flickers in length and width by frame.
    const double flick[4] = {1.0, 0.78, 0.92, 0.7};
    // The frame wraps after four steps and must not be negative, since it indexes the table. With
    // h = 100 the flame is 30, 23.4, 27.6 and 21 long; starting at 68, the longest ends at 98,
    // still inside the picture.
    const double fl = h * 0.3 * flick[frame % 4];
    const double fy = h * 0.68;
    auto flame = [&](double s, RGBA c) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - w * 0.16 * s, fy);
        cairo_curve_to(cr, cx - w * 0.18 * s, fy + fl * 0.5, cx - w * 0.02, fy + fl * 0.8 * s, cx, fy + fl * s);
        cairo_curve_to(cr, cx + w * 0.02, fy + fl * 0.8 * s, cx + w * 0.18 * s, fy + fl * 0.5, cx + w * 0.16 * s, fy);
        cairo_close_path(cr);
        setColor(cr, c);
        cairo_fill(cr);
    };
    glow(cr, cx, fy + fl * 0.4, w * 0.4, hex(kOrange, 0.5));
    // Three flames share the same root at fy and shrink from orange to gold to white, so they must
    // be drawn from large to small.
    flame(1.0, hex(kOrange));
    flame(0.65, hex(kGold));
    flame(0.35, hex(0xFFFFFF));
    // Fins.
    GlossStyle st;
    st.outline = 2;
    st.shadow = false;
    // The sign s mirrors one set of points to either side. Both fins get the same box, which spans
    // the pair. Their inner edges end up under the body, which is painted next.
    for (double s : {-1.0, 1.0}) {
        auto fin = [&](cairo_t* c) {
            polygon(c,
                    {{cx + s * w * 0.14, h * 0.42},
                     {cx + s * w * 0.42, h * 0.62},
                     {cx + s * w * 0.42, h * 0.72},
                     {cx + s * w * 0.14, h * 0.66}});
        };
        glossy(cr, fin, cx - w * 0.42, h * 0.42, w * 0.84, h * 0.3, accent, st);
    }
    // Body with a pointed nose.
    auto hull = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx, h * 0.04);
        cairo_curve_to(c, cx + w * 0.24, h * 0.16, cx + w * 0.2, h * 0.5, cx + w * 0.16, h * 0.7);
        cairo_line_to(c, cx - w * 0.16, h * 0.7);
        cairo_curve_to(c, cx - w * 0.2, h * 0.5, cx - w * 0.24, h * 0.16, cx, h * 0.04);
        cairo_close_path(c);
    };
    glossy(cr, hull, cx - w * 0.22, h * 0.04, w * 0.44, h * 0.66, body, st);
    // Nose cone and porthole.
    cairo_save(cr);
    cairo_new_path(cr);
    hull(cr);
    // Clipping to the hull lets a plain rectangle colour the nose, a fifth of the height, with the
    // hull's exact curve. The restore afterwards removes the clip, or the later parts would be cut
    // as well.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, w, h * 0.2);
    setColor(cr, accent);
    cairo_fill(cr);
    cairo_restore(cr);
    // The nose colour has covered the inner half of the hull's outline, so the line is stroked
    // again.
    strokePath(cr, hull, 2, hex(kOutline));
    GlossStyle ps;
    ps.outline = 1.5;
    ps.shadow = false;
    double pr = w * 0.1;
    glossy(
        cr, [&](cairo_t* c) { circle(c, cx, h * 0.36, pr); }, cx - pr, h * 0.36 - pr, 2 * pr, 2 * pr, hex(kCyan), ps);
}

// ---- small symbols -------------------------------------------------------
void padlock(cairo_t* cr, double cx, double cy, double size) {
    const double s = size;
    cairo_save(cr);
    // Shackle.
    cairo_new_path(cr);
    // With y pointing down, going from pi to 2 pi passes over the top. The path continues into the
    // right leg, and the left leg starts a new piece from the arc's other end.
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.22, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.05);
    cairo_move_to(cr, cx - s * 0.22, cy - s * 0.1);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.05);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.13 + 4);
    setColor(cr, hex(kOutline));
    // The path is kept for the second, narrower stroke. The dark one is 4 px wider, which leaves a
    // rim of 2 px on either side of the metal.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, s * 0.13);
    setColor(cr, hex(0xC9CEDF));
    cairo_stroke(cr);
    GlossStyle st;
    st.outline = std::max(2.0, s * 0.04);
    // The body starts at -0.05 s and the shackle's legs end at +0.05 s, so drawing the body
    // afterwards hides their round ends.
    glossy(
        cr, [&](cairo_t* c) { roundedRect(c, cx - s * 0.33, cy - s * 0.05, s * 0.66, s * 0.48, s * 0.1); },
        cx - s * 0.33, cy - s * 0.05, s * 0.66, s * 0.48, hex(kGold), st);
    cairo_new_path(cr);
    circle(cr, cx, cy + s * 0.14, s * 0.07);
    // A tapered slot joins the round hole in one path and is filled with it, forming the keyhole.
    cairo_move_to(cr, cx - s * 0.03, cy + s * 0.16);
    cairo_line_to(cr, cx + s * 0.03, cy + s * 0.16);
    cairo_line_to(cr, cx + s * 0.04, cy + s * 0.3);
    cairo_line_to(cr, cx - s * 0.04, cy + s * 0.3);
    cairo_close_path(cr);
    setColor(cr, hex(kOutline));
    cairo_fill(cr);
    cairo_restore(cr);
}

void bigStar(cairo_t* cr, double cx, double cy, double r, bool lit) {
    // The glow ends inside the picture (callers leave 4 px around the star):
    // cut at its edges it would show as a square, most of all greyed.
    if (lit) glow(cr, cx, cy, r + 4, hex(kGold, 0.45));
    GlossStyle st;
    st.outline = std::max(2.5, r * 0.07);
    RGBA base = lit ? hex(kGold) : hex(0x6B6790);
    // An upright five-pointed star reaches further above its centre than below, so it is moved
    // down by 0.05 r to look centred. The box runs from -0.9 r to r to match.
    glossy(
        cr, [&](cairo_t* c) { starPath(c, cx, cy + r * 0.05, r * 0.92, r * 0.42, 5, 0, 0.35); }, cx - r, cy - r * 0.9,
        2 * r, 1.9 * r, base, st);
    // The highlight comes last, on the upper left of the face. An unlit star gets neither this nor
    // the glow, just the grey-violet shape.
    if (lit) sparkle(cr, cx - r * 0.35, cy - r * 0.3, r * 0.35, hex(0xFFFFFF, 0.9));
}

}  // namespace art::draw

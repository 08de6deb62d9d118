/*
 * Paints space scenery straight into the caller's cairo context: clouds, dark wisps, stars, a moon
 * and rocks. Nothing is kept between calls; each painter starts its own generator, from a seed
 * passed in or, for the moon, from its position. The result therefore depends on the arguments and
 * on what is already painted, and the caller sets the layering by the order of its calls. Only the
 * clouds take a detour through a small surface of their own, which is blurred and then blended
 * over the target.
 */
#include "SpacePaint.h"

namespace art::game {
using namespace gart;

// yFrom and yTo are fractions of the height that bound the cloud centres, not the clouds: puffs
// spill past them. colours must not be empty, since its size is used as a divisor.
void nebulaClouds(cairo_t* cr, int w, int h, uint64_t seed, const std::vector<RGBA>& colours, double strength,
                  double yFrom, double yTo) {
    // The extra pixel covers what the integer division drops: w = 770 gives 193, and 193 * 4 =
    // 772. Lengths below are in these small pixels and count four times in the result.
    const int k = 4, sw = w / k + 1, sh = h / k + 1;
    Surface small(sw, sh);
    cairo_t* c = small.cr();
    Rng rng(seed);
    // Overlapping puffs add up, so dense parts of a cloud glow brighter.
    cairo_set_operator(c, CAIRO_OPERATOR_ADD);
    for (int b = 0; b < 22; ++b) {
        double cx = rng.uniform(-0.1, 1.1) * sw, cy = (yFrom + rng.uniform(0, 1) * (yTo - yFrom)) * sh;
        RGBA col = colours[size_t(rng.next() % colours.size())];
        int parts = 4 + int(rng.next() % 4);
        // One direction per cloud strings its 4 to 7 puffs into a streak, flattened vertically by
        // 0.6.
        double dir = rng.uniform(0, kTau);
        for (int p = 0; p < parts; ++p) {
            double d = rng.uniform(0, 40);
            double px = cx + d * std::cos(dir) + rng.uniform(-10, 10);
            double py = cy + d * std::sin(dir) * 0.6 + rng.uniform(-10, 10);
            double r = rng.uniform(12, 48);
            halo(c, px, py, r, withAlpha(col, strength * rng.uniform(0.25, 0.6)));
        }
    }
    // Bright filaments.
    for (int f = 0; f < 6; ++f) {
        RGBA col = lighten(colours[size_t(rng.next() % colours.size())], 0.4);
        double x = rng.uniform(0, sw), y = (yFrom + rng.uniform(0, 1) * (yTo - yFrom)) * sh, a = rng.uniform(0, kTau);
        cairo_new_path(c);
        cairo_move_to(c, x, y);
        for (int s2 = 0; s2 < 6; ++s2) {
            // The heading turns by at most 0.6 rad per 14 px step, so a filament bends softly
            // instead of zigzagging.
            a += rng.uniform(-0.6, 0.6);
            x += 14 * std::cos(a);
            y += 14 * std::sin(a);
            cairo_line_to(c, x, y);
        }
        setColor(c, withAlpha(col, strength * 0.35));
        cairo_set_line_width(c, rng.uniform(1.5, 3.5));
        cairo_stroke(c);
    }
    blur(small.get(), 6);
    cairo_save(cr);
    // Screen can only lighten, so the clouds never darken the art beneath them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    // Must precede setting the source, which takes on the matrix in force at that moment. The
    // filter below belongs to that source, so it has to follow it.
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, small.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Overlapping wisps build up darkness. They cover what is already there, so this runs after the
// clouds it should shade.
void dustLanes(cairo_t* cr, int w, int h, uint64_t seed, RGBA colour) {
    Rng rng(seed);
    RGBA dark = darken(colour, 0.5);
    for (int k = 0; k < 10; ++k) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h);
        halo(cr, x, y, rng.uniform(60, 160), withAlpha(dark, 0.35));
    }
}

void stars(cairo_t* cr, int w, int h, uint64_t seed, double density) {
    Rng rng(seed);
    const RGBA tints[4] = {hex(0xFFFFFF), hex(0xCFF6FF), hex(0xFFE3F7), hex(0xFFF1C9)};
    // Counts follow the area: 700 x 600 at density 1 gives 600 faint dots, 70 glowing ones and 10
    // sparkles. A small area or density can round a group down to none.
    int faint = int(w * h / 700 * density);
    for (int i = 0; i < faint; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(0.4, 1.0);
        fillPath(cr, [=](cairo_t* c) { circle(c, x, y, r); }, withAlpha(tints[rng.next() % 4], rng.uniform(0.25, 0.8)));
    }
    int mid = int(w * h / 6000 * density);
    for (int i = 0; i < mid; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h), r = rng.uniform(1.0, 1.8);
        RGBA c = tints[rng.next() % 4];
        halo(cr, x, y, r * 4, withAlpha(c, 0.3));
        fillPath(cr, [=](cairo_t* k) { circle(k, x, y, r); }, c);
    }
    int big = int(w * h / 40000 * density);
    for (int i = 0; i < big; ++i) {
        double x = rng.uniform(0, w), y = rng.uniform(0, h);
        glint(cr, x, y, rng.uniform(5, 11), withAlpha(tints[rng.next() % 4], 0.9), rng.uniform(0, 0.4));
    }
}

void distantMoon(cairo_t* cr, double cx, double cy, double r, RGBA base) {
    halo(cr, cx, cy, r * 1.8, withAlpha(base, 0.25));
    Gradient g = Gradient::radial(cx - r * 0.4, cy - r * 0.4, 0, cx, cy, r);
    g.stop(0, lighten(base, 0.4)).stop(0.7, darken(base, 0.2)).stop(1, darken(base, 0.6));
    fillPath(cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, g);
    // The craters depend on the place: a moon at (330, 130) uses seed 2440, and moving it changes
    // its face. cx * 7 + cy must not be negative for this conversion.
    Rng rng(uint64_t(cx * 7 + cy));
    cairo_save(cr);
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    for (int k = 0; k < 6; ++k) {
        // A crater may reach 0.8 r + 0.22 r = 1.02 r, slightly over the edge, so the clip is
        // needed.
        double a = rng.uniform(0, kTau), d = rng.uniform(0, r * 0.8), cr0 = rng.uniform(r * 0.08, r * 0.22);
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        fillPath(cr, [=](cairo_t* c) { circle(c, x, y, cr0); }, withAlpha(darken(base, 0.4), 0.5));
    }
    // Night side.
    Gradient sh = Gradient::radial(cx - r * 0.6, cy - r * 0.6, r * 0.9, cx - r * 0.3, cy - r * 0.3, r * 2.0);
    sh.stop(0, hex(0x000000, 0)).stop(1, hex(0x05021A, 0.85));
    fillPath(cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, sh);
    cairo_restore(cr);
}

void asteroid(cairo_t* cr, double cx, double cy, double r, double rot, uint64_t seed, RGBA base) {
    Rng rng(seed);
    std::vector<std::pair<double, double>> pts;
    const int n = 9;
    for (int k = 0; k < n; ++k) {
        // Corners go round in steady steps and only their distance varies, so the outline cannot
        // cross itself. rot turns the corners, while the shading stays lit from the upper left.
        double a = rot + k * kTau / n, d = r * rng.uniform(0.75, 1.05);
        pts.push_back({cx + d * std::cos(a), cy + d * std::sin(a) * 0.85});
    }
    auto shape = [&](cairo_t* c) { polygon(c, pts); };
    Gradient g = Gradient::radial(cx - r * 0.4, cy - r * 0.45, 0, cx, cy, r * 1.1);
    g.stop(0, lighten(base, 0.35)).stop(0.6, base).stop(1, darken(base, 0.55));
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillPath(cr, shape, g);
    cairo_new_path(cr);
    shape(cr);
    cairo_clip(cr);
    for (int k = 0; k < 3; ++k) {
        double a = rng.uniform(0, kTau), d = rng.uniform(0, r * 0.5), cr0 = rng.uniform(r * 0.12, r * 0.28);
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        fillPath(cr, [=](cairo_t* c) { circle(c, x, y, cr0); }, withAlpha(darken(base, 0.45), 0.6));
        // The lower part of each crater's edge gets a light line, as the far wall would catch
        // light from above.
        strokePath(
            cr, [=](cairo_t* c) { cairo_arc(c, x, y, cr0, kPi * 0.1, kPi * 0.9); }, std::max(1.0, r * 0.05),
            withAlpha(lighten(base, 0.4), 0.6));
    }
    // The outline is centred on the edge, and the rock's own clip would remove its outer half. The
    // restore below brings back the clip in force on entry.
    cairo_reset_clip(cr);
    // Small rocks keep a 1.5 px line; r * 0.08 takes over above a radius of 18.75.
    strokePath(cr, shape, std::max(1.5, r * 0.08), withAlpha(kOutline, 0.9));
    cairo_restore(cr);
}

}  // namespace art::game

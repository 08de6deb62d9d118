// The turning planets of themes 0..3 and their foreground overlays.
// Planets turn about their centre, so their light is rim-symmetric: surface
// detail turns, the shading does not give it away.
#include "GameModules.h"

#include "SpacePaint.h"

namespace art::game {
using namespace gart;

namespace {

// Each theme's art on a page of its own, with its backdrop (Backgrounds.cpp):
// play loads the one page of the level's theme.
constexpr char kAtlas[] = "game-hd0";

// Recipe for one planet. Colours, feature counts and seed are the whole difference between the
// four sprites; a count of 0 skips that kind of feature.
struct PlanetLook {
    RGBA base, band, accent, atmosphere;
    int bands;
    int craters;
    int storms;
    // Bands, storms and craters draw in turn from one generator started here, so changing one
    // count also moves the features painted after it.
    uint64_t seed;
};

// Paints back to front: glow, flat disc, bands, storms, craters, then edge shading. All but the
// glow and disc are clipped to the circle, which lets the bands run as plain strips across the
// full width.
void planetBody(cairo_t* cr, double cx, double cy, double r, const PlanetLook& p) {
    Rng rng(p.seed);
    halo(cr, cx, cy, r * 1.03 + 8, withAlpha(p.atmosphere, 0.55));
    fillPath(cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, p.base);
    cairo_save(cr);
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    // Wavy bands.
    for (int b = 0; b < p.bands; ++b) {
        // The disc is cut into equal strips and each band lands somewhere inside its own, so they
        // spread out without looking even. With r = 294 and 9 bands a strip is about 65 high, and
        // band 0 sits 13 to 52 below the top.
        double y0 = cy - r + (b + rng.uniform(0.2, 0.8)) * 2 * r / p.bands;
        double th = r * rng.uniform(0.05, 0.16), amp = r * rng.uniform(0.01, 0.05), ph = rng.uniform(0, kTau);
        RGBA col = withAlpha(b % 2 ? p.band : p.accent, rng.uniform(0.35, 0.7));
        cairo_new_path(cr);
        for (int s = 0; s <= 40; ++s) {
            double x = cx - r + s * 2 * r / 40;
            double y = y0 + amp * std::sin(s * 0.5 + ph);
            if (s == 0) cairo_move_to(cr, x, y - th / 2);
            else cairo_line_to(cr, x, y - th / 2);
        }
        // Walks back from right to left to close the strip. The 0.8 phase shift against the upper
        // edge makes the band swell and thin along its length.
        for (int s = 40; s >= 0; --s) {
            double x = cx - r + s * 2 * r / 40;
            double y = y0 + amp * std::sin(s * 0.5 + ph + 0.8);
            cairo_line_to(cr, x, y + th / 2);
        }
        cairo_close_path(cr);
        setColor(cr, col);
        cairo_fill(cr);
    }
    // Storm eyes.
    for (int s = 0; s < p.storms; ++s) {
        // The centre stays within 0.6 r and the widest eye reaches 1.6 * 0.16 r = 0.256 r, so a
        // storm ends at 0.856 r at the most and is not cut by the clip.
        double a = rng.uniform(0, kTau), d = rng.uniform(0.1, 0.6) * r, sr = rng.uniform(0.08, 0.16) * r;
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        fillPath(cr, [=](cairo_t* c) { ellipse(c, x, y, sr * 1.6, sr); }, withAlpha(lighten(p.accent, 0.3), 0.75));
        strokePath(cr, [=](cairo_t* c) { ellipse(c, x, y, sr * 1.2, sr * 0.65); }, sr * 0.2, withAlpha(p.band, 0.7));
        fillPath(cr, [=](cairo_t* c) { ellipse(c, x, y, sr * 0.5, sr * 0.3); }, withAlpha(lighten(p.accent, 0.6), 0.9));
    }
    // Craters.
    for (int k = 0; k < p.craters; ++k) {
        // The square root spreads craters evenly over the area: a draw of 0.25 gives half the
        // distance, and half the radius encloses a quarter of the disc. Without it they would
        // crowd the centre.
        double a = rng.uniform(0, kTau), d = std::sqrt(rng.uniform(0, 1)) * r * 0.85, cr0 = rng.uniform(0.03, 0.09) * r;
        double x = cx + d * std::cos(a), y = cy + d * std::sin(a);
        fillPath(cr, [=](cairo_t* c) { circle(c, x, y, cr0); }, withAlpha(darken(p.base, 0.35), 0.55));
        strokePath(cr, [=](cairo_t* c) { circle(c, x, y, cr0); }, cr0 * 0.25, withAlpha(lighten(p.base, 0.35), 0.45));
    }
    // Limb darkening and a bright atmospheric rim, both symmetric.
    Gradient limb = Gradient::radial(cx, cy, r * 0.55, r);
    // The stop at 0.8 lies at 0.55 r + 0.8 * 0.45 r = 0.91 r, so the shade deepens mostly where
    // the bright rim begins.
    limb.stop(0, hex(0x000000, 0)).stop(0.8, hex(0x0B0626, 0.35)).stop(1, hex(0x0B0626, 0.6));
    fillPath(cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, limb);
    Gradient rim = Gradient::radial(cx, cy, r * 0.9, r);
    rim.stop(0, withAlpha(p.atmosphere, 0)).stop(1, withAlpha(lighten(p.atmosphere, 0.4), 0.8));
    fillPath(cr, [=](cairo_t* c) { circle(c, cx, cy, r); }, rim);
    cairo_restore(cr);
}

const PlanetLook kPlanets[4] = {
    {hex(0xE2703A), hex(0xB8402A), hex(0xFFB46A), hex(0xFF9F6A), 9, 0, 2, 101},
    {hex(0x7FB8FF), hex(0x4A7FD8), hex(0xD8F0FF), hex(0x9BE7FF), 5, 14, 0, 202},
    {hex(0x9A3AC8), hex(0x6A1FA0), hex(0xE07AF0), hex(0xE040FB), 12, 0, 3, 303},
    {hex(0x3FB89A), hex(0x1F7A6A), hex(0xA3E6C8), hex(0x7FF0D0), 7, 6, 1, 404},
};

// k indexes kPlanets and must be 0..3. The shorter side sets the radius: 478 x 477 gives 238.5 -
// 10 = 228.5.
void planet(cairo_t* cr, int w, int h, int k) {
    double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 10;
    planetBody(cr, cx, cy, r, kPlanets[k]);
}

// Fades the picture out towards its top and bottom edges so no cut shows.
void fadeEdges(cairo_t* cr, int w, int h, double top, double bottom) {
    // Alpha here is the amount to erase. over1 passes top 0 and bottom 144 for h = 360: nothing is
    // removed down to y = 216, then the art thins out to nothing at 360. top + bottom must not
    // exceed h, or the two clear stops would cross.
    Gradient fade = Gradient::linear(0, 0, 0, h);
    fade.stop(0, {0, 0, 0, top > 0 ? 1.0 : 0.0})
        .stop(top / h, {0, 0, 0, 0})
        .stop(1 - bottom / h, {0, 0, 0, 0})
        .stop(1, {0, 0, 0, 1});
    cairo_save(cr);
    // DEST_OUT erases whatever is already on the surface, so callers paint the clouds first, fade
    // them, and add crisp objects afterwards.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    fade.use(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

// Theme 0, at (0, 0): a violet veil hanging from the top.
void over1(cairo_t* cr, int w, int h) {
    nebulaClouds(cr, w, h, 71, {hex(kMagenta), hex(kViolet)}, 0.45, 0.0, 0.45);
    fadeEdges(cr, w, h, 0, h * 0.4);
    Rng rng(72);
    for (int k = 0; k < 12; ++k)
        glint(cr, rng.uniform(0, w), rng.uniform(0, h * 0.7), rng.uniform(4, 9), {1, 1, 1, 0.85}, rng.uniform(0, 0.5));
}

// Theme 1, at (0, 447): a tilted ring around planet 2 (centre at (202, 276) here).
void over2(cairo_t* cr, int w, int h) {
    // Fixed to planet 2's placement and sprite size (239 is half of 478), so moving or resizing
    // that planet means changing these too.
    const double cx = 202, cy = 276, pr = 239, tilt = -0.22;
    auto ringBand = [&](bool front) {
        cairo_save(cr);
        if (!front) {
            // The far half shows only outside the planet.
            cairo_rectangle(cr, 0, 0, w, h);
            circle(cr, cx, cy, pr);
            // Rectangle and circle together under the even-odd rule clip to everything except the
            // disc.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_clip(cr);
        }
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, tilt);
        // Squashes circles into flat ellipses. The scale comes after the rotation in code, so it
        // applies to the arcs first and the flattened ring is then tilted as a whole.
        cairo_scale(cr, 1.0, 0.24);
        const double radii[4] = {300, 330, 352, 372};
        const RGBA cols[4] = {hex(0xBFD7FF, 0.55), hex(0xE6F2FF, 0.75), hex(0x9BB8F0, 0.5), hex(0xD8E8FF, 0.6)};
        for (int k = 0; k < 4; ++k) {
            cairo_new_path(cr);
            // With y pointing down, 0 to pi is the lower half, the one passing in front of the
            // planet.
            if (front) cairo_arc(cr, 0, 0, radii[k], 0, kPi);
            else cairo_arc(cr, 0, 0, radii[k], kPi, kTau);
            cairo_save(cr);
            // The path already holds its transformed points, so dropping the matrix changes only
            // the pen. Under the 0.24 scale the stroke would be four times thinner at the near and
            // far points than at the sides.
            cairo_identity_matrix(cr);
            cairo_set_line_width(cr, k == 1 ? 16 : 10);
            setColor(cr, cols[k]);
            cairo_stroke(cr);
            cairo_restore(cr);
        }
        cairo_restore(cr);
    };
    ringBand(false);
    ringBand(true);
    Rng rng(91);
    for (int k = 0; k < 40; ++k) {
        double a = rng.uniform(0, kPi), d = rng.uniform(300, 372);
        // Same squash, tilt and shift as the ring, done by hand so the specks stay round. For a =
        // 0 and d = 300 the speck lands near (495, 211).
        double x = cx + d * std::cos(a) * std::cos(tilt) - d * 0.24 * std::sin(a) * std::sin(tilt);
        double y = cy + d * std::cos(a) * std::sin(tilt) + d * 0.24 * std::sin(a) * std::cos(tilt);
        double sr = rng.uniform(0.8, 2.2);
        fillPath(cr, [=](cairo_t* c) { circle(c, x, y, sr); }, {1, 1, 1, 0.8});
    }
}

// Theme 2, at (0, 168): an asteroid belt sweeping across the sky.
void over3(cairo_t* cr, int w, int h) {
    Rng rng(113);
    nebulaClouds(cr, w, h, 114, {hex(kPink), hex(kOrange)}, 0.22, 0.35, 0.85);
    fadeEdges(cr, w, h, 120, 100);
    for (int k = 0; k < 46; ++k) {
        double u = rng.uniform(0, 1);
        // u drives both x and y, so the belt slopes down to the right: for h = 400 its middle goes
        // from y = 100 at x = -40 to y = 280 at x = w + 40.
        double x = u * (w + 80) - 40, y = h * 0.25 + u * h * 0.45 + rng.uniform(-50, 50);
        // The first six rocks are up to 26.4 in radius and lie beneath the smaller ones drawn
        // later.
        double r = rng.uniform(3, 12) * (k < 6 ? 2.2 : 1);
        asteroid(cr, x, y, r, rng.uniform(0, kTau), 500 + k, mix(hex(0x7A5A6A), hex(0xA07A70), rng.uniform(0, 1)));
    }
}

// Theme 3, at (0, 185): a small moon in front of planet 4 and thin haze streaks.
void over4(cairo_t* cr, int w, int h) {
    nebulaClouds(cr, w, h, 131, {hex(kCyan), hex(kLime)}, 0.25, 0.1, 0.6);
    fadeEdges(cr, w, h, 110, 140);
    // Follows the fade on purpose of order: the moon's top is at y = 92, inside the 110 deep fade,
    // and would be thinned out with the clouds.
    distantMoon(cr, 330, 130, 38, hex(0xE8D8C0));
    Rng rng(132);
    for (int k = 0; k < 8; ++k)
        glint(cr, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(4, 8), {1, 1, 1, 0.85}, rng.uniform(0, 0.5));
}

}  // namespace

void registerPlanets(Registry& r) {
    const int sizes[4][2] = {{608, 608}, {478, 477}, {773, 773}, {539, 538}};
    const int overHeights[4] = {360, 460, 400, 420};
    const DrawFn overs[4] = {over1, over2, over3, over4};
    for (int k = 0; k < 4; ++k) {
        const std::string theme = std::to_string(k + 1);
        // Sprite names and pages count from 1 while k counts from 0, so theme 0 becomes "1_planet"
        // on page 1. The lambda holds k by value because the loop variable is gone once the
        // drawing runs later.
        r.addOnPage(k + 1, kAtlas, "bgSts/" + theme + "_planet", sizes[k][0], sizes[k][1],
                    [k](cairo_t* cr, int w, int h) { planet(cr, w, h, k); });
        r.addOnPage(k + 1, kAtlas, "bgSts/" + theme + "_over", 768, overHeights[k], overs[k]);
    }
}

}  // namespace art::game

// The five opaque space backdrops m1_bg .. m5_bg (768 x 1024).
#include "GameModules.h"

#include "SpacePaint.h"

namespace art::game {
using namespace gart;

namespace {

// The colours are 0xRRGGBB values turned into RGBA by hex() when drawn. The nebula list may have
// any length, because backdrop copies it entry by entry.
struct Theme {
    uint32_t top, bottom;
    std::vector<uint32_t> nebula;
    uint64_t seed;
};

// Indexed by theme, 0 to 4. The seeds are 11 apart, so the seed, seed + 1 and seed + 2 used by
// backdrop never coincide between themes.
const Theme kThemes[5] = {
    {0x0B0826, 0x2A1150, {kMagenta, kViolet, 0x3B5BDB}, 11}, {0x06122A, 0x123A55, {kCyan, 0x2B6CB0, kViolet}, 22},
    {0x12061F, 0x3A0F3E, {kPink, kOrange, kViolet}, 33},     {0x051A1E, 0x12324A, {kLime, kCyan, 0x2B6CB0}, 44},
    {0x0E0824, 0x24124F, {kGold, kMagenta, kViolet}, 55},
};

// A distant spiral galaxy for the theme without a planet.
void galaxy(cairo_t* cr, double cx, double cy, double r, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    // Squashing y after the rotation turns the round spiral into a tilted disc, and flattens the
    // halos and stars with it.
    cairo_scale(cr, 1.0, 0.45);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    // A fixed seed gives the same galaxy on every run.
    Rng rng(808);
    for (int arm = 0; arm < 2; ++arm)
        for (int k = 0; k < 260; ++k) {
            double u = k / 260.0;
            // The second arm starts half a turn away, and both wind 1.4 turns. Halfway out, at u =
            // 0.5, an arm has turned 0.7 and lies 0.54r from the centre.
            double a = arm * kPi + u * kTau * 1.4;
            double d = r * (0.08 + 0.92 * u);
            double x = d * std::cos(a) + rng.uniform(-14, 14) * (0.3 + u),
                   y = d * std::sin(a) + rng.uniform(-14, 14) * (0.3 + u);
            RGBA c = mix(hex(0xFFE9B0), hex(kMagenta), u);
            halo(cr, x, y, rng.uniform(6, 16) * (1.2 - u * 0.5), withAlpha(c, 0.12 * (1 - u * 0.6)));
            double sr = rng.uniform(0.5, 1.3);
            if (k % 3 == 0) fillPath(cr, [=](cairo_t* cc) { circle(cc, x, y, sr); }, hex(0xFFFFFF, 0.7));
        }
    halo(cr, 0, 0, r * 0.35, hex(0xFFF3D0, 0.75));
    halo(cr, 0, 0, r * 0.12, hex(0xFFFFFF, 0.9));
    cairo_restore(cr);
}

// Paints from back to front. Theme 2 gets neither moon nor galaxy.
void backdrop(cairo_t* cr, int w, int h, int theme) {
    const Theme& th = kThemes[theme];
    {
        Gradient g = Gradient::linear(0, 0, 0, h);
        g.stop(0, hex(th.top)).stop(0.55, mix(hex(th.top), hex(th.bottom), 0.6)).stop(1, hex(th.bottom));
        fillPath(cr, [w, h](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); }, g);
    }
    std::vector<RGBA> cols;
    for (uint32_t c : th.nebula) cols.push_back(hex(c));
    nebulaClouds(cr, w, h, th.seed, cols, 0.5);
    dustLanes(cr, w, h, th.seed + 1, hex(th.top));
    if (theme == 4) galaxy(cr, 520, 330, 230, -0.5);
    if (theme == 1) distantMoon(cr, 640, 180, 26, hex(0xBFD7FF));
    if (theme == 3) distantMoon(cr, 610, 860, 34, hex(0xFFC8A0));
    if (theme == 0) distantMoon(cr, 650, 240, 18, hex(0xD0C0FF));
    stars(cr, w, h, th.seed + 2, 1.0);
    // Keep the page opaque whatever the blend modes did.
    cairo_save(cr);
    // This operator paints beneath what is already there, so it fills in remaining transparency
    // and leaves opaque pixels unchanged.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OVER);
    setColor(cr, hex(th.top));
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

// Index k becomes page k + 1 and name "m" + (k + 1) + "_bg": k = 0 gives m1_bg on page 1.
void registerBackgrounds(Registry& r) {
    // Each on its theme's page of game-hd0, with the theme's planet and
    // overlay (Planets.cpp): a level holds one theme's art, drawn in one batch.
    for (int k = 0; k < 5; ++k)
        r.addOnPage(k + 1, "game-hd0", "m" + std::to_string(k + 1) + "_bg", 768, 1024,
                    [k](cairo_t* cr, int w, int h) { backdrop(cr, w, h, k); });
}

}  // namespace art::game

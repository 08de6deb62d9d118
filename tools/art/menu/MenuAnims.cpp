// Frame sequences of the map: names sort in play order (zero-padded numbers).
#include "../common/Drawings.h"
#include "MenuParts.h"

#include <cmath>
#include <string>
#include <tuple>

namespace art {

using namespace paint;

namespace {

// Draws looping animations as separate still pictures, one per frame, and registers them all in
// menu0. registerMenuAnims names frames from 1 but passes i - 1, so the drawing code works with
// frames from 0. twinkle and ship turn that number into a phase t by dividing by 8 and 12, the
// counts used in the registration loops; changing a count means changing its divisor too. The
// registered lambdas capture their numbers by value because they are called after the loops have
// ended.
void twinkle(cairo_t* cr, int w, int h, int frame) {
    // One pulse over the loop: grows, flares, fades back, with a slow turn.
    const double t = frame / 8.0;
    // Runs from 0.1 to 1: frame 2 is the brightest and frame 6 the faintest. On a 32 px canvas the
    // sparkle's radius then goes from about 9 to 15.
    const double pulse = 0.55 + 0.45 * std::sin(t * 2 * M_PI);
    const double r = (w / 2.0 - 1) * (0.55 + 0.45 * pulse);
    glow(cr, w / 2.0, h / 2.0, w / 2.0, hex(0xBFF6FF, 0.35 + 0.4 * pulse));
    sparkle(cr, w / 2.0, h / 2.0, r, hex(0xE0FBFF), t * M_PI / 4);
}

void ship(cairo_t* cr, int w, int h, int frame) {
    const double t = frame / 12.0;
    const double bob = std::sin(t * 2 * M_PI) * 4;
    cairo_save(cr);
    cairo_translate(cr, 0, bob);
    // Exhaust plume to the left, flickering.
    const double flick = 0.8 + 0.2 * std::sin(t * 2 * M_PI * 3);
    // Shared centre line of plume, wings and hull. At height 110 it is 61, so the lower wing ends
    // at 97, or 101 with the full bob of 4, still inside the canvas.
    const double ey = h / 2.0 + 6;
    // flick repeats every four frames as 0.8, 1, 0.8, 0.6, so it fits three times into the loop.
    glow(cr, 30, ey, 28 * flick, hex(kOrange, 0.6));
    // Drawn from largest to smallest, so the white core ends on top. The flames start at x 48,
    // where the hull later covers their roots.
    for (auto [len, thick, col] :
         {std::tuple{46.0, 14.0, hex(kOrange)}, {34.0, 9.0, hex(kGold)}, {22.0, 5.0, hex(0xFFFFFF)}}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 48, ey - thick);
        cairo_curve_to(cr, 48 - len * flick * 0.6, ey - thick * 0.6, 48 - len * flick, ey, 48 - len * flick, ey);
        cairo_curve_to(cr, 48 - len * flick, ey, 48 - len * flick * 0.6, ey + thick * 0.6, 48, ey + thick);
        cairo_close_path(cr);
        setColor(cr, col);
        cairo_fill(cr);
    }
    GlossStyle st;
    st.outline = 3;
    // Wings.
    auto wing = [&](double dir) {
        // Captures by copy because the returned function outlives this call and its dir.
        return [=](cairo_t* c) { polygon(c, {{70, ey}, {104, ey}, {72, ey + dir * 36}, {54, ey + dir * 36}}); };
    };
    glossy(cr, wing(-1), 54, ey - 36, 50, 36, hex(kMagenta), st);
    // Hull: a rounded dart pointing right.
    auto hull = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 44, ey - 16);
        cairo_curve_to(c, 90, ey - 26, 140, ey - 14, 152, ey);
        cairo_curve_to(c, 140, ey + 14, 90, ey + 22, 44, ey + 16);
        cairo_curve_to(c, 38, ey + 8, 38, ey - 8, 44, ey - 16);
        cairo_close_path(c);
    };
    glossy(cr, hull, 40, ey - 24, 112, 44, hex(0xE8ECF8), st);
    // Stripe and cockpit.
    cairo_save(cr);
    // The clip trims the plain stripe rectangle to the hull's outline, and the restore frees the
    // cockpit and near wing from it.
    cairo_new_path(cr);
    hull(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 40, ey + 4, 120, 6);
    setColor(cr, hex(kCyan));
    cairo_fill(cr);
    cairo_restore(cr);
    GlossStyle cs;
    cs.outline = 2.5;
    cs.shadow = false;
    glossy(
        cr,
        [&](cairo_t* c) {
            // The scale turns the circle into an ellipse 28.8 px wide. It is undone before the
            // path is stroked, so the outline keeps an even width.
            cairo_save(c);
            cairo_translate(c, 112, ey - 6);
            cairo_scale(c, 1.6, 1);
            circle(c, 0, 0, 9);
            cairo_restore(c);
        },
        98, ey - 15, 28, 18, hex(kCyan), cs);
    // The near wing comes after the hull and is darker, the far one before it, which gives the
    // ship depth.
    glossy(cr, wing(1), 54, ey, 50, 36, darken(hex(kMagenta), 0.1), st);
    // Blinking wing-tip light.
    if (frame % 6 < 3) glow(cr, 60, ey + 34, 9, hex(kLime, 0.95));
    cairo_restore(cr);
}

}  // namespace

void registerMenuAnims(Registry& r) {
    for (int i = 1; i <= 8; ++i)
        r.add("menu0", frameName("anims/star", i), 32, 32,
              [i](cairo_t* cr, int w, int h) { twinkle(cr, w, h, i - 1); });
    for (int i = 1; i <= 12; ++i)
        r.add("menu0", frameName("anims/ship/", i), 160, 110,
              [i](cairo_t* cr, int w, int h) { ship(cr, w, h, i - 1); });
    struct Crew {
        const char* prefix;
        draw::AlienKind kind;
    };
    // c and i are both captured by value, since each frame needs its own pair.
    for (auto c :
         {Crew{"anims/aliens/green/alien1", draw::AlienKind::Green},
          Crew{"anims/aliens/purple", draw::AlienKind::Purple}, Crew{"anims/aliens/red", draw::AlienKind::Red}})
        for (int i = 1; i <= 6; ++i)
            r.add("menu0", frameName(c.prefix, i), 110, 110,
                  [c, i](cairo_t* cr, int w, int h) { draw::alien(cr, w / 2.0, h / 2.0 + 2, w * 0.9, c.kind, i - 1); });
    for (int v = 1; v <= 2; ++v)
        for (int i = 1; i <= 4; ++i)
            r.add("menu0", frameName("anims/rocket" + std::to_string(v) + "/", i), 32, 48,
                  [v, i](cairo_t* cr, int w, int h) { draw::rocket(cr, w, h, v, i - 1); });
}

}  // namespace art

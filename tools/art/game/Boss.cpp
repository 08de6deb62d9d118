// The boss: a big-brained alien in a glass dome riding an armoured hover
// throne; missiles leave the launch tube at the bottom centre.
#include "GameModules.h"

namespace art::game {
using namespace gart;

namespace {

// Half of the 224 px frame width used in registerBoss. The x positions below are offsets from it,
// so a new frame width needs a new value here.
constexpr double kCx = 112;

void brain(cairo_t* cr, double cy, double pulse) {
    // Lobes: overlapping bumps make the outline.
    auto shape = [cy](cairo_t* c) {
        // Each row is dx, dy, radius from (kCx, cy). The bumps reach from cy - 68 (-36 - 32) down
        // to cy + 64 (34 + 30), about the range of the fill gradient, so moving one may need new
        // gradient ends.
        const double pts[][3] = {{-62, 10, 30}, {-48, -18, 32}, {-20, -34, 32}, {14, -36, 32}, {44, -22, 32},
                                 {62, 6, 30},   {44, 30, 28},   {0, 34, 30},    {-42, 30, 28}};
        for (auto& p : pts) circle(c, kCx + p[0], cy + p[1], p[2]);
    };
    cairo_save(cr);
    // Outline under everything: each bump stroked, then filled on top.
    cairo_new_path(cr);
    // cairo_stroke clears the path, so the shape is built again for the fill. Filling second hides
    // the inner half of the 6 px line and the arcs where bumps overlap, leaving a 3 px rim round
    // the whole brain.
    shape(cr);
    setColor(cr, kOutline);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Gradient g = Gradient::linear(0, cy - 70, 0, cy + 64);
    g.stop(0, hex(0xFFD0EC)).stop(0.5, hex(0xFF7AC8)).stop(1, hex(0xC23A8E));
    cairo_new_path(cr);
    shape(cr);
    g.use(cr);
    cairo_fill(cr);
    // Folds.
    cairo_new_path(cr);
    shape(cr);
    // The folds, groove, glows and highlight stay inside the brain because of this clip, which
    // lasts until the cairo_restore below.
    cairo_clip(cr);
    // The fixed seed, started again on each call, puts the folds in the same place in every frame;
    // a changing seed would make them flicker.
    Rng rng(9);
    for (int k = 0; k < 16; ++k) {
        double x = kCx + rng.uniform(-70, 70), y = cy + rng.uniform(-55, 45);
        double a = rng.uniform(0, kTau), l = rng.uniform(14, 26);
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, x, y);
                // The two control points lie on opposite sides of the straight line from start to
                // end, which gives an S bend. With a = 0 they are (x + 0.5 l, y + 6) and (x + 0.7
                // l, y - 8).
                cairo_curve_to(c, x + l * std::cos(a) * 0.5 - 6 * std::sin(a),
                               y + l * std::sin(a) * 0.5 + 6 * std::cos(a), x + l * std::cos(a) * 0.7 + 8 * std::sin(a),
                               y + l * std::sin(a) * 0.7 - 8 * std::cos(a), x + l * std::cos(a), y + l * std::sin(a));
            },
            3.0, hex(0x8A1A5E, 0.75));
    }
    strokePath(
        cr,
        [cy](cairo_t* c) {
            cairo_move_to(c, kCx, cy - 64);
            cairo_curve_to(c, kCx - 6, cy - 30, kCx + 6, cy, kCx, cy + 60);
        },
        3.5, hex(0x8A1A5E, 0.85));
    // Neural glow pulses through the brain.
    halo(cr, kCx - 30, cy - 10, 40 + 10 * pulse, hex(kMagenta, 0.25 + 0.35 * pulse));
    // Works against the magenta glow: at pulse 1 that one has radius 50 and alpha 0.6, while this
    // one is down to 36 and 0.2.
    halo(cr, kCx + 34, cy + 4, 36 + 10 * (1 - pulse), hex(kCyan, 0.2 + 0.3 * (1 - pulse)));
    Gradient hl = Gradient::linear(0, cy - 70, 0, cy - 20);
    hl.stop(0, {1, 1, 1, 0.6}).stop(1, {1, 1, 1, 0});
    fillPath(cr, [cy](cairo_t* c) { ellipse(c, kCx - 20, cy - 42, 46, 20); }, hl);
    cairo_restore(cr);
}

// Paints back to front in fixed coordinates, so the order of the blocks decides what covers what.
// The moving parts run through whole cycles of t, so t = 0 and t = 1 give the same picture.
void bossFrame(cairo_t* cr, int w, int h, double t) {
    const double bob = 4 * std::sin(t * kTau), pulse = 0.5 + 0.5 * std::sin(t * kTau);
    cairo_save(cr);
    cairo_translate(cr, 0, bob);
    // Tentacles hanging from the throne.
    for (int k = -1; k <= 1; k += 2) {
        for (int lw : {9, 5}) {
            strokePath(
                cr,
                [=](cairo_t* c) {
                    double x = kCx + k * 44, y = 262;
                    cairo_move_to(c, x, y);
                    for (int s = 1; s <= 8; ++s)
                        cairo_line_to(c, x + k * s * 2.5 + 5 * std::sin(t * kTau + s * 0.8), y + s * 5);
                },
                lw, lw == 9 ? kOutline : hex(0x7CCB3A));
        }
    }
    // Launch tube (bottom centre).
    auto tube = [](cairo_t* c) { roundedRect(c, kCx - 14, 262, 28, 36, 6); };
    glaze(cr, tube, kCx - 14, 262, 28, 36, hex(0x5B6390), Glaze{3.0, kOutline, 0.45, 0.35, 0.45});
    fillPath(cr, [](cairo_t* c) { ellipse(c, kCx, 296, 10, 4); }, hex(0x1B0F3A));
    halo(cr, kCx, 298, 12 + 4 * pulse, hex(kRed, 0.6 + 0.3 * pulse));
    // Missile pods on the arms.
    for (int side : {-1, 1}) {
        double x = kCx + side * 84;
        // The arm is drawn twice, 12 px in the outline colour and then 7 px in grey, which leaves
        // a 2.5 px rim. The pod and the throne body come later and cover its ends.
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, kCx + side * 40, 226);
                cairo_line_to(c, x, 236);
            },
            12, kOutline);
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, kCx + side * 40, 226);
                cairo_line_to(c, x, 236);
            },
            7, hex(0x8E97C4));
        auto pod = [=](cairo_t* c) { roundedRect(c, x - 16, 214, 32, 48, 10); };
        glaze(cr, pod, x - 16, 214, 32, 48, hex(kViolet), Glaze{3.0, kOutline, 0.5, 0.35, 0.45});
        for (int k = 0; k < 2; ++k) {
            double mx = x - 7 + k * 14;
            fillPath(cr, [=](cairo_t* c) { circle(c, mx, 254, 5); }, hex(0x1B0F3A));
            fillPath(cr, [=](cairo_t* c) { circle(c, mx, 254, 3); }, mix(hex(0x7A1030), hex(kRed), pulse));
        }
    }
    // Throne body.
    auto body = [](cairo_t* c) {
        cairo_move_to(c, kCx - 62, 196);
        cairo_curve_to(c, kCx - 62, 182, kCx + 62, 182, kCx + 62, 196);
        cairo_curve_to(c, kCx + 60, 240, kCx + 36, 272, kCx, 272);
        cairo_curve_to(c, kCx - 36, 272, kCx - 60, 240, kCx - 62, 196);
        cairo_close_path(c);
    };
    glaze(cr, body, kCx - 62, 184, 124, 88, hex(0x4B3F9A), Glaze{3.0, kOutline, 0.5, 0.35, 0.45});
    // Power core in the chest.
    halo(cr, kCx, 234, 26 + 6 * pulse, hex(kLime, 0.55 + 0.3 * pulse));
    auto core = [](cairo_t* c) { circle(c, kCx, 234, 13); };
    Gradient cg = Gradient::radial(kCx - 4, 230, 0, kCx, 234, 13);
    cg.stop(0, hex(0xFFFFFF)).stop(0.5, hex(kLime)).stop(1, hex(0x3F8A1A));
    fillPath(cr, core, cg);
    strokePath(cr, core, 3.0, kOutline);
    for (int side : {-1, 1}) rivet(cr, kCx + side * 40, 206, 3.5);
    // Face under the dome.
    auto face = [](cairo_t* c) {
        cairo_move_to(c, kCx - 44, 160);
        cairo_curve_to(c, kCx - 44, 196, kCx - 18, 210, kCx, 210);
        cairo_curve_to(c, kCx + 18, 210, kCx + 44, 196, kCx + 44, 160);
        cairo_close_path(c);
    };
    glaze(cr, face, kCx - 44, 160, 88, 50, hex(0x8EDB4A), Glaze{3.0, kOutline, 0.3, 0.3, 0.4});
    // Narrow scheming eyes that glance side to side, and a smug grin.
    double look = std::sin(t * kTau) * 3;
    for (int side : {-1, 1}) {
        auto eye = [=](cairo_t* c) {
            polygon(c, {{kCx + side * 8, 176}, {kCx + side * 34, 168}, {kCx + side * 30, 184}, {kCx + side * 12, 185}});
        };
        fillPath(cr, eye, hex(0xFFF3B0));
        fillPath(cr, [=](cairo_t* c) { circle(c, kCx + side * 21 + look, 178, 4.5); }, hex(kRed));
        fillPath(cr, [=](cairo_t* c) { circle(c, kCx + side * 21 + look, 178, 2); }, kOutline);
        strokePath(cr, eye, 2.5, kOutline);
    }
    strokePath(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, kCx - 16, 196);
            cairo_curve_to(c, kCx - 6, 202, kCx + 8, 202, kCx + 18, 192);
        },
        3.0, kOutline);
    // Brain and dome.
    brain(cr, 86, pulse);
    auto dome = [](cairo_t* c) {
        cairo_new_sub_path(c);
        // Cairo angles grow clockwise on screen, so this arc goes over the top. Both ends stop
        // 0.02 pi above level, at about y = 113.5, where the side curves take over.
        cairo_arc(c, kCx, 120, 104, kPi * 1.02, kPi * 1.98);
        cairo_curve_to(c, kCx + 104, 150, kCx + 80, 160, kCx + 44, 156);
        cairo_line_to(c, kCx - 44, 156);
        cairo_curve_to(c, kCx - 80, 160, kCx - 104, 150, kCx - 103.5, 114);
        cairo_close_path(c);
    };
    fillPath(cr, dome, hex(0x9BE7FF, 0.18));
    {
        Gradient g = Gradient::linear(0, 16, 0, 90);
        g.stop(0, {1, 1, 1, 0.55}).stop(1, {1, 1, 1, 0});
        fillPath(cr, [](cairo_t* c) { ellipse(c, kCx - 40, 46, 40, 22); }, g);
    }
    strokePath(cr, dome, 3.0, kOutline);
    strokePath(cr, [](cairo_t* c) { cairo_arc(c, kCx, 120, 98, kPi * 1.15, kPi * 1.4); }, 2.0, hex(0xFFFFFF, 0.6));
    // Collar ring joining dome and throne.
    auto collar = [](cairo_t* c) { roundedRect(c, kCx - 70, 150, 140, 14, 7); };
    // Painted after the face and dome, over y 150 to 164, so it covers the flat top of the face at
    // 160 and the dome's straight lower edge at 156.
    glaze(cr, collar, kCx - 70, 150, 140, 14, hex(0x8E97C4), Glaze{3.0, kOutline, 0.6, 0.4, 0.4});
    for (int k = 0; k < 7; ++k) {
        double x = kCx - 54 + k * 18;
        // Lamp k peaks at t = k / 7, so the light runs left to right once per loop and then wraps
        // round to lamp 0.
        double on = 0.5 + 0.5 * std::cos((t - k / 7.0) * kTau);
        fillPath(cr, [=](cairo_t* c) { circle(c, x, 157, 2.6); }, mix(hex(0x5A1A4A), hex(kMagenta), on));
    }
    cairo_restore(cr);
}

}  // namespace

// bossFrame uses coordinates made for 224 by 315 px, so another size here would crop or pad the
// picture, not scale it.
void registerBoss(Registry& r) {
    addFrames(r, "game0", "aliens/brain/drbrain", 12, 224, 315,
              [](cairo_t* cr, int w, int h, int, double t) { bossFrame(cr, w, h, t); });
}

}  // namespace art::game

// The six simple enemies as seamless loops (exact names e_K_0001 ..).
#include "GameModules.h"

namespace art::game {
using namespace gart;

namespace {

// Atlas page that registerEnemies puts all the enemy loop frames on.
constexpr char kAtlas[] = "game0";

// Big cartoon eye; (lx, ly) = look direction -1..1, blink 0 open .. 1 shut.
void eye(cairo_t* cr, double x, double y, double r, double lx, double ly, double blink, RGBA iris) {
    fillPath(cr, [=](cairo_t* c) { circle(c, x, y, r); }, hex(0xFFFFFF));
    // The iris has radius 0.55 r and shifts sideways by at most 0.35 r, so a sideways look stays
    // inside the white. With r = 11 and lx = 1 it moves 3.85 px and reaches 9.9 px from the
    // centre.
    double px = x + lx * r * 0.35, py = y + ly * r * 0.3;
    fillPath(cr, [=](cairo_t* c) { circle(c, px, py, r * 0.55); }, iris);
    fillPath(cr, [=](cairo_t* c) { circle(c, px, py, r * 0.3); }, kOutline);
    // Placed relative to the pupil, so the glint travels with the look direction and stays at its
    // upper left.
    fillPath(cr, [=](cairo_t* c) { circle(c, px - r * 0.2, py - r * 0.22, r * 0.14); }, hex(0xFFFFFF));
    if (blink > 0) {
        // The lid is a rectangle that grows down from the top of the eye, cut to the eyeball by a
        // clip. At blink 0.5 and r = 11 it covers the upper 11 px. The save and restore keep the
        // clip away from later drawing.
        cairo_save(cr);
        cairo_new_path(cr);
        circle(cr, x, y, r);
        cairo_clip(cr);
        fillPath(cr, [=](cairo_t* c) { cairo_rectangle(c, x - r, y - r, 2 * r, 2 * r * blink); }, darken(iris, 0.3));
        cairo_restore(cr);
    }
    // Stroked last so that the ring covers the edges of the iris and the lid.
    strokePath(cr, [=](cairo_t* c) { circle(c, x, y, r); }, 2.0, kOutline);
}

// Triangle pulse that is 1 at t = at and 0 from 0.06 away. In a 32-frame loop with at = 0.7,
// frames 21 to 24 give about 0.27, 0.79, 0.69 and 0.17. The distance does not wrap, so keep at
// between 0.06 and 0.94 or the blink is cut off at the loop seam.
double blinkAt(double t, double at) {
    double d = std::abs(t - at);
    return d < 0.06 ? 1 - d / 0.06 : 0;
}

// Kind 1: lime bug with one big eye and fast wings.
void flyer1(cairo_t* cr, int w, int h, double t) {
    // The bob is added to cy, and the parts are placed from cx and cy, so the whole bug moves as
    // one. The base point (49.5, 42) is the middle of its 99 by 84 frame.
    double bob = 3 * std::sin(t * kTau);
    double cx = 49.5, cy = 42 + bob;
    // Four cosine cycles give eight wing beats per loop once abs folds them. Over 32 frames that
    // is four frames a beat: 1, 0.71, 0, 0.71.
    double flap = std::cos(t * kTau * 4);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 14, cy - 6);
        // An x scale of -1 mirrors the wing for the left side. The y scale stays between 0.35 and
        // 1; at 0 the matrix could not be inverted and cairo would put the context into an error
        // state.
        cairo_scale(cr, side, 0.35 + 0.65 * std::abs(flap));
        auto wing = [](cairo_t* c) {
            cairo_move_to(c, 0, 0);
            cairo_curve_to(c, 12, -26, 38, -22, 34, -4);
            cairo_curve_to(c, 30, 8, 12, 8, 0, 0);
            cairo_close_path(c);
        };
        fillPath(cr, wing, hex(0xB8F6FF, 0.6));
        strokePath(
            cr,
            [](cairo_t* c) {
                cairo_move_to(c, 2, -1);
                cairo_curve_to(c, 14, -12, 24, -12, 30, -6);
            },
            1.2, hex(0xFFFFFF, 0.8));
        strokePath(cr, wing, 2.0, kOutline);
        cairo_restore(cr);
    }
    // Antennae.
    double sway = 3 * std::sin(t * kTau * 2);
    for (int side : {-1, 1}) {
        double tx = cx + side * 10 + sway, ty = cy - 32;
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx + side * 5, cy - 20);
                // The second control point is straight below the tip, so the antenna ends upright
                // however far it sways.
                cairo_curve_to(c, cx + side * 6, cy - 28, tx, ty + 4, tx, ty);
            },
            2.2, kOutline);
        halo(cr, tx, ty, 5, hex(kMagenta, 0.8));
        fillPath(cr, [=](cairo_t* c) { circle(c, tx, ty, 3); }, hex(kMagenta));
        strokePath(cr, [=](cairo_t* c) { circle(c, tx, ty, 3); }, 1.5, kOutline);
    }
    auto body = [=](cairo_t* c) {
        // Path points are transformed as they are added, and the path is not part of the state
        // that cairo_restore brings back. The shape therefore stays in place while the caller's
        // matrix is left unchanged.
        cairo_save(c);
        cairo_translate(c, cx, cy);
        cairo_move_to(c, 0, -24);
        cairo_curve_to(c, 16, -24, 21, -8, 20, 6);
        cairo_curve_to(c, 19, 20, 9, 28, 0, 28);
        cairo_curve_to(c, -9, 28, -19, 20, -20, 6);
        cairo_curve_to(c, -21, -8, -16, -24, 0, -24);
        cairo_close_path(c);
        cairo_restore(c);
    };
    glaze(cr, body, cx - 21, cy - 24, 42, 52, hex(kLime), Glaze{2.5, kOutline, 0.55, 0.35, 0.45});
    // Belly stripes.
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    for (int k = 0; k < 3; ++k)
        fillPath(cr, [=](cairo_t* c) { ellipse(c, cx, cy + 13 + k * 6, 14 - k * 2, 2); }, hex(0x2F7A2A, 0.45));
    cairo_restore(cr);
    // The gaze goes round once per loop, with the vertical part cut to 0.6 so the path is a flat
    // ellipse.
    double la = t * kTau;
    eye(cr, cx, cy - 5, 11, std::cos(la), std::sin(la) * 0.6, blinkAt(t, 0.7), hex(kMagenta));
    // Little legs kicking.
    for (int side : {-1, 1}) {
        // Adding side (-1 or 1 radian) puts the legs 2 radians out of step. Each foot moves
        // between 8 and 12 px from the centre line.
        double k = std::sin(t * kTau * 2 + side) * 2;
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx + side * 7, cy + 26);
                cairo_line_to(c, cx + side * (10 + k), cy + 33);
            },
            3.0, kOutline);
    }
}

// Kind 2: violet jelly with dome head and waving tentacles.
void flyer2(cairo_t* cr, int w, int h, double t) {
    // One sine drives both the bob and the squash. At pulse 1 the head is 3 px low, 5% wider and
    // 5% flatter; at -1 it is high and narrow.
    double pulse = std::sin(t * kTau);
    double cx = 44.5, cy = 40 + 3 * pulse;
    for (int k = 0; k < 5; ++k) {
        double x0 = cx - 16 + k * 8;
        auto tentacle = [=](cairo_t* c) {
            cairo_move_to(c, x0, cy + 8);
            for (int s = 1; s <= 8; ++s) {
                double y = cy + 8 + s * 4.2;
                // The s / 8 factor makes the sway grow from 0.5 px at the first step to 4 px at
                // the tip, so the root stays put under the head. Adding k shifts the phase so that
                // neighbours do not wave together.
                double x = x0 + 4 * std::sin(t * kTau * 2 + s * 0.7 + k) * s / 8.0;
                cairo_line_to(c, x, y);
            }
        };
        // The tentacles are painted before the dome so that it covers their roots. The thin
        // coloured line over the 5.5 px dark one leaves a 1.5 px rim.
        strokePath(cr, tentacle, 5.5, kOutline);
        strokePath(cr, tentacle, 2.5, k % 2 ? hex(kMagenta) : hex(0xFF9BF0));
    }
    double sx = 1 + 0.05 * pulse, sy = 1 - 0.05 * pulse;
    auto dome = [=](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, cx, cy);
        // The squash applies only while the path is built. It is undone before the path is
        // painted, so it changes the shape but not the pen.
        cairo_scale(c, sx, sy);
        cairo_move_to(c, -24, 10);
        cairo_curve_to(c, -26, -14, -12, -26, 0, -26);
        cairo_curve_to(c, 12, -26, 26, -14, 24, 10);
        cairo_curve_to(c, 16, 14, 8, 8, 0, 12);
        cairo_curve_to(c, -8, 8, -16, 14, -24, 10);
        cairo_close_path(c);
        cairo_restore(c);
    };
    halo(cr, cx, cy, 34, hex(kMagenta, 0.35));
    glaze(cr, dome, cx - 26, cy - 26, 52, 40, hex(kViolet), Glaze{2.5, kOutline, 0.6, 0.4, 0.4});
    // Spots.
    fillPath(
        cr,
        [=](cairo_t* c) {
            circle(c, cx - 14, cy - 12, 3);
            circle(c, cx + 15, cy - 8, 2.2);
            circle(c, cx + 8, cy - 19, 2);
        },
        hex(0xE0B8FF, 0.8));
    double look = std::sin(t * kTau);
    // Both eyes get the same look and blink values, so they move and shut together.
    double b = blinkAt(t, 0.35);
    eye(cr, cx - 8, cy - 2, 6.5, look, 0.3, b, hex(kLime));
    eye(cr, cx + 8, cy - 2, 6.5, look, 0.3, b, hex(kLime));
    // With y pointing down, angles from 0 to pi trace the lower half of a circle, which makes a
    // smile. The 0.2 trimmed from each end shortens it.
    strokePath(cr, [=](cairo_t* c) { cairo_arc(c, cx, cy + 5, 4, 0.2, kPi - 0.2); }, 2.0, kOutline);
}

// Kind 3: flat deflector craft, nose to the left, mirror plate underneath.
void deflector(cairo_t* cr, int w, int h, double t) {
    // Only cy moves. The x positions are fixed pixels in the 122 px wide frame, from the nose at 4
    // to the rear at 117, so a new width means redrawing the shapes.
    double cy = 39 + 2 * std::sin(t * kTau);
    // Engine glow at the rear (right).
    halo(cr, 116, cy, 14 + 2 * std::sin(t * kTau * 3), hex(kCyan, 0.8));
    auto hull = [=](cairo_t* c) {
        cairo_move_to(c, 4, cy + 2);
        cairo_curve_to(c, 14, cy - 12, 40, cy - 16, 70, cy - 15);
        cairo_curve_to(c, 98, cy - 14, 116, cy - 10, 117, cy);
        cairo_curve_to(c, 116, cy + 9, 100, cy + 12, 70, cy + 12);
        cairo_curve_to(c, 40, cy + 12, 14, cy + 10, 4, cy + 2);
        cairo_close_path(c);
    };
    glaze(cr, hull, 4, cy - 16, 113, 28, hex(0x6A7BC8), Glaze{2.5, kOutline, 0.55, 0.4, 0.45});
    // Mirror plate: a bright strip that sends the ball down.
    auto plate = [=](cairo_t* c) { roundedRect(c, 18, cy + 8, 90, 9, 4.5); };
    // The gradient runs from 18 to 108, the same span as the plate (18 + 90), so an offset of 0 to
    // 1 maps to the plate's full length.
    Gradient pg = Gradient::linear(18, 0, 108, 0);
    double g = std::fmod(t * 1.5, 1.0);
    // The white stop sits at g with a falloff of 0.1 on each side: g = 0.5 gives stops at 0.4, 0.5
    // and 0.6. Clamping keeps the side stops within 0 to 1 and in rising order when g is near
    // either end.
    pg.stop(0, hex(0x7FD8FF))
        .stop(clamp01(g - 0.1), hex(0x7FD8FF))
        .stop(g, hex(0xFFFFFF))
        .stop(clamp01(g + 0.1), hex(0x7FD8FF))
        .stop(1, hex(0x3A9AD9));
    fillPath(cr, plate, pg);
    strokePath(cr, plate, 2.0, kOutline);
    // Cockpit canopy at the nose.
    auto canopy = [=](cairo_t* c) {
        cairo_move_to(c, 18, cy - 6);
        cairo_curve_to(c, 24, cy - 20, 46, cy - 22, 52, cy - 12);
        cairo_line_to(c, 50, cy - 6);
        cairo_close_path(c);
    };
    Gradient cg = Gradient::linear(0, cy - 20, 0, cy - 6);
    cg.stop(0, hex(0xE6FCFF)).stop(1, hex(0x1E8FC8));
    fillPath(cr, canopy, cg);
    strokePath(cr, canopy, 2.0, kOutline);
    // Alien pilot's eyes behind the glass.
    fillPath(
        cr,
        [=](cairo_t* c) {
            circle(c, 31, cy - 11, 2.4);
            circle(c, 38, cy - 12, 2.4);
        },
        hex(kLime));
    // Running lights chase from nose to tail.
    for (int k = 0; k < 6; ++k) {
        double x = 58 + k * 9;
        // Light k is brightest at t = k / 6, and max turns the negative half of the cosine into
        // off. At t = 0.5 light 3 is fully on, lights 2 and 4 are at one half and the others are
        // dark.
        double on = std::max(0.0, std::cos((t * 6 - k) / 6.0 * kTau));
        halo(cr, x, cy - 2, 5, hex(kGold, on));
        fillPath(cr, [=](cairo_t* c) { circle(c, x, cy - 2, 2); }, mix(hex(0x8A6A20), hex(0xFFFFFF), on));
    }
    // Tail fin.
    auto fin = [=](cairo_t* c) { polygon(c, {{92, cy - 12}, {112, cy - 24}, {116, cy - 22}, {110, cy - 8}}); };
    glaze(cr, fin, 92, cy - 24, 24, 16, hex(kMagenta), Glaze{2.0, kOutline, 0.4, 0.4, 0.3});
}

// Kind 4: builder drone with rotor, visor and a repair emitter.
void builder(cairo_t* cr, int w, int h, double t) {
    // The centre is lower than mid-frame to leave room for the rotor. At the bottom of the bob cy
    // is 54.5 and the beam ends at 98.5, just inside the 100 px height, so a longer beam or bigger
    // bob would be cut off.
    double cx = 40.5, cy = 52 + 2.5 * std::sin(t * kTau);
    // Repair beam under the emitter.
    double beam = 0.5 + 0.5 * std::sin(t * kTau * 4);
    Gradient bg = Gradient::linear(0, cy + 24, 0, cy + 44);
    bg.stop(0, hex(kCyan, 0.7 * beam + 0.2)).stop(1, hex(kCyan, 0));
    fillPath(
        cr,
        [=](cairo_t* c) { polygon(c, {{cx - 4, cy + 24}, {cx + 4, cy + 24}, {cx + 12, cy + 44}, {cx - 12, cy + 44}}); },
        bg);
    // Rotor mast and spinning blades.
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx, cy - 22);
            cairo_line_to(c, cx, cy - 32);
        },
        3.5, kOutline);
    double a = t * kTau * 4;
    // The turning blade is seen from the side, so its half length is 30 times the absolute cosine.
    // With 32 frames it goes 30, 21, 0, 21 and repeats. The pale ellipse behind it keeps the full
    // width as motion blur.
    double span = 30 * std::abs(std::cos(a));
    fillPath(cr, [=](cairo_t* c) { ellipse(c, cx, cy - 33, 30, 3.5); }, hex(0xC9D2F5, 0.35));
    auto blade = [=](cairo_t* c) { roundedRect(c, cx - span, cy - 35.5, 2 * span, 5, 2.5); };
    fillPath(cr, blade, hex(0xE6E9F5));
    strokePath(cr, blade, 1.8, kOutline);
    fillPath(cr, [=](cairo_t* c) { circle(c, cx, cy - 33, 3.5); }, hex(kRed));
    strokePath(cr, [=](cairo_t* c) { circle(c, cx, cy - 33, 3.5); }, 1.5, kOutline);
    // Arms with claws, working.
    for (int side : {-1, 1}) {
        // The half turn added for the right arm makes one arm rise while the other falls, by 4 px
        // each way.
        double k = std::sin(t * kTau * 2 + (side > 0 ? kPi : 0)) * 4;
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx + side * 20, cy);
                cairo_line_to(c, cx + side * 28, cy + 8 + k);
                cairo_line_to(c, cx + side * 24, cy + 18 + k);
            },
            6, kOutline);
        strokePath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx + side * 20, cy);
                cairo_line_to(c, cx + side * 28, cy + 8 + k);
                cairo_line_to(c, cx + side * 24, cy + 18 + k);
            },
            2.8, hex(0xC9D2F5));
    }
    auto body = [=](cairo_t* c) { roundedRect(c, cx - 21, cy - 23, 42, 44, 12); };
    glaze(cr, body, cx - 21, cy - 23, 42, 44, hex(kGold), Glaze{2.5, kOutline, 0.55, 0.35, 0.45});
    // Hazard band.
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    // The stripes are 4 px wide with 4 px gaps and start at cx - 30, well outside the body edge at
    // cx - 21. The band therefore reaches both sides, and the clip cuts it to the rounded body.
    for (double s = cx - 30; s < cx + 30; s += 8)
        fillPath(
            cr, [=](cairo_t* c) { polygon(c, {{s, cy + 10}, {s + 4, cy + 10}, {s + 8, cy + 16}, {s + 4, cy + 16}}); },
            kOutline);
    cairo_restore(cr);
    // Visor.
    auto visor = [=](cairo_t* c) { roundedRect(c, cx - 15, cy - 14, 30, 16, 8); };
    fillPath(cr, visor, hex(0x1B0F3A));
    // A swing of 8 px plus the 4.5 px half width of the light gives 12.5, which stays inside the
    // visor's half width of 15.
    double scan = std::sin(t * kTau) * 8;
    halo(cr, cx + scan, cy - 6, 9, hex(kCyan, 0.9));
    fillPath(cr, [=](cairo_t* c) { ellipse(c, cx + scan, cy - 6, 4.5, 4); }, hex(0xE6FCFF));
    strokePath(cr, visor, 2.0, kOutline);
    fillPath(cr, [=](cairo_t* c) { ellipse(c, cx - 6, cy - 11, 6, 1.5); }, {1, 1, 1, 0.5});
    // Emitter nozzle.
    auto noz = [=](cairo_t* c) { roundedRect(c, cx - 6, cy + 18, 12, 8, 3); };
    fillPath(cr, noz, hex(0x5B6390));
    strokePath(cr, noz, 2.0, kOutline);
    fillPath(cr, [=](cairo_t* c) { circle(c, cx, cy + 24, 2.5); }, mix(hex(0x1E7FC8), hex(0xFFFFFF), beam));
}

// Kind 5: orange saucer bomber with a pilot dome and a bomb bay.
void bomber1(cairo_t* cr, int w, int h, double t) {
    double cx = 40.5, cy = 40 + 2.5 * std::sin(t * kTau);
    // Pilot under the glass.
    auto glass = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        // The arc from pi to 2 pi is the upper half. Its flat base at cy - 4 is later covered by
        // the saucer, so the pilot seems to sit inside the hull.
        cairo_arc(c, cx, cy - 4, 17, kPi, 2 * kPi);
        cairo_close_path(c);
    };
    // The glass is painted in two layers with the pilot between them: this tint lies behind him
    // and the white sheen lies in front.
    fillPath(cr, glass, hex(0x7FD8FF, 0.55));
    double nod = std::sin(t * kTau * 2) * 1.5;
    fillPath(cr, [=](cairo_t* c) { ellipse(c, cx, cy - 11 + nod, 8, 7.5); }, hex(kLime));
    strokePath(cr, [=](cairo_t* c) { ellipse(c, cx, cy - 11 + nod, 8, 7.5); }, 1.5, kOutline);
    eye(cr, cx - 3.2, cy - 12 + nod, 2.8, std::cos(t * kTau), 0, blinkAt(t, 0.5), hex(kMagenta));
    eye(cr, cx + 3.2, cy - 12 + nod, 2.8, std::cos(t * kTau), 0, blinkAt(t, 0.5), hex(kMagenta));
    {
        Gradient g = Gradient::linear(0, cy - 21, 0, cy - 4);
        g.stop(0, {1, 1, 1, 0.55}).stop(1, {1, 1, 1, 0.05});
        fillPath(cr, glass, g);
    }
    strokePath(cr, glass, 2.2, kOutline);
    auto saucer = [=](cairo_t* c) { ellipse(c, cx, cy + 3, 29, 11); };
    glaze(cr, saucer, cx - 29, cy - 8, 58, 22, hex(kOrange), Glaze{2.5, kOutline, 0.55, 0.4, 0.4});
    // Ring of lights turning.
    for (int k = 0; k < 7; ++k) {
        // The lamps are pi / 7 apart and move 2 pi / 7 per loop, exactly two places, so their
        // positions match again at the loop end. fmod by pi brings a lamp that passes the right
        // end back to the left.
        double a = kPi * (k + 0.5) / 7 + t * kPi / 3.5;
        double on = 0.5 + 0.5 * std::cos(a * 3.5 - t * kTau * 2);
        double x = cx - 24 * std::cos(std::fmod(a, kPi)), y = cy + 5 + 3 * std::sin(std::fmod(a, kPi));
        halo(cr, x, y, 4, hex(kGold, on));
        fillPath(cr, [=](cairo_t* c) { circle(c, x, y, 1.8); }, mix(hex(0x9A4A10), hex(0xFFFFFF), on));
    }
    // Bomb bay with blinking lamp.
    auto bay = [=](cairo_t* c) { roundedRect(c, cx - 11, cy + 11, 22, 9, 4); };
    glaze(cr, bay, cx - 11, cy + 11, 22, 9, hex(0x5B6390), Glaze{2.0, kOutline, 0.3, 0.4, 0.4});
    // On for the first half of each half loop: with 24 frames, six on and six off, twice over.
    bool lit = std::fmod(t * 2, 1.0) < 0.5;
    if (lit) halo(cr, cx, cy + 22, 7, hex(kRed, 0.9));
    fillPath(cr, [=](cairo_t* c) { circle(c, cx, cy + 20, 2.5); }, lit ? hex(0xFF8A9A) : hex(0x7A1030));
}

// Kind 6: red beetle bomber with golden horns and buzzing wings.
void bomber2(cairo_t* cr, int w, int h, double t) {
    double cx = 45, cy = 44 + 2.5 * std::sin(t * kTau);
    double buzz = std::abs(std::sin(t * kTau * 4));
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 6, cy - 10);
        // The pivot is the wing root set by the translate, so the wing swings from there. The
        // angle runs from 0.5 to 0.85 radians, and side mirrors both the angle and the ellipse
        // offset.
        cairo_rotate(cr, side * (0.5 + 0.35 * buzz));
        auto wing = [side](cairo_t* c) { ellipse(c, side * 10, -14, 9, 20); };
        fillPath(cr, wing, hex(0xE6FCFF, 0.5));
        strokePath(cr, wing, 1.8, withAlpha(kOutline, 0.9));
        cairo_restore(cr);
    }
    // Horns.
    for (int side : {-1, 1}) {
        auto horn = [=](cairo_t* c) {
            cairo_move_to(c, cx + side * 8, cy - 14);
            cairo_curve_to(c, cx + side * 14, cy - 24, cx + side * 22, cy - 26, cx + side * 26, cy - 22);
            cairo_curve_to(c, cx + side * 20, cy - 20, cx + side * 16, cy - 16, cx + side * 14, cy - 10);
            cairo_close_path(c);
        };
        // Both horns pass the same box, which covers the pair from cx - 26 to cx + 26. Change it
        // along with the horn path.
        glaze(cr, horn, cx - 26, cy - 26, 52, 16, hex(kGold), Glaze{2.0, kOutline, 0.5, 0.4, 0.3});
    }
    auto shell = [=](cairo_t* c) { ellipse(c, cx, cy + 2, 25, 20); };
    glaze(cr, shell, cx - 25, cy - 18, 50, 40, hex(kRed), Glaze{2.5, kOutline, 0.6, 0.35, 0.45});
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, cx, cy - 16);
            cairo_line_to(c, cx, cy + 21);
        },
        2.0, withAlpha(kOutline, 0.8));
    fillPath(
        cr,
        [=](cairo_t* c) {
            circle(c, cx - 12, cy + 6, 4);
            circle(c, cx + 12, cy + 6, 4);
            circle(c, cx - 7, cy + 14, 2.5);
            circle(c, cx + 7, cy + 14, 2.5);
        },
        hex(0x5A0A1E, 0.7));
    // Face plate.
    auto face = [=](cairo_t* c) { ellipse(c, cx, cy - 10, 14, 8); };
    // Painted after the horns, shell and seam, so it covers the horn bases and the upper end of
    // the seam line.
    glaze(cr, face, cx - 14, cy - 18, 28, 16, hex(0x3A2F6E), Glaze{2.0, kOutline, 0.3, 0.4, 0.3});
    double b = blinkAt(t, 0.8);
    eye(cr, cx - 6, cy - 10, 4.2, std::sin(t * kTau), 0.2, b, hex(kGold));
    eye(cr, cx + 6, cy - 10, 4.2, std::sin(t * kTau), 0.2, b, hex(kGold));
    // Bomb hanging underneath, swinging.
    double sw = std::sin(t * kTau) * 2;
    fillPath(cr, [=](cairo_t* c) { circle(c, cx + sw, cy + 25, 5.5); }, hex(0x2A2050));
    strokePath(cr, [=](cairo_t* c) { circle(c, cx + sw, cy + 25, 5.5); }, 1.8, kOutline);
    bool lit = std::fmod(t * 3, 1.0) < 0.5;
    fillPath(cr, [=](cairo_t* c) { circle(c, cx + sw, cy + 21, 1.8); }, lit ? hex(0xFF5A6E) : hex(0x7A1030));
}

using Painter = void (*)(cairo_t*, int, int, double);

}  // namespace

void registerEnemies(Registry& r) {
    struct Kind {
        int frames, w, h;
        Painter paint;
    };
    // Row k becomes enemy k + 1 in the frame names, and kEnemyFx in Explosions.cpp follows the
    // same order. The sizes belong to the painters' fixed coordinates, such as cx = 49.5 for a
    // width of 99, so change both together.
    const Kind kinds[6] = {{32, 99, 84, flyer1},   {32, 89, 94, flyer2},  {30, 122, 78, deflector},
                           {32, 81, 100, builder}, {24, 81, 77, bomber1}, {32, 90, 87, bomber2}};
    for (int k = 0; k < 6; ++k) {
        const Kind kind = kinds[k];
        for (int i = 0; i < kind.frames; ++i) {
            // Dividing by the frame count means t never reaches 1: the last of 32 frames has t =
            // 31 / 32. A frame at t = 1 would repeat the first one and make the loop pause.
            double t = double(i) / kind.frames;
            // kind and t are captured by value because the painter can outlive this loop
            // iteration. Frame numbers start at 1, hence i + 1.
            r.add(kAtlas, frameName("enemiesSheet/e_" + std::to_string(k + 1), i + 1), kind.w, kind.h,
                  [kind, t](cairo_t* cr, int w, int h) { kind.paint(cr, w, h, t); });
        }
    }
}

}  // namespace art::game

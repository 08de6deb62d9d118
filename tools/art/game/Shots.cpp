// Shots and projectiles: player laser and its hit, missile, fireball, enemy bomb, cross-hair.
#include "GameModules.h"

namespace art::game {
using namespace gart;

namespace {

// Bolt grows down from its top edge over the frames, then holds.
void laserBolt(cairo_t* cr, int w, int h, int i, int n) {
    // n must be at least 2 because of the division. For h = 32 and n = 5 the length runs from 11.2
    // in frame 0 to 32 in frame 4.
    double len = h * (0.35 + 0.65 * double(i) / (n - 1));
    double cx = w / 2.0;
    // The gradient ends at the current length, not at h, so the tip fades out in the short frames
    // too.
    Gradient g = Gradient::linear(0, 0, 0, len);
    g.stop(0, hex(kCyan, 0.9)).stop(1, hex(kCyan, 0.0));
    fillPath(cr, [=](cairo_t* c) { roundedRect(c, 0.5, 0, w - 1, len, (w - 1) / 2.0); }, g);
    Gradient core = Gradient::linear(0, 0, 0, len);
    core.stop(0, hex(0xFFFFFF)).stop(0.7, hex(0xC8FAFF, 0.9)).stop(1, hex(0xC8FAFF, 0.0));
    fillPath(cr, [=](cairo_t* c) { roundedRect(c, cx - 1.8, 1, 3.6, len - 1, 1.8); }, core);
}

// A burst in n frames: the glow and streaks move outwards while they fade, and the white centre
// shrinks. n must be at least 2.
void laserHit(cairo_t* cr, int w, int h, int i, int n) {
    double t = double(i) / (n - 1), c = w / 2.0;
    double fade = 1 - smooth(t);
    halo(cr, c, c, 6 + 14 * easeOut(t), hex(kCyan, 0.8 * fade));
    halo(cr, c, c, 4 + 6 * (1 - t), hex(0xFFFFFF, fade));
    for (int k = 0; k < 8; ++k) {
        double a = k * kTau / 8 + 0.3;
        // Streaks shorten as they travel, from 8 px long at t = 0 to 2 px at t = 1.
        double r0 = 3 + 12 * easeOut(t), r1 = r0 + 6 * (1 - t) + 2;
        strokePath(
            cr,
            [=](cairo_t* cc) {
                cairo_move_to(cc, c + r0 * std::cos(a), c + r0 * std::sin(a));
                cairo_line_to(cc, c + r1 * std::cos(a), c + r1 * std::sin(a));
            },
            2.0 * fade + 0.5, withAlpha(k % 2 ? hex(0xFFFFFF) : hex(kCyan), fade));
    }
    // The flash belongs to the impact only: sizes 10, 8 and 6 in the first three frames, turning
    // 0.4 rad each time.
    if (i < 3) glint(cr, c, c, 10 - i * 2, {1, 1, 1, 1}, i * 0.4);
}

// Only the flame depends on t; the hull is the same in each frame. The y positions are fixed for
// the 64 px tall tile.
void rocket(cairo_t* cr, int w, int h, double t) {
    const double cx = w / 2.0;
    // Flame first (under the body), flickering in length.
    double fl = 18 + 5 * std::sin(t * kTau) + 3 * std::sin(t * kTau * 2 + 1);
    {
        // Runs to the moving tip, so the flame reaches clear red there whatever its length.
        Gradient g = Gradient::linear(0, 42, 0, 42 + fl);
        g.stop(0, hex(0xFFFFFF)).stop(0.3, hex(kGold)).stop(0.7, hex(kOrange, 0.8)).stop(1, hex(kRed, 0));
        fillPath(
            cr,
            [=](cairo_t* c) {
                cairo_move_to(c, cx - 6, 42);
                cairo_curve_to(c, cx - 6, 48, cx - 2, 42 + fl * 0.8, cx, 42 + fl);
                cairo_curve_to(c, cx + 2, 42 + fl * 0.8, cx + 6, 48, cx + 6, 42);
                cairo_close_path(c);
            },
            g);
        halo(cr, cx, 46, 10, hex(kOrange, 0.6));
    }
    // Fins.
    auto fins = [=](cairo_t* c) {
        // The inner edges lie on the hull's sides at cx - 6 and cx + 6. The hull is painted later
        // and hides the inner half of the fin outline there.
        polygon(c, {{cx - 6, 28}, {cx - 13, 40}, {cx - 13, 44}, {cx - 6, 41}});
        polygon(c, {{cx + 6, 28}, {cx + 13, 40}, {cx + 13, 44}, {cx + 6, 41}});
    };
    fillPath(cr, fins, hex(kRed));
    strokePath(cr, fins, 1.8, kOutline);
    // One path serves as fill, clip and outline, which keeps the three in line when the shape is
    // edited.
    auto body = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - 6, 42);
        cairo_line_to(c, cx - 6, 14);
        cairo_curve_to(c, cx - 6, 7, cx - 2, 2, cx, 1.5);
        cairo_curve_to(c, cx + 2, 2, cx + 6, 7, cx + 6, 14);
        cairo_line_to(c, cx + 6, 42);
        cairo_close_path(c);
    };
    Gradient g = Gradient::linear(cx - 6, 0, cx + 6, 0);
    g.stop(0, hex(0x9AA3C8)).stop(0.35, hex(0xFFFFFF)).stop(1, hex(0x6A7398));
    fillPath(cr, body, g);
    cairo_save(cr);
    // Clears leftovers so that the clip is made of the hull alone.
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    // The nose and stripes are plain full-width rectangles; the clip cuts them to the hull's
    // curve.
    fillPath(cr, [=](cairo_t* c) { cairo_rectangle(c, 0, 0, w, 12); }, hex(kRed));
    fillPath(cr, [=](cairo_t* c) { cairo_rectangle(c, 0, 22, w, 3); }, hex(kCyan));
    fillPath(cr, [=](cairo_t* c) { cairo_rectangle(c, 0, 38, w, 4); }, hex(0x3A2F6E));
    cairo_restore(cr);
    // Stroked after the restore, since the clip would cut away the outer half of the line.
    strokePath(cr, body, 2.0, kOutline);
    fillPath(cr, [=](cairo_t* c) { ellipse(c, cx - 2, 9, 1.4, 3.5); }, {1, 1, 1, 0.8});
}

// Ball wrapped in fire; flames stream back along -x with moving tongues.
void fireBall(cairo_t* cr, int w, int h, double t) {
    // Position and size are absolute for the 80 x 60 tile: the ball sits right of the middle to
    // leave room for the tail.
    const double bx = 40, by = 30, br = 11;
    halo(cr, bx - 6, by, 30, hex(kOrange, 0.45));
    const RGBA cols[3] = {hex(kRed, 0.75), hex(kOrange, 0.9), hex(kGold, 0.95)};
    for (int layer = 0; layer < 3; ++layer) {
        // Layers shrink to 1.0, 0.76 and 0.52, so red stays visible around orange and orange
        // around gold.
        double scale = 1.0 - layer * 0.24;
        for (int k = 0; k < 5; ++k) {
            // t adds one full turn per loop and the other terms only shift the tongues against
            // each other, so the last frame leads back into the first.
            double ph = t * kTau + k * 1.3 + layer * 0.7;
            double off = (k - 2) * 4.5 * scale;
            // The middle tongue, k = 2, gets 12 px extra before scaling and the outer two none,
            // which tapers the tail.
            double len = (30 + 8 * std::sin(ph) + (2 - std::abs(k - 2)) * 6) * scale;
            double wob = 3 * std::sin(ph * 2 + k);
            fillPath(
                cr,
                [=](cairo_t* c) {
                    cairo_move_to(c, bx + 2, by + off - 7 * scale);
                    cairo_curve_to(c, bx - len * 0.4, by + off - 6 * scale, bx - len * 0.7, by + off + wob, bx - len,
                                   by + off * 1.6 + wob);
                    cairo_curve_to(c, bx - len * 0.7, by + off + wob + 3 * scale, bx - len * 0.4, by + off + 6 * scale,
                                   bx + 2, by + off + 7 * scale);
                    cairo_close_path(c);
                },
                cols[layer]);
        }
    }
    // Embers behind.
    Rng rng(31);
    for (int k = 0; k < 7; ++k) {
        // Wraps back to 0 after a full trip. At phase 0.5 the ember is 32 px behind the ball with
        // radius 2.75; by phase 1 its alpha has dropped to 0, so it disappears before the jump.
        double ph = std::fmod(t + rng.uniform(), 1.0);
        double x = bx - 14 - ph * 36, y = by + rng.uniform(-12, 12) + std::sin(ph * 5) * 3;
        halo(cr, x, y, 3.5 * (1 - ph) + 1, hex(kGold, 1 - ph));
    }
    // The colour runs out to clear orange 4 px beyond br, giving a soft edge; the near-white disc
    // of radius 9 on top keeps the centre solid.
    Gradient g = Gradient::radial(bx - 3, by - 3, 0, bx, by, br + 4);
    g.stop(0, hex(0xFFFFFF)).stop(0.45, hex(0xFFF3B0)).stop(0.8, hex(kGold)).stop(1, hex(kOrange, 0));
    fillPath(cr, [=](cairo_t* c) { circle(c, bx, by, br + 4); }, g);
    fillPath(cr, [=](cairo_t* c) { circle(c, bx, by, br - 2); }, hex(0xFFFFFF, 0.85));
}

void bomb(cairo_t* cr, int w, int h, int i) {
    const double c = w / 2.0, r = 10.5;
    // Even frames are lit, so four frames blink twice. The same flag drives the red halo, the lamp
    // colour and the glint.
    bool lit = i % 2 == 0;
    halo(cr, c, c, 14, hex(kRed, lit ? 0.45 : 0.15));
    Gradient g = Gradient::radial(c - 3, c - 3, 0, c, c, r);
    g.stop(0, hex(0x9A8FD0)).stop(0.5, hex(0x4B3F7A)).stop(1, hex(0x1E1640));
    fillPath(cr, [=](cairo_t* k) { circle(k, c, c + 1, r); }, g);
    // Spikes/rivet bands make the spin visible.
    strokePath(cr, [=](cairo_t* k) { ellipse(k, c, c + 1, r, 3.5); }, 1.4, hex(kGold, 0.9));
    strokePath(cr, [=](cairo_t* k) { circle(k, c, c + 1, r); }, 2.0, kOutline);
    fillPath(cr, [=](cairo_t* k) { ellipse(k, c - 3, c - 3, 3, 2); }, {1, 1, 1, 0.6});
    // Blinking lamp on top.
    RGBA lamp = lit ? hex(0xFF5A6E) : hex(0x7A1030);
    fillPath(cr, [=](cairo_t* k) { roundedRect(k, c - 3, 2, 6, 5, 1.5); }, hex(0x5B6390));
    strokePath(cr, [=](cairo_t* k) { roundedRect(k, c - 3, 2, 6, 5, 1.5); }, 1.2, kOutline);
    fillPath(cr, [=](cairo_t* k) { circle(k, c, 3, 2.3); }, lamp);
    // The glint is larger in frame 0 (7) than in frame 2 (5) and turned by 1 rad, so the two
    // flashes differ.
    if (lit) glint(cr, c, 3, 5 + (i == 0 ? 2 : 0), {1, 1, 0.9, 0.95}, i * 0.5);
}

void cross(cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    RGBA col = hex(kRed);
    // The whole sight is drawn wide in the outline colour, then narrow in red, leaving 1.15 px of
    // outline per side. Finishing ring and arms one at a time would put dark lines across the red
    // where they meet.
    for (double lw : {4.5, 2.2}) {
        RGBA k = lw > 3 ? kOutline : col;
        strokePath(cr, [=](cairo_t* cc) { circle(cc, c, c, 12); }, lw, k);
        strokePath(
            cr,
            [=](cairo_t* cc) {
                for (int q = 0; q < 4; ++q) {
                    double a = q * kPi / 2;
                    // Arms run from radius 8 to 18 across the ring at 12 and leave the middle open
                    // for the dot. Each move starts a separate line.
                    cairo_move_to(cc, c + 8 * std::cos(a), c + 8 * std::sin(a));
                    cairo_line_to(cc, c + 18 * std::cos(a), c + 18 * std::sin(a));
                }
            },
            lw, k);
    }
    // Corner brackets.
    strokePath(
        cr,
        [=](cairo_t* cc) {
            for (int q = 0; q < 4; ++q) {
                double a = kPi / 4 + q * kPi / 2;
                // cairo_arc joins its start to the current point with a line; a new sub-path keeps
                // the four brackets apart.
                cairo_new_sub_path(cc);
                cairo_arc(cc, c, c, 17, a - 0.35, a + 0.35);
            }
        },
        1.6, hex(0xFFD0D8, 0.9));
    fillPath(cr, [=](cairo_t* cc) { circle(cc, c, c, 2.5); }, hex(0xFFFFFF));
}

}  // namespace

// Loops that run on phase take t; bolt, hit and bomb use the frame index. The 5 and 7 inside the
// lambdas must match the frame counts passed to addFrames, or the bolt would not end at full
// length and the hit not at t = 1.
void registerShots(Registry& r) {
    addFrames(r, "game0", "laser/newLaser", 5, 10, 32,
              [](cairo_t* cr, int w, int h, int i, double) { laserBolt(cr, w, h, i, 5); });
    addFrames(r, "game0", "laser/hit/newLaserHit", 7, 40, 40,
              [](cairo_t* cr, int w, int h, int i, double) { laserHit(cr, w, h, i, 7); });
    addFrames(r, "game0", "fireball/newFireBall", 10, 80, 60,
              [](cairo_t* cr, int w, int h, int, double t) { fireBall(cr, w, h, t); });
    addFrames(r, "game0", "mainSheet/rocketNormal", 4, 30, 64,
              [](cairo_t* cr, int w, int h, int, double t) { rocket(cr, w, h, t); });
    addFrames(r, "game0", "mainSheet/bombClip", 4, 28, 28,
              [](cairo_t* cr, int w, int h, int i, double) { bomb(cr, w, h, i); });
    r.add("game0", "mainSheet/guidedMissileCross", 40, 40, cross);
}

}  // namespace art::game

// The player's side: ball, paddle-ships, weapon mounts and the barrier.
#include "GameModules.h"

namespace art::game {
using namespace gart;

namespace {

// Paints the ball, the paddle hulls, the weapon mounts that go with them and the barrier, and
// registers each with the canvas size its painter receives. One hull painter serves both paddle
// widths, because only its straight middle stretches. The mounts rely mostly on fixed coordinates,
// so changing their registered size means changing the numbers in their painters too. Painting
// order matters throughout: later shapes hide the joints and cut ends of earlier ones.
constexpr char kAtlas[] = "game0";

void ball(cairo_t* cr, int w, int) {
    double c = w / 2.0, r = c - 1.5;
    halo(cr, c, c, c, hex(kCyan, 0.35));
    // The inner centre is moved up and left to place the highlight there. The gradient runs to r
    // while the disc stops at r - 1, so the darkest tone lies under the outline.
    Gradient g = Gradient::radial(c - r * 0.35, c - r * 0.4, 0, c, c, r);
    g.stop(0, hex(0xFFFFFF)).stop(0.35, hex(0xD8F6FF)).stop(0.8, hex(0x58B8E8)).stop(1, hex(0x2A4FA0));
    fillPath(cr, [&](cairo_t* k) { circle(k, c, c, r - 1); }, g);
    // A 2 px stroke centred on r - 1 ends exactly at r, 9.5 px from the centre on the 22 px
    // canvas.
    strokePath(cr, [&](cairo_t* k) { circle(k, c, c, r - 1); }, 2.0, kOutline);
    fillPath(cr, [&](cairo_t* k) { ellipse(k, c - 2.5, c - 3.5, 3.6, 2.4); }, {1, 1, 1, 0.9});
}

// Paddle-ship of width w: hull, cockpit, wing tips and two engines 30 px in from the ends.
void paddleShip(cairo_t* cr, int w, int h) {
    // Three pixels of margin at each end hold the outer half of the 2.5 px outline.
    const double l = 3, rgt = w - 3;
    // Engines hang under the hull; their nozzles sit at the bottom, 10 px above it the jets start.
    for (double ex : {30.0, w - 30.0}) {
        // The pods start at y 12 and the hull, painted later, reaches down to 21, so their upper
        // parts are hidden and they seem to hang beneath it.
        auto pod = [ex](cairo_t* c) { roundedRect(c, ex - 9, 12, 18, 17, 5); };
        glaze(cr, pod, ex - 9, 12, 18, 17, hex(0x5B6390), Glaze{2.0, kOutline, 0.3, 0.4, 0.4});
        fillPath(cr, [ex](cairo_t* c) { roundedRect(c, ex - 6, 25, 12, 4.5, 2); }, hex(0x1B0F3A));
        halo(cr, ex, 28, 9, hex(kCyan, 0.8));
        fillPath(cr, [ex](cairo_t* c) { ellipse(c, ex, 27.5, 4.5, 1.8); }, hex(0xE6FCFF));
    }
    // The ends use fixed offsets from l and rgt, so only the two horizontal runs grow with width.
    // The same corner curves therefore fit both the 122 px and the 162 px paddle.
    auto hull = [=](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, l, 13);
        cairo_curve_to(c, l, 6, l + 6, 2, l + 16, 2);
        cairo_line_to(c, rgt - 16, 2);
        cairo_curve_to(c, rgt - 6, 2, rgt, 6, rgt, 13);
        cairo_curve_to(c, rgt, 18, rgt - 6, 21, rgt - 14, 21);
        cairo_line_to(c, l + 14, 21);
        cairo_curve_to(c, l + 6, 21, l, 18, l, 13);
        cairo_close_path(c);
    };
    Glaze g;
    // Outline and gloss are turned off here because both are painted by hand below, after the
    // coloured trim that would otherwise cover them.
    g.outline = 0;
    g.gloss = 0;
    glaze(cr, hull, l, 2, rgt - l, 19, hex(0xC9D2F5), g);
    cairo_save(cr);
    cairo_new_path(cr);
    hull(cr);
    // The trim below consists of plain rectangles that overrun the hull; this clip gives them its
    // curved edge.
    cairo_clip(cr);
    // Magenta wing tips and a cyan racing stripe.
    fillPath(
        cr,
        [=](cairo_t* c) {
            cairo_rectangle(c, 0, 0, 17, h);
            cairo_rectangle(c, w - 17, 0, 17, h);
        },
        hex(kMagenta));
    fillPath(
        cr,
        [=](cairo_t* c) {
            cairo_rectangle(c, 0, 0, 17, 6);
            cairo_rectangle(c, w - 17, 0, 17, 6);
        },
        withAlpha(lighten(hex(kMagenta), 0.5), 0.6));
    fillPath(cr, [=](cairo_t* c) { cairo_rectangle(c, 17, 13, w - 34, 3); }, hex(kCyan));
    // The shade covers the hull from just below the cyan stripe to beyond its bottom at 21,
    // darkening the underside of the wing tips as well.
    fillPath(cr, [=](cairo_t* c) { cairo_rectangle(c, 0, 16, w, 6); }, hex(0x3A2F6E, 0.45));
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, 17, 2);
            cairo_line_to(c, 17, 21);
            cairo_move_to(c, w - 17, 2);
            cairo_line_to(c, w - 17, 21);
        },
        1.2, withAlpha(kOutline, 0.6));
    {
        Gradient gl = Gradient::linear(0, 2, 0, 9);
        gl.stop(0, {1, 1, 1, 0.85}).stop(1, {1, 1, 1, 0.08});
        fillPath(cr, [=](cairo_t* c) { roundedRect(c, l + 5, 3, rgt - l - 10, 5.5, 3); }, gl);
    }
    cairo_restore(cr);
    // Stroked after the clip is released, so the outline keeps its full width.
    strokePath(cr, hull, 2.5, kOutline);
    // Cockpit dome in the middle.
    double cx = w / 2.0;
    auto dome = [cx](cairo_t* c) {
        cairo_new_sub_path(c);
        // Cairo's y axis points down, so the arc from pi to 2 pi passes over the top: the dome
        // rises from y 13 to y 3, and closing the path gives it a flat base on the stripe's upper
        // edge.
        cairo_arc(c, cx, 13, 10, kPi, 2 * kPi);
        cairo_close_path(c);
    };
    {
        Gradient gd = Gradient::radial(cx - 3, 6, 0, cx, 11, 11);
        gd.stop(0, hex(0xE6FCFF)).stop(0.4, hex(kCyan)).stop(1, hex(0x1E5FA8));
        fillPath(cr, dome, gd);
    }
    strokePath(cr, dome, 2.0, kOutline);
    fillPath(cr, [cx](cairo_t* c) { ellipse(c, cx - 3.5, 7, 3, 1.6); }, {1, 1, 1, 0.9});
    // Running lights.
    for (double x : {9.0, w - 9.0}) {
        halo(cr, x, 9, 4, hex(kGold, 0.9));
        fillPath(cr, [x](cairo_t* c) { circle(c, x, 9, 1.5); }, hex(0xFFFFFF));
    }
}

void laserSide(cairo_t* cr, int w, int h) {
    // All coordinates are for an 8 x 20 canvas, and w and h are not used.
    auto body = [](cairo_t* c) { roundedRect(c, 1.2, 6, 5.6, 13, 2); };
    glaze(cr, body, 1, 6, 6, 13, hex(0x5B6390), Glaze{1.5, kOutline, 0.4, 0.4, 0.4});
    // The barrel ends at 7.8, below the body's top at 6, and is painted second so that it overlaps
    // the body without a gap.
    auto barrel = [](cairo_t* c) { roundedRect(c, 2.4, 0.8, 3.2, 7, 1.2); };
    fillPath(cr, barrel, hex(0xC9D2F5));
    strokePath(cr, barrel, 1.2, kOutline);
    fillPath(cr, [](cairo_t* c) { roundedRect(c, 2.6, 1.0, 2.8, 2.2, 1); }, hex(kCyan));
    fillPath(cr, [](cairo_t* c) { cairo_rectangle(c, 2, 12, 4, 2); }, hex(kCyan));
}

void laserMiddle(cairo_t* cr, int w, int h) {
    halo(cr, 14, 3, 7, hex(kCyan, 0.7));
    // Here the barrel goes first: it reaches 14.2, and the domed base, which starts at 8, then
    // covers its lower end.
    auto barrel = [](cairo_t* c) { roundedRect(c, 10.5, 1.2, 7, 13, 2.5); };
    glaze(cr, barrel, 10.5, 1.2, 7, 13, hex(0xC9D2F5), Glaze{1.6, kOutline, 0.5, 0.3, 0.35});
    fillPath(cr, [](cairo_t* c) { roundedRect(c, 11.5, 2.0, 5, 3, 1.2); }, hex(kCyan));
    auto base = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 14, 20, 12, kPi, 2 * kPi);
        cairo_close_path(c);
    };
    glaze(cr, base, 2, 8, 24, 12.5, hex(0x4A5BA8), Glaze{1.8, kOutline, 0.6, 0.4, 0.3});
    fillPath(cr, [](cairo_t* c) { circle(c, 14, 15, 2.5); }, hex(kCyan));
    fillPath(cr, [](cairo_t* c) { circle(c, 13.3, 14.3, 0.9); }, hex(0xFFFFFF));
}

// One missile pod centred at cx: a cradle with a red-nosed rocket standing in it.
void missilePod(cairo_t* cr, double cx, RGBA nose) {
    // The rocket is 8 px wide and cut off square at y 15. The cradle covers y 9 to 19 and is
    // painted last, hiding that cut and its outline.
    auto rocket = [cx](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - 4, 15);
        cairo_line_to(c, cx - 4, 6);
        cairo_curve_to(c, cx - 4, 2, cx - 1.5, 0.8, cx, 0.8);
        cairo_curve_to(c, cx + 1.5, 0.8, cx + 4, 2, cx + 4, 6);
        cairo_line_to(c, cx + 4, 15);
        cairo_close_path(c);
    };
    // Running the gradient across the body, with the brightest stop left of the middle, makes the
    // flat shape look round.
    Gradient g = Gradient::linear(cx - 4, 0, cx + 4, 0);
    g.stop(0, hex(0x9AA3C8)).stop(0.4, hex(0xFFFFFF)).stop(1, hex(0x7C86A8));
    fillPath(cr, rocket, g);
    cairo_save(cr);
    cairo_new_path(cr);
    rocket(cr);
    cairo_clip(cr);
    // The nose band is wider than the rocket and takes its curve from the clip. Its colour comes
    // from the caller, red for the normal launcher and lime for the guided one.
    fillPath(cr, [cx](cairo_t* c) { cairo_rectangle(c, cx - 5, 0, 10, 5.5); }, nose);
    cairo_restore(cr);
    strokePath(cr, rocket, 1.4, kOutline);
    auto cradle = [cx](cairo_t* c) { roundedRect(c, cx - 8, 9, 16, 10, 3); };
    glaze(cr, cradle, cx - 8, 9, 16, 10, hex(0x5B6390), Glaze{1.6, kOutline, 0.45, 0.4, 0.4});
    fillPath(cr, [cx](cairo_t* c) { cairo_rectangle(c, cx - 5, 13, 10, 1.6); }, hex(kGold, 0.9));
}

void launcherNormal(cairo_t* cr, int w, int h) {
    // The rail runs from 12 to w - 12 and the cradles reach 8 px either side of their centres, so
    // painting the pods afterwards hides both rail ends.
    auto rail = [w](cairo_t* c) { roundedRect(c, 12, 13, w - 24, 5, 2); };
    glaze(cr, rail, 12, 13, w - 24, 5, hex(0x3A2F6E), Glaze{1.4, kOutline, 0.3, 0.3, 0.3});
    missilePod(cr, 10, hex(kRed));
    missilePod(cr, w - 10, hex(kRed));
}

void launcherGuided(cairo_t* cr, int w, int h) {
    auto rail = [w](cairo_t* c) { roundedRect(c, 3, 13, w - 6, 5, 2); };
    glaze(cr, rail, 3, 13, w - 6, 5, hex(0x3A2F6E), Glaze{1.4, kOutline, 0.3, 0.3, 0.3});
    missilePod(cr, 25, hex(kLime));
    // Sensor lens beside the pod.
    for (double x : {8.0, 42.0}) {
        fillPath(cr, [x](cairo_t* c) { circle(c, x, 13, 4.2); }, hex(0x1B0F3A));
        halo(cr, x, 13, 6, hex(kLime, 0.6));
        fillPath(cr, [x](cairo_t* c) { circle(c, x, 13, 2.4); }, hex(kLime));
        fillPath(cr, [x](cairo_t* c) { circle(c, x - 0.8, 12.2, 0.8); }, hex(0xFFFFFF));
    }
}

void barrier(cairo_t* cr, int w, int h) {
    double cy = h / 2.0;
    Gradient g = Gradient::linear(0, 0, 0, h);
    g.stop(0, hex(kCyan, 0)).stop(0.5, hex(kCyan, 0.55)).stop(1, hex(kCyan, 0));
    fillPath(cr, [w, h](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); }, g);
    // Energy ripple along the line.
    cairo_save(cr);
    cairo_new_path(cr);
    for (int x = 0; x <= w; x += 2) {
        // The fast wave repeats about every 140 px and the slow one swells and fades it, so the
        // ripple strays at most 2.6 px from the centre line.
        double y = cy + 2.6 * std::sin(x * 0.045) * std::sin(x * 0.011 + 1);
        if (x == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_set_line_width(cr, 2.0);
    setColor(cr, hex(0xB8F6FF, 0.8));
    cairo_stroke(cr);
    cairo_restore(cr);
    // The core covers 2 px either side of the centre. The ripple's stroke adds 1 px to its offset,
    // so it shows only where it strays more than 1 px.
    fillPath(cr, [w, cy](cairo_t* c) { roundedRect(c, 0, cy - 2, w, 4, 2); }, hex(0xE6FCFF));
    // Emitter nodes every 96 px.
    for (int x = 0; x <= w; x += 96) {
        // At width 768 the loop gives nine nodes, and the clamp moves the first from 0 to 7 and
        // the last from 768 to 761, so their 4 px discs are not cut by the canvas edge.
        double nx = std::clamp<double>(x, 7, w - 7);
        halo(cr, nx, cy, 10, hex(kCyan, 0.8));
        fillPath(cr, [nx, cy](cairo_t* c) { circle(c, nx, cy, 4); }, hex(0xFFFFFF));
        strokePath(cr, [nx, cy](cairo_t* c) { circle(c, nx, cy, 4); }, 1.5, hex(0x1E5FA8, 0.9));
    }
}

}  // namespace

void registerPaddle(Registry& r) {
    r.add(kAtlas, "mainSheet/ball_normal", 22, 22, ball);
    // Both paddles share one painter and height, so engines, wing tips and lights keep the same
    // distance from the ends; the engines sit at 30 and 92 here, and at 30 and 132 on the wider
    // one.
    r.add(kAtlas, "mainSheet/paddleNormal", 122, 32, paddleShip);
    r.add(kAtlas, "mainSheet/paddleDouble", 162, 32, paddleShip);
    r.add(kAtlas, "mainSheet/laserSide", 8, 20, laserSide);
    r.add(kAtlas, "mainSheet/laserMiddle", 28, 22, laserMiddle);
    r.add(kAtlas, "mainSheet/paddleMissileLauncherNormal", 76, 20, launcherNormal);
    r.add(kAtlas, "mainSheet/paddleMissileLauncherGuided", 50, 20, launcherGuided);
    r.add(kAtlas, "mainSheet/bottom_barrier", 768, 22, barrier);
}

}  // namespace art::game

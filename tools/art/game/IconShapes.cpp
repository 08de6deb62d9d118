/*
 * Draws pictograms around the origin, roughly within 30 units each way, from the shared glaze,
 * halo, heart and star helpers. drawSymbol scales the context and picks one symbol; drawWeapon
 * does the same by number and also serves the HUD gauges, so both places show the same weapon
 * pictures. Callers first translate to where the symbol should be centred. Most symbols are
 * painted from back to front, with glows first and highlights last, so the order of calls within
 * them matters.
 */
#include "IconShapes.h"

namespace art::game {
using namespace gart;

namespace {

const RGBA kWhite = {1, 1, 1, 1};

void heartSym(cairo_t* cr) {
    auto p = [](cairo_t* c) { heart(c, 0, 2, 22); };
    // The box is the heart's centre (0, 2) plus and minus its radius of 22.
    glaze(cr, p, -22, -20, 44, 44, hex(kRed), Glaze{3.0, kOutline, 0.7, 0.4, 0.35});
    glint(cr, -10, -9, 6, {1, 1, 1, 0.95});
}

void ballSym(cairo_t* cr, double x, double y, double r) {
    // The gradient starts from a point up and to the left of the centre, which makes the ball look
    // lit from there. The white ellipse below sits on the same side.
    Gradient g = Gradient::radial(x - r * 0.35, y - r * 0.4, 0, x, y, r);
    g.stop(0, hex(0xFFFFFF)).stop(0.4, hex(0xD8F6FF)).stop(0.85, hex(0x58B8E8)).stop(1, hex(0x2A4FA0));
    fillPath(cr, [=](cairo_t* c) { circle(c, x, y, r); }, g);
    strokePath(cr, [=](cairo_t* c) { circle(c, x, y, r); }, 2.5, kOutline);
    fillPath(cr, [=](cairo_t* c) { ellipse(c, x - r * 0.3, y - r * 0.38, r * 0.32, r * 0.2); }, {1, 1, 1, 0.9});
}

void fireBallSym(cairo_t* cr) {
    // Flames stream up-left from a white-hot ball.
    auto flame = [](cairo_t* c, double k) {
        // The factor k scales each coordinate about the origin, so the same outline serves for the
        // red, orange and gold layers at 1.0, 0.75 and 0.5.
        cairo_move_to(c, 12 * k, 14 * k);
        cairo_curve_to(c, -14 * k, 18 * k, -22 * k, 0, -24 * k, -26 * k);
        cairo_curve_to(c, -14 * k, -14 * k, -10 * k, -22 * k, -6 * k, -28 * k);
        cairo_curve_to(c, -4 * k, -16 * k, 4 * k, -20 * k, 10 * k, -26 * k);
        cairo_curve_to(c, 10 * k, -14 * k, 22 * k, -10 * k, 24 * k, 2 * k);
        cairo_curve_to(c, 24 * k, 10 * k, 18 * k, 14 * k, 12 * k, 14 * k);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_translate(cr, 2, 4);
    fillPath(cr, [&](cairo_t* c) { flame(c, 1.0); }, hex(kRed));
    strokePath(cr, [&](cairo_t* c) { flame(c, 1.0); }, 3.0, kOutline);
    fillPath(
        cr,
        [&](cairo_t* c) {
            // The shift is made inside the path callback and not undone there. It counts on
            // fillPath restoring the transform; otherwise this shift would add to the one of the
            // next layer.
            cairo_translate(c, 1, 2);
            flame(c, 0.75);
        },
        hex(kOrange));
    fillPath(
        cr,
        [&](cairo_t* c) {
            cairo_translate(c, 2, 4);
            flame(c, 0.5);
        },
        hex(kGold));
    // The gradient's bright point lies 2 units up and left of the ball's centre. It ends at radius
    // 12, slightly outside the 11 unit ball, so the rim does not quite reach full gold.
    Gradient g = Gradient::radial(2, 0, 0, 4, 2, 12);
    g.stop(0, kWhite).stop(0.6, hex(0xFFF3B0)).stop(1, hex(kGold));
    fillPath(cr, [](cairo_t* c) { circle(c, 4, 2, 11); }, g);
    strokePath(cr, [](cairo_t* c) { circle(c, 4, 2, 11); }, 2.0, hex(0xB4420A, 0.9));
    cairo_restore(cr);
}

// A vertical pill centred on (x, 0), with a white core 40% as wide that stops 3 units short of
// each end. For length 44 and width 11 the body runs from -22 to 22, and the core is 4.4 wide and
// 38 long. A length of 6 or less would leave no core.
void boltSym(cairo_t* cr, double x, double len, double wid) {
    halo(cr, x, 0, len * 0.7, hex(kCyan, 0.55));
    auto body = [=](cairo_t* c) { roundedRect(c, x - wid / 2, -len / 2, wid, len, wid / 2); };
    fillPath(cr, body, hex(kCyan));
    strokePath(cr, body, 2.5, kOutline);
    fillPath(
        cr, [=](cairo_t* c) { roundedRect(c, x - wid * 0.2, -len / 2 + 3, wid * 0.4, len - 6, wid * 0.2); }, kWhite);
}

void multiBallSym(cairo_t* cr) {
    // The centres lie 24 apart at the bottom and about 23.3 on the slant. Balls of radius 11 do
    // not meet, but their 2.5 outlines overlap a little, and the top ball, drawn last, lies over
    // the others.
    ballSym(cr, -12, 9, 11);
    ballSym(cr, 12, 9, 11);
    ballSym(cr, 0, -11, 11);
}

void snailSym(cairo_t* cr) {
    // Body.
    auto body = [](cairo_t* c) {
        cairo_move_to(c, -26, 18);
        cairo_curve_to(c, -26, 10, -18, 10, -10, 10);
        cairo_line_to(c, 16, 10);
        cairo_curve_to(c, 20, 10, 20, -2, 22, -10);
        cairo_curve_to(c, 24, -16, 30, -14, 29, -6);
        cairo_curve_to(c, 28, 4, 28, 18, 18, 20);
        cairo_line_to(c, -22, 20);
        cairo_close_path(c);
    };
    // The box covers the body's extent, -26 to 30 across and -16 to 20 down, including the raised
    // head.
    glaze(cr, body, -26, -16, 56, 36, hex(kLime), Glaze{2.5, kOutline, 0.5, 0.35, 0.35});
    strokePath(
        cr,
        [](cairo_t* c) {
            cairo_move_to(c, 24, -12);
            cairo_line_to(c, 21, -22);
            cairo_move_to(c, 28, -11);
            cairo_line_to(c, 30, -21);
        },
        2.2, kOutline);
    // The dots sit on the ends of the feelers, (21, -22) and (30, -21), so both sets of numbers
    // must be moved together.
    fillPath(
        cr,
        [](cairo_t* c) {
            circle(c, 21, -22, 2.5);
            circle(c, 30, -21, 2.5);
        },
        kOutline);
    // Shell with spiral.
    auto shell = [](cairo_t* c) { circle(c, -4, -2, 16); };
    // Painted after the body, so the shell hides the part of the back it rests on.
    glaze(cr, shell, -20, -18, 32, 32, hex(kOrange), Glaze{2.5, kOutline, 0.55, 0.4, 0.35});
    strokePath(
        cr,
        [](cairo_t* c) {
            for (double a = 0; a < kTau * 2.2; a += 0.15) {
                double r = 2 + a * 1.7;
                double x = -4 + r * std::cos(a), y = -2 + r * std::sin(a);
                // The exact comparison holds because the first pass uses the literal 0. It starts
                // the line with a move; every later pass adds a straight piece, short enough at
                // 0.15 radians to look curved.
                if (a == 0) cairo_move_to(c, x, y);
                else cairo_line_to(c, x, y);
            }
        },
        2.2, hex(0x8A3A05, 0.9));
}

void wideSym(cairo_t* cr) {
    auto bar = [](cairo_t* c) { roundedRect(c, -16, -6, 32, 12, 6); };
    glaze(cr, bar, -16, -6, 32, 12, hex(0xC9D2F5), Glaze{2.5, kOutline, 0.6, 0.3, 0.35});
    fillPath(cr, [](cairo_t* c) { cairo_rectangle(c, -10, -1, 20, 3); }, hex(kCyan));
    for (int side : {-1, 1}) {
        // Multiplying by side mirrors one arrow into the other: tips at -30 and 30, bases at -19
        // and 19. The bar ends at 16, which leaves a gap of 3 before its outline.
        auto arrow = [side](cairo_t* c) { polygon(c, {{side * 30.0, 0}, {side * 19.0, -11}, {side * 19.0, 11}}); };
        cairo_save(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        fillPath(cr, arrow, hex(kLime));
        strokePath(cr, arrow, 2.5, kOutline);
        cairo_restore(cr);
    }
}

void barrierSym(cairo_t* cr) {
    auto shield = [](cairo_t* c) {
        cairo_move_to(c, 0, -24);
        cairo_curve_to(c, 8, -18, 14, -18, 18, -18);
        cairo_curve_to(c, 18, -2, 12, 8, 0, 14);
        cairo_curve_to(c, -12, 8, -18, -2, -18, -18);
        cairo_curve_to(c, -14, -18, -8, -18, 0, -24);
        cairo_close_path(c);
    };
    // The box matches the shield's bounds, 36 wide and from -24 down to 14.
    glaze(cr, shield, -18, -24, 36, 38, hex(kBlue), Glaze{2.5, kOutline, 0.6, 0.4, 0.35});
    fillPath(cr, [](cairo_t* c) { starPath(c, 0, -5, 8, 3.5, 5); }, hex(0xFFFFFF));
    // Centred on the same height as the bar below, whose middle is at 20. It comes after the
    // shield, so its light also falls on the shield's lower tip.
    halo(cr, 0, 20, 26, hex(kCyan, 0.7));
    auto line = [](cairo_t* c) { roundedRect(c, -28, 17, 56, 6, 3); };
    fillPath(cr, line, hex(0xE6FCFF));
    strokePath(cr, line, 2.0, hex(0x1E5FA8, 0.9));
}

void ghostSym(cairo_t* cr) {
    auto ghost = [](cairo_t* c) {
        cairo_move_to(c, -18, 22);
        cairo_line_to(c, -18, -4);
        // One curve forms the whole head. Its control points are at -30 but the curve peaks at
        // -23.5, which is why the gradient below starts at -24.
        cairo_curve_to(c, -18, -30, 18, -30, 18, -4);
        cairo_line_to(c, 18, 22);
        // The hem zigzags between 22 and 16 in steps of 6, from the right side back to the left.
        cairo_line_to(c, 12, 16);
        cairo_line_to(c, 6, 22);
        cairo_line_to(c, 0, 16);
        cairo_line_to(c, -6, 22);
        cairo_line_to(c, -12, 16);
        cairo_close_path(c);
    };
    halo(cr, 0, 0, 30, hex(kViolet, 0.6));
    Gradient g = Gradient::linear(0, -24, 0, 22);
    g.stop(0, hex(0xFFFFFF)).stop(1, hex(0xC9B8FF));
    fillPath(cr, ghost, g);
    strokePath(cr, ghost, 2.5, kOutline);
    fillPath(
        cr,
        [](cairo_t* c) {
            ellipse(c, -7, -6, 3.5, 5);
            ellipse(c, 7, -6, 3.5, 5);
        },
        kOutline);
    // Both glints sit 1 unit left of and 2 above their eye's centre. Shifting them the same way,
    // not mirrored, makes the eyes look in one direction.
    fillPath(
        cr,
        [](cairo_t* c) {
            circle(c, -8, -8, 1.3);
            circle(c, 6, -8, 1.3);
        },
        kWhite);
    fillPath(cr, [](cairo_t* c) { ellipse(c, 0, 5, 4, 2.5); }, hex(kMagenta, 0.8));
}

void crosshair(cairo_t* cr, double x, double y, double r, RGBA col) {
    // Two passes over the same lines: 4.5 wide in the outline colour, then 2.2 in col, leaving a
    // dark edge of 1.15 on each side. The lw > 3 test tells the passes apart.
    for (double lw : {4.5, 2.2}) {
        RGBA k = lw > 3 ? kOutline : col;
        strokePath(cr, [=](cairo_t* c) { circle(c, x, y, r); }, lw, k);
        strokePath(
            cr,
            [=](cairo_t* c) {
                for (int q = 0; q < 4; ++q) {
                    double a = q * kPi / 2;
                    // The ticks run from half the radius to 1.45 times the radius, so they cross
                    // the ring and leave the centre open. For r = 9 that is 4.5 to 13.05.
                    cairo_move_to(c, x + r * 0.5 * std::cos(a), y + r * 0.5 * std::sin(a));
                    cairo_line_to(c, x + r * 1.45 * std::cos(a), y + r * 1.45 * std::sin(a));
                }
            },
            lw, k);
    }
}

void starSym(cairo_t* cr) { goldStar(cr, 0, 2, 25, hex(kGold), 3.0); }

void magnetSym(cairo_t* cr) {
    auto u = [](cairo_t* c) {
        cairo_new_sub_path(c);
        // From 180 to 360 degrees the arc passes over the top, since y points down in cairo. The
        // right leg then follows down to 20.
        cairo_arc(c, 0, 0, 22, kPi, kTau);
        cairo_line_to(c, 22, 20);
        cairo_line_to(c, 10, 20);
        cairo_line_to(c, 10, 0);
        // The inner bow is traced backwards, from right to left, so the outline returns along the
        // inside and encloses just the U-shaped band.
        cairo_arc_negative(c, 0, 0, 10, 0, -kPi);
        cairo_line_to(c, -10, 20);
        cairo_line_to(c, -22, 20);
        cairo_close_path(c);
    };
    cairo_save(cr);
    cairo_translate(cr, 0, -4);
    glaze(cr, u, -22, -22, 44, 42, hex(kRed), Glaze{2.5, kOutline, 0.6, 0.35, 0.35});
    for (double x : {-16.0, 16.0}) {
        // Each tip covers the last 8 units of a leg, from 12 to 20, and is exactly as wide as the
        // leg: -22 to -10 on the left, 10 to 22 on the right.
        auto tip = [x](cairo_t* c) { cairo_rectangle(c, x - 6, 12, 12, 8); };
        fillPath(cr, tip, hex(0xE6E9F5));
        strokePath(cr, tip, 2.2, kOutline);
    }
    cairo_restore(cr);
}

void lightningSym(cairo_t* cr) {
    auto bolt = [](cairo_t* c) { polygon(c, {{6, -28}, {-16, 4}, {-2, 4}, {-8, 28}, {16, -6}, {2, -6}}); };
    halo(cr, 0, 0, 28, hex(kGold, 0.6));
    cairo_save(cr);
    // Set before glaze because glaze strokes the outline itself; the save around it keeps the
    // setting from reaching later drawing.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    glaze(cr, bolt, -16, -28, 32, 56, hex(kGold), Glaze{2.5, kOutline, 0.6, 0.4, 0.3});
    cairo_restore(cr);
}

void mysterySym(cairo_t* cr) {
    halo(cr, 0, 0, 28, hex(kMagenta, 0.5));
    // textPath centres the sign across but not in height, so the baseline of 21 is what places it
    // vertically. A different font size needs a new baseline.
    auto q = [](cairo_t* c) { textPath(c, "?", 58, 0, 21); };
    strokePath(cr, q, 7, kOutline);
    Gradient g = Gradient::linear(0, -22, 0, 22);
    g.stop(0, hex(0xFFFFFF)).stop(1, hex(0xFF9BF0));
    fillPath(cr, q, g);
}

}  // namespace

// The nose points up; at scale 1 the drawing reaches from -23 at the tip to 31 at the end of the
// flame, and 13 to each side. nose colours the fins as well as the tip.
void drawRocket(cairo_t* cr, double s, RGBA nose) {
    cairo_save(cr);
    cairo_scale(cr, s, s);
    auto fins = [](cairo_t* c) {
        polygon(c, {{-6, 6}, {-13, 16}, {-13, 21}, {-6, 17}});
        polygon(c, {{6, 6}, {13, 16}, {13, 21}, {6, 17}});
    };
    // Fins and flame go first so that the body covers their inner edges.
    fillPath(cr, fins, nose);
    strokePath(cr, fins, 2.2, kOutline);
    Gradient fl = Gradient::linear(0, 17, 0, 30);
    // The last stop has opacity 0 at 30, so the flame fades out just before its point at 31.
    fl.stop(0, hex(0xFFFFFF)).stop(0.4, hex(kGold)).stop(1, hex(kOrange, 0.0));
    fillPath(cr, [](cairo_t* c) { polygon(c, {{-5, 17}, {5, 17}, {0, 31}}); }, fl);
    auto body = [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -6, 19);
        cairo_line_to(c, -6, -10);
        cairo_curve_to(c, -6, -17, -2, -22, 0, -23);
        cairo_curve_to(c, 2, -22, 6, -17, 6, -10);
        cairo_line_to(c, 6, 19);
        cairo_close_path(c);
    };
    // The gradient runs across the body with its brightest spot at 35%, left of the middle, which
    // makes the flat shape look like a tube.
    Gradient g = Gradient::linear(-6, 0, 6, 0);
    g.stop(0, hex(0x9AA3C8)).stop(0.35, hex(0xFFFFFF)).stop(1, hex(0x6A7398));
    fillPath(cr, body, g);
    // The clip lets plain rectangles colour the nose and the band while the body's curves shape
    // them. It ends before the outline, whose outer half would otherwise be lost.
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    fillPath(cr, [](cairo_t* c) { cairo_rectangle(c, -8, -24, 16, 12); }, nose);
    fillPath(cr, [](cairo_t* c) { cairo_rectangle(c, -8, 0, 16, 3); }, hex(kCyan));
    cairo_restore(cr);
    strokePath(cr, body, 2.5, kOutline);
    cairo_restore(cr);
}

void drawCart(cairo_t* cr, double s, RGBA col) {
    cairo_save(cr);
    cairo_scale(cr, s, s);
    auto cart = [](cairo_t* c) {
        cairo_move_to(c, -24, -16);
        cairo_line_to(c, -16, -16);
        cairo_line_to(c, -10, 8);
        cairo_line_to(c, 16, 8);
        cairo_line_to(c, 22, -10);
        cairo_line_to(c, -14, -10);
    };
    // The path is left open, so it forms the handle and frame as a line. Stroking it at 9 and then
    // at 4.5 leaves a dark edge of 2.25 on each side.
    strokePath(cr, cart, 9, kOutline);
    strokePath(cr, cart, 4.5, col);
    fillPath(cr, [](cairo_t* c) { polygon(c, {{-12, -7}, {19, -7}, {15, 5}, {-9, 5}}); }, col);
    for (double x : {-6.0, 12.0}) {
        fillPath(cr, [x](cairo_t* c) { circle(c, x, 16, 5.5); }, kOutline);
        fillPath(cr, [x](cairo_t* c) { circle(c, x, 16, 3); }, col);
    }
    cairo_restore(cr);
}

// Scales multiply with those already on the context: a gauge at 0.52 draws the rocket of kind 3 at
// 0.52 * 1.15, about 0.6.
void drawWeapon(cairo_t* cr, int kind, double s) {
    cairo_save(cr);
    cairo_scale(cr, s, s);
    switch (kind) {
        case 1: boltSym(cr, 0, 44, 11); break;
        case 2:
            // Bolts 10 wide at -9 and 9 cover -14 to -4 and 4 to 14, leaving 8 units between them
            // before outlines.
            boltSym(cr, -9, 40, 10);
            boltSym(cr, 9, 40, 10);
            break;
        case 3: drawRocket(cr, 1.15, hex(kRed)); break;
        // Takes 4 and any number without a case of its own, so an unexpected kind still gives a
        // picture.
        default:
            drawRocket(cr, 1.0, hex(kLime));
            crosshair(cr, 12, -12, 9, hex(kRed));
            break;
    }
    cairo_restore(cr);
}

// A new Sym value needs a case here: there is no default, and a value without a case draws
// nothing.
void drawSymbol(cairo_t* cr, Sym sym, double s) {
    cairo_save(cr);
    cairo_scale(cr, s, s);
    switch (sym) {
        case Sym::Heart: heartSym(cr); break;
        case Sym::FireBall: fireBallSym(cr); break;
        case Sym::Laser: drawWeapon(cr, 1, 1.0); break;
        case Sym::DoubleLaser: drawWeapon(cr, 2, 1.0); break;
        case Sym::MultiBall: multiBallSym(cr); break;
        case Sym::Snail: snailSym(cr); break;
        case Sym::Wide: wideSym(cr); break;
        case Sym::Barrier: barrierSym(cr); break;
        case Sym::Ghost: ghostSym(cr); break;
        case Sym::Missiles:
            // Each rocket has its own save so that both offsets count from the symbol's centre.
            // Without the first restore, the second shift of (9, -2) would cancel the first and
            // land in the middle. The right rocket is drawn last and overlaps the left one's fin.
            cairo_save(cr);
            cairo_translate(cr, -9, 2);
            drawRocket(cr, 0.95, hex(kRed));
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, 9, -2);
            drawRocket(cr, 0.95, hex(kRed));
            cairo_restore(cr);
            break;
        case Sym::Guided: drawWeapon(cr, 4, 1.0); break;
        case Sym::Star: starSym(cr); break;
        case Sym::Magnet: magnetSym(cr); break;
        case Sym::Lightning: lightningSym(cr); break;
        case Sym::Mystery: mysterySym(cr); break;
        case Sym::Cart: drawCart(cr, 1.0, hex(0xFFFFFF)); break;
    }
    cairo_restore(cr);
}

}  // namespace art::game

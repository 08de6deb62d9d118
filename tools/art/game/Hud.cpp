// In-game HUD: frames, side walls, slider, score bar, gauges, HUD buttons.
#include "GameModules.h"

#include "IconShapes.h"

namespace art::game {
using namespace gart;

namespace {

constexpr char kAtlas[] = "game0";
constexpr char kButtonAtlas[] = "common";

// bordersBtm runs from the first colour down to the second, and bordersTop does the reverse. In
// both panels the lighter colour therefore lies at the edge with the rail.
const RGBA kPanelTop = hex(0x2A1B5E);
const RGBA kPanelBottom = hex(0x140B33);

// Metal rail along y (top edge) of height h, across the whole width.
void rail(cairo_t* cr, double x, double y, double w, double h, RGBA accent) {
    Gradient g = Gradient::linear(0, y, 0, y + h);
    g.stop(0, hex(0xE4E8FF)).stop(0.35, hex(0x8E97C4)).stop(0.7, hex(0x4B4F85)).stop(1, hex(0x2A2460));
    fillPath(cr, [=](cairo_t* c) { cairo_rectangle(c, x, y, w, h); }, g);
    // The seam starts at 42% of the height and is at least 1.5 px thick. A 10 px rail gets 1.6 by
    // the ratio; an 8 px rail would get 1.28 and takes the minimum.
    fillPath(cr, [=](cairo_t* c) { cairo_rectangle(c, x, y + h * 0.42, w, std::max(1.5, h * 0.16)); }, accent);
    // The lines sit 0.75 px inside the edges, half their own width, so the strokes do not spill
    // beyond the rail.
    strokePath(
        cr,
        [=](cairo_t* c) {
            cairo_move_to(c, x, y + 0.75);
            cairo_line_to(c, x + w, y + 0.75);
            cairo_move_to(c, x, y + h - 0.75);
            cairo_line_to(c, x + w, y + h - 0.75);
        },
        1.5, kOutline);
}

// Only the left end is shaped; the right edge runs straight to the sprite's border. Vertical
// positions are fixed pixels that fit the 100 px height given in registerHud, so a new height
// there does not rescale the drawing.
void bordersTop(cairo_t* cr, int w, int h) {
    // Panel body: the top bar holds score, lives, level, gauges and buttons.
    auto body = [w](cairo_t* c) {
        cairo_move_to(c, 0, 0);
        cairo_line_to(c, w, 0);
        cairo_line_to(c, w, 86);
        cairo_line_to(c, 40, 86);
        cairo_curve_to(c, 20, 86, 0, 92, 0, 98);
        cairo_close_path(c);
    };
    {
        Gradient g = Gradient::linear(0, 0, 0, 90);
        g.stop(0, withAlpha(kPanelBottom, 0.96)).stop(1, withAlpha(kPanelTop, 0.96));
        fillPath(cr, body, g);
    }
    // Subtle hex grid texture.
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 24; ++col) {
            // Odd rows shift by half a column to interlock the cells. The last even-row centre is
            // at 23 * 18 = 414, past the 384 px width; a much wider sprite would need more
            // columns.
            double cx = col * 18 + (row % 2) * 9, cy = row * 13 + 4;
            strokePath(
                cr,
                [=](cairo_t* c) {
                    std::vector<std::pair<double, double>> p;
                    for (int k = 0; k < 6; ++k)
                        p.push_back({cx + 8 * std::cos(k * kPi / 3), cy + 8 * std::sin(k * kPi / 3)});
                    polygon(c, p);
                },
                0.8, hex(kViolet, 0.12));
        }
    // The clip must end here: the panel's lower edge is at 86, and the rail drawn next reaches
    // down to 92.
    cairo_restore(cr);
    // Lower rail with glowing seam, bending down at the outer corner into the side wall.
    rail(cr, 30, 82, w - 30, 10, hex(kCyan));
    auto corner = [](cairo_t* c) {
        cairo_move_to(c, 0, 100);
        cairo_line_to(c, 0, 78);
        cairo_curve_to(c, 0, 68, 8, 60, 18, 60);
        cairo_line_to(c, 38, 82);
        cairo_line_to(c, 38, 92);
        cairo_line_to(c, 18, 92);
        cairo_curve_to(c, 14, 92, 12, 96, 12, 100);
        cairo_close_path(c);
    };
    // Painted after the rail, which starts at x = 30, while the corner piece reaches to 38. The 8
    // px overlap hides the rail's cut end.
    glaze(cr, corner, 0, 60, 38, 40, hex(0x6A5BC8), Glaze{2.0, kOutline, 0.5, 0.35, 0.4});
    halo(cr, 14, 76, 9, hex(kMagenta, 0.8));
    fillPath(cr, [](cairo_t* c) { circle(c, 14, 76, 3.5); }, hex(0xFFE0FF));
    // Rivets along the rail.
    for (int x = 70; x < w; x += 80) rivet(cr, x, 87, 2.2);
}

// As in bordersTop, the left end is the finished one and most positions are fixed pixels. Shapes
// with widths such as w + 20 or w + 30 run past the right border on purpose of their numbers, so
// their right-hand rounding falls outside the sprite.
void bordersBtm(cairo_t* cr, int w, int h) {
    auto body = [w, h](cairo_t* c) {
        cairo_move_to(c, 0, 0);
        cairo_curve_to(c, 0, 8, 6, 14, 20, 14);
        cairo_line_to(c, w, 14);
        cairo_line_to(c, w, h);
        cairo_line_to(c, 0, h);
        cairo_close_path(c);
    };
    {
        Gradient g = Gradient::linear(0, 14, 0, h);
        g.stop(0, withAlpha(kPanelTop, 0.96)).stop(1, withAlpha(kPanelBottom, 0.98));
        fillPath(cr, body, g);
    }
    // Covers 12 to 20, over the panel's upper edge at 14.
    rail(cr, 16, 12, w - 16, 8, hex(kMagenta));
    // Slider track where the thumb runs.
    auto track = [w](cairo_t* c) { roundedRect(c, 14, 30, w + 20, 26, 13); };
    // The track starts at 14 and is w + 20 wide, so it ends 34 px beyond the sprite and looks open
    // towards the right.
    fillPath(cr, track, hex(0x0B0626));
    {
        // The gradient spans 30 to 56, the track's own height. Dark at the top and violet at the
        // bottom make it look sunk in; these numbers must move together with the track.
        Gradient g = Gradient::linear(0, 30, 0, 56);
        g.stop(0, hex(0x000000, 0.6)).stop(0.5, hex(0x000000, 0)).stop(1, hex(kViolet, 0.35));
        fillPath(cr, track, g);
    }
    strokePath(cr, track, 2.0, hex(0x6A5BC8, 0.9));
    fillPath(cr, [w](cairo_t* c) { roundedRect(c, 26, 42, w, 2, 1); }, hex(kCyan, 0.35));
    // Lower deck: an inset plate (the ammunition counters sit on it) with light strips.
    auto plate = [w](cairo_t* c) { roundedRect(c, 22, 66, w + 30, 52, 14); };
    {
        Gradient g = Gradient::linear(0, 66, 0, 118);
        g.stop(0, hex(0x0E0828)).stop(1, hex(0x22164E));
        fillPath(cr, plate, g);
    }
    // The clip keeps the hex cells within the plate's rounded corner. It is lifted before the
    // plate's outline is stroked, so that the outline keeps its full width.
    cairo_save(cr);
    cairo_new_path(cr);
    plate(cr);
    cairo_clip(cr);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 24; ++col) {
            double cx = 22 + col * 18 + (row % 2) * 9, cy = 70 + row * 12;
            strokePath(
                cr,
                [=](cairo_t* c) {
                    std::vector<std::pair<double, double>> p;
                    for (int k = 0; k < 6; ++k)
                        p.push_back({cx + 7 * std::cos(k * kPi / 3), cy + 7 * std::sin(k * kPi / 3)});
                    polygon(c, p);
                },
                0.8, hex(kViolet, 0.16));
        }
    cairo_restore(cr);
    strokePath(cr, plate, 2.0, kOutline);
    // A light line just under the plate's upper outline: the outline ends at 67 and this line is
    // centred on 67.5.
    strokePath(
        cr,
        [w](cairo_t* c) {
            cairo_move_to(c, 34, 67.5);
            cairo_line_to(c, w, 67.5);
        },
        1.2, hex(kCyan, 0.45));
    // Glowing strip along the bottom edge and vents at the outer end.
    {
        Gradient g = Gradient::linear(0, h - 12, 0, h);
        g.stop(0, hex(kMagenta, 0)).stop(1, hex(kMagenta, 0.45));
        fillPath(cr, [w, h](cairo_t* c) { cairo_rectangle(c, 10, h - 12, w, 12); }, g);
    }
    for (int k = 0; k < 3; ++k)
        fillPath(cr, [k](cairo_t* c) { roundedRect(c, 14, 76 + k * 12, 4, 8, 2); }, hex(kCyan, 0.7));
    // For a width of 384 the rivets fall at 60, 160, 260 and 360.
    for (int x = 60; x < w; x += 100) rivet(cr, x, h - 6, 2.2);
    // Outer corner post.
    auto post = [h](cairo_t* c) { roundedRect(c, 0, 0, 10, h + 6, 3); };
    // Drawn last, so it covers the left ends of the panel and the glowing strip. The path is 6 px
    // taller than the sprite, which pushes its lower rounded corners out of view, while the glaze
    // box keeps to the visible height.
    glaze(cr, post, 0, 0, 10, h, hex(0x6A5BC8), Glaze{2.0, kOutline, 0.4, 0.35, 0.4});
}

// Layers run from the left: metal from 0 to 7, a dark line to 8.5, a bright line to 9.7, and then
// the bare glow up to the right border. The glow goes down first across the full width because the
// others are painted over it.
void bordersMiddle(cairo_t* cr, int w, int h) {
    // Thin rail: most of the width is a fading glow so the ball can touch the field edge.
    {
        Gradient g = Gradient::linear(0, 0, w, 0);
        g.stop(0, hex(kCyan, 0.35)).stop(1, hex(kCyan, 0.0));
        fillPath(cr, [w, h](cairo_t* c) { cairo_rectangle(c, 0, 0, w, h); }, g);
    }
    Gradient m = Gradient::linear(0, 0, 7, 0);
    m.stop(0, hex(0x2A2460)).stop(0.45, hex(0xC9D2F5)).stop(1, hex(0x4B4F85));
    fillPath(cr, [h](cairo_t* c) { cairo_rectangle(c, 0, 0, 7, h); }, m);
    fillPath(cr, [h](cairo_t* c) { cairo_rectangle(c, 7, 0, 1.5, h); }, kOutline);
    fillPath(cr, [h](cairo_t* c) { cairo_rectangle(c, 8.5, 0, 1.2, h); }, hex(0xB8F6FF, 0.8));
    // Clamps every 120 px.
    for (int y = 60; y < h; y += 120) {
        auto clamp = [y](cairo_t* c) { roundedRect(c, 0, y - 10, 10, 20, 3); };
        // The box repeats the clamp's own bounds, centred on y. At the registered height of 924
        // the clamps sit at 60, 180 and so on up to 900, and the last one ends at 910, still
        // inside the sprite.
        glaze(cr, clamp, 0, y - 10, 10, 20, hex(0x6A5BC8), Glaze{1.5, kOutline, 0.5, 0.4, 0.4});
        fillPath(cr, [y](cairo_t* c) { circle(c, 4.5, y, 1.8); }, hex(kMagenta));
    }
}

void padSlider(cairo_t* cr, int w, int h) {
    // A radius of half the body's height turns the rectangle into a pill: 12 px for the registered
    // height of 30.
    auto body = [w, h](cairo_t* c) { roundedRect(c, 2, 3, w - 4, h - 6, (h - 6) / 2.0); };
    glaze(cr, body, 2, 3, w - 4, h - 6, hex(0x4A5BA8), Glaze{2.0, kOutline, 0.6, 0.4, 0.35});
    halo(cr, w / 2.0, h / 2.0, 16, hex(kCyan, 0.8));
    for (int k = -2; k <= 2; ++k) {
        // Five grip bars spaced 7 px apart around the middle, at 36, 43, 50, 57 and 64 for a width
        // of 100. The middle one is white.
        double x = w / 2.0 + k * 7;
        fillPath(
            cr, [x, h](cairo_t* c) { roundedRect(c, x - 1.5, 9, 3, h - 18, 1.5); },
            k == 0 ? hex(0xFFFFFF) : hex(kCyan));
    }
    // The x < 50 test inside the path picks the direction. At width 100 the arrow at 14 points
    // left to 9 and the one at 86 points right to 91. The sprite must be at least 64 wide, or the
    // right arrow would turn left as well.
    for (double x : {14.0, w - 14.0})
        fillPath(
            cr,
            [x, h](cairo_t* c) { polygon(c, {{x + (x < 50 ? -5 : 5), h / 2.0}, {x, h / 2.0 - 5}, {x, h / 2.0 + 5}}); },
            hex(0xE0E6FF));
}

void lifeIcon(cairo_t* cr, int w, int h) {
    auto p = [](cairo_t* c) { heart(c, 16, 17, 13); };
    // The box from (3, 4), 26 px square, is the heart's centre (16, 17) plus and minus its radius
    // 13. Change them together.
    glaze(cr, p, 3, 4, 26, 26, hex(kRed), Glaze{2.0, kOutline, 0.65, 0.35, 0.35});
    glint(cr, 10, 11, 4, {1, 1, 1, 0.9});
}

void scoreBarBg(cairo_t* cr, int w, int h) {
    auto body = [w, h](cairo_t* c) { roundedRect(c, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2.0); };
    fillPath(cr, body, hex(0x0B0626));
    {
        Gradient g = Gradient::linear(0, 0, 0, h);
        g.stop(0, hex(0x000000, 0.5)).stop(0.6, hex(0x000000, 0)).stop(1, hex(kViolet, 0.5));
        fillPath(cr, body, g);
    }
    // Two strokes on one path: the narrow dark one runs down the middle of the light one and
    // leaves a light line on either side of it.
    strokePath(cr, body, 2.5, hex(0x8E97C4));
    strokePath(cr, body, 1.0, kOutline);
    // Star marks at the thresholds.
    for (double x : {36.0, 85.0, 133.0}) {
        // The marks stand at fixed pixel positions within the 170 px sprite and do not follow w.
        // The star is filled after its line, so the line seems to pass behind it.
        strokePath(
            cr,
            [x, h](cairo_t* c) {
                cairo_move_to(c, x, 5);
                cairo_line_to(c, x, h - 5);
            },
            1.5, hex(kGold, 0.5));
        fillPath(cr, [x, h](cairo_t* c) { starPath(c, x, h / 2.0, 7, 3.2, 5); }, hex(0x5A4A8A, 0.9));
    }
}

// Registered 8 px smaller than scoreBarBg in both directions, which leaves a 4 px margin all round
// when it is centred on it.
void scoreBarFill(cairo_t* cr, int w, int h) {
    auto body = [w, h](cairo_t* c) { roundedRect(c, 0, 0.5, w, h - 1, (h - 1) / 2.0); };
    Gradient g = Gradient::linear(0, 0, 0, h);
    g.stop(0, hex(0xFFF3B0)).stop(0.45, hex(kGold)).stop(1, hex(0xE07A10));
    fillPath(cr, body, g);
    // The shine's radius, 0.17 of the height, is just under half its thickness of 0.35, so its
    // ends are nearly round.
    fillPath(cr, [w, h](cairo_t* c) { roundedRect(c, 3, 2, w - 6, h * 0.35, h * 0.17); }, {1, 1, 1, 0.55});
}

void scoreBarStar(cairo_t* cr, int w, int h) {
    halo(cr, w / 2.0, h / 2.0, 13, hex(kGold, 0.6));
    // Radius 11.5 plus half of the 1.8 outline makes 12.4, which fits the 13 px half-size of the
    // sprite even with the 0.5 px shift down.
    goldStar(cr, w / 2.0, h / 2.0 + 0.5, 11.5, hex(kGold), 1.8);
}

// Round violet button with a pause sign.
void pauseBtn(cairo_t* cr, int w, int h, bool down) {
    // Pressed means 2 px lower, a darker base and weaker gloss. The shadow stays where it is, 2.5
    // px down, so a pressed button almost covers it and seems to sink.
    double c = w / 2.0, dy = down ? 2 : 0;
    fillPath(cr, [c](cairo_t* k) { circle(k, c, c + 2.5, c - 3); }, withAlpha(kOutline, 0.6));
    RGBA base = down ? darken(hex(kViolet), 0.25) : hex(kViolet);
    // The box moves by dy along with the circle. Otherwise the gradients and gloss would stay
    // behind while the shape moves.
    glaze(
        cr, [c, dy](cairo_t* k) { circle(k, c, c + dy, c - 3); }, 3, 3 + dy, w - 6, w - 6, base,
        Glaze{3.0, kOutline, down ? 0.2 : 0.6, 0.35, 0.35, 2.0});
    for (double x : {c - 7.5, c + 7.5}) {
        auto bar = [x, c, dy](cairo_t* k) { roundedRect(k, x - 4.5, c - 12 + dy, 9, 24, 3.5); };
        fillPath(cr, bar, hex(0xFFFFFF));
        strokePath(cr, bar, 2.0, kOutline);
    }
}

// Orange shop button with a cart.
void shopBtn(cairo_t* cr, int w, int h, bool down) {
    double dy = down ? 2 : 0;
    // At a height of 70 the shadow ends at 68. The button ends at 65 when up and at 67 when
    // pressed, so the visible strip shrinks from 3 px to 1.
    fillPath(cr, [w, h](cairo_t* k) { roundedRect(k, 3, 5, w - 6, h - 7, 18); }, withAlpha(kOutline, 0.6));
    RGBA base = down ? darken(hex(kOrange), 0.2) : hex(kOrange);
    glaze(
        cr, [w, h, dy](cairo_t* k) { roundedRect(k, 3, 3 + dy, w - 6, h - 8, 18); }, 3, 3 + dy, w - 6, h - 8, base,
        Glaze{3.0, kOutline, down ? 0.2 : 0.6, 0.35, 0.35, 2.0});
    cairo_save(cr);
    // drawCart draws around the origin, so the origin is moved to the button's centre; dy makes
    // the cart travel with the button.
    cairo_translate(cr, w / 2.0, h / 2.0 + dy - 1);
    drawCart(cr, 1.0, hex(0xFFFFFF));
    cairo_restore(cr);
}

// Left half-disc of the gauge fill: the meter turns two copies of it.
void meterFill(cairo_t* cr, int w, int h) {
    double c = w / 2.0;
    auto half = [c](cairo_t* k) {
        cairo_move_to(k, c, c - 24);
        // Going from -90 to 90 degrees in the negative direction passes through 180, which is the
        // left side. cairo_arc with the same angles would draw the right half.
        cairo_arc_negative(k, c, c, 24, -kPi / 2, kPi / 2);
        cairo_close_path(k);
    };
    // The stops run from radius 10 to 24. meterIcon's rings leave the band between 18 and 22.25
    // open, so the colours near the outer end are the ones that count.
    Gradient g = Gradient::radial(c, c, 10, 24);
    g.stop(0, hex(0xB8F6FF)).stop(0.6, hex(kCyan)).stop(1, hex(0x1E7FC8));
    fillPath(cr, half, g);
}

// The space between the two rings is left unpainted, so a meterFill placed underneath shows
// through there. Radii and ring widths here and in meterFill belong together.
void meterIcon(cairo_t* cr, int w, int h, int kind) {
    double c = w / 2.0;
    // Frame ring (what stays visible when the gauge is empty) and the icon disc.
    strokePath(cr, [c](cairo_t* k) { circle(k, c, c, 23.5); }, 2.5, kOutline);
    strokePath(cr, [c](cairo_t* k) { circle(k, c, c, 16.5); }, 3.0, kOutline);
    Gradient g = Gradient::linear(0, c - 16, 0, c + 16);
    g.stop(0, hex(0x4A3A9A)).stop(1, hex(0x1E1448));
    fillPath(cr, [c](cairo_t* k) { circle(k, c, c, 15.5); }, g);
    cairo_save(cr);
    cairo_translate(cr, c, c);
    // Scaled to fit the disc: the single bolt is 44 long and becomes about 23 px on a disc 31 px
    // across.
    drawWeapon(cr, kind, 0.52);
    cairo_restore(cr);
    fillPath(cr, [c](cairo_t* k) { ellipse(k, c, c - 9, 9, 4); }, {1, 1, 1, 0.18});
}

}  // namespace

// The sizes given here arrive as w and h in the drawing functions. Several of those also use fixed
// coordinates, so check the function before changing a size.
void registerHud(Registry& r) {
    r.add(kAtlas, "mainSheet/bordersTop", 384, 100, bordersTop);
    r.add(kAtlas, "mainSheet/bordersBtm", 384, 135, bordersBtm);
    r.add(kAtlas, "mainSheet/bordersMiddle", 16, 924, bordersMiddle);
    r.add(kAtlas, "mainSheet/padSlider", 100, 30, padSlider);
    r.add(kAtlas, "mainSheet/guiLifeIco", 32, 32, lifeIcon);
    r.add(kAtlas, "mainSheet/guiScoreBarBg", 170, 26, scoreBarBg);
    r.add(kAtlas, "mainSheet/guiScoreBarFill", 162, 18, scoreBarFill);
    r.add(kAtlas, "mainSheet/guiScoreBarStar", 26, 26, scoreBarStar);
    // The buttons and gauges along the top sit over the burst behind the shop
    // button ("White_Brust", common): on its page they go out with it.
    r.add(kButtonAtlas, "mainSheet/pauseBtn_up", 64, 64, [](cairo_t* cr, int w, int h) { pauseBtn(cr, w, h, false); });
    r.add(kButtonAtlas, "mainSheet/pauseBtn_dn", 64, 64, [](cairo_t* cr, int w, int h) { pauseBtn(cr, w, h, true); });
    r.add(kButtonAtlas, "mainSheet/gameShopBtn_up", 90, 70,
          [](cairo_t* cr, int w, int h) { shopBtn(cr, w, h, false); });
    r.add(kButtonAtlas, "mainSheet/gameShopBtn_dn", 90, 70, [](cairo_t* cr, int w, int h) { shopBtn(cr, w, h, true); });
    r.add(kButtonAtlas, "mainSheet/shotMtrBgFill", 50, 50, meterFill);
    // k selects the picture in drawWeapon: 1 is one bolt, 2 a pair, 3 a rocket, 4 a rocket with a
    // cross-hair. It is captured by value because it must outlive its pass of the loop.
    for (int k = 1; k <= 4; ++k)
        r.add(kButtonAtlas, "mainSheet/shotMtrIco_" + std::to_string(k), 50, 50,
              [k](cairo_t* cr, int w, int h) { meterIcon(cr, w, h, k); });
}

}  // namespace art::game

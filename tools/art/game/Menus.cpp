// In-game menu pieces: pause / game-over panel, pink continue face, volume
// slider, shop tiles and the shop price bar with its two currency icons.
#include "GameModules.h"

namespace art::game {
using namespace gart;

namespace {

// Paints the menu sprites as layered vector shapes: a shadow or base first, then the glazed body,
// then clipped details, then outlines on top. registerMenus binds each painter to a name, an atlas
// and the canvas size it receives as w and h. Buttons and tiles come in up and down versions
// painted by one function with a flag, on equal canvases, so swapping them does not shift the
// layout.
constexpr char kAtlas[] = "game2";
// The pause and game-over panels sit on the common page of the button faces
// and the big dialog boxes: a dialog over play then draws from one page.
constexpr char kDialogAtlas[] = "common";

// Framed dark panel with a bright double rim and corner bolts.
void panel(cairo_t* cr, int w, int h) {
    auto outer = [w, h](cairo_t* c) { roundedRect(c, 6, 8, w - 12, h - 14, 34); };
    // The shadow is the outer shape moved down 6 px. At height 600 it ends at 14 + 586 = 600,
    // exactly on the canvas edge, so a larger offset would be cut off.
    fillPath(cr, [w, h](cairo_t* c) { roundedRect(c, 6, 14, w - 12, h - 14, 34); }, withAlpha(kOutline, 0.55));
    glaze(cr, outer, 6, 8, w - 12, h - 14, hex(0x6A5BC8), Glaze{4.0, kOutline, 0.5, 0.35, 0.4});
    auto inner = [w, h](cairo_t* c) { roundedRect(c, 22, 24, w - 44, h - 46, 22); };
    Gradient g = Gradient::linear(0, 24, 0, h - 22);
    g.stop(0, hex(0x2A1B5E)).stop(1, hex(0x140B33));
    fillPath(cr, inner, g);
    // Faint star dust inside.
    cairo_save(cr);
    // Saving the cairo state does not set the current path aside, so it is cleared first;
    // otherwise leftover segments would join the clip region.
    cairo_new_path(cr);
    inner(cr);
    cairo_clip(cr);
    halo(cr, w * 0.3, h * 0.25, w * 0.5, hex(kMagenta, 0.18));
    halo(cr, w * 0.75, h * 0.8, w * 0.45, hex(kCyan, 0.14));
    // The fixed seed keeps the dust the same from run to run. Each speck takes x, y, radius and
    // alpha in that order, so an extra draw would move all the specks after it.
    Rng rng(606);
    for (int k = 0; k < 60; ++k) {
        double x = rng.uniform(22, w - 22), y = rng.uniform(24, h - 22), r = rng.uniform(0.5, 1.4);
        fillPath(cr, [=](cairo_t* c) { circle(c, x, y, r); }, hex(0xFFFFFF, rng.uniform(0.2, 0.7)));
    }
    // The clip has to go before the edge is stroked, or the outer half of the 3 px line would be
    // lost.
    cairo_restore(cr);
    strokePath(cr, inner, 3.0, kOutline);
    // This line lies 3 px inside the inner frame, and its radius drops from 22 to 19 to keep the
    // corners concentric.
    strokePath(cr, [w, h](cairo_t* c) { roundedRect(c, 25, 27, w - 50, h - 52, 19); }, 1.5, hex(kCyan, 0.6));
    // The inner frame spans y from 24 to h - 22, so 30 and h - 28 both put a bolt 6 px from its
    // edge.
    for (auto [x, y] :
         std::vector<std::pair<double, double>>{{30, 30}, {w - 30.0, 30}, {30, h - 28.0}, {w - 30.0, h - 28.0}})
        rivet(cr, x, y, 5);
    // Title plate at the top edge.
    auto plate = [w](cairo_t* c) { roundedRect(c, w / 2.0 - 90, 0, 180, 18, 9); };
    glaze(cr, plate, w / 2.0 - 90, 0, 180, 18, hex(kMagenta), Glaze{2.5, kOutline, 0.6, 0.35, 0.35});
}

// Bevelled pill button face with no caption.
void buttonFace(cairo_t* cr, int w, int h, RGBA base, bool down) {
    // Only the face moves when pressed; the shadow stays put. At height 80 the shadow ends at 78
    // and the face at 73 when up or 76 when down, so the visible lip shrinks from 5 px to 2 px.
    double dy = down ? 3 : 0;
    fillPath(cr, [w, h](cairo_t* c) { roundedRect(c, 3, 7, w - 6, h - 9, (h - 9) / 2.0); }, withAlpha(kOutline, 0.7));
    RGBA b = down ? darken(base, 0.2) : base;
    auto face = [w, h, dy](cairo_t* c) { roundedRect(c, 3, 3 + dy, w - 6, h - 10, (h - 10) / 2.0); };
    glaze(cr, face, 3, 3 + dy, w - 6, h - 10, b, Glaze{3.0, kOutline, down ? 0.25 : 0.65, 0.35, 0.35, 2.5});
    // Sparkles on the shine when up.
    if (!down) glint(cr, 32, 16, 7, {1, 1, 1, 0.9});
}

void sliderBg(cairo_t* cr, int w, int h) {
    auto track = [w, h](cairo_t* c) { roundedRect(c, 2, 2, w - 4, h - 4, (h - 4) / 2.0); };
    fillPath(cr, track, hex(0x0B0626));
    Gradient g = Gradient::linear(0, 0, 0, h);
    g.stop(0, hex(0x000000, 0.5)).stop(0.6, hex(0x000000, 0)).stop(1, hex(kViolet, 0.5));
    fillPath(cr, track, g);
    strokePath(cr, track, 3.0, hex(0x8E97C4));
    // The thin dark line runs along the middle of the 3 px light one, leaving 0.9 px of light on
    // either side.
    strokePath(cr, track, 1.2, kOutline);
    // Nine ticks mark the inner tenths, every 36 px at width 360; the rounded ends get none.
    for (int k = 1; k < 10; ++k) {
        double x = w * k / 10.0;
        strokePath(
            cr,
            [x, h](cairo_t* c) {
                cairo_move_to(c, x, 8);
                cairo_line_to(c, x, h - 8);
            },
            1.0, hex(kViolet, 0.5));
    }
}

void sliderFill(cairo_t* cr, int w, int h) {
    // The fill is registered 10 px smaller than the track in both directions, which leaves a 5 px
    // margin all round when it is centred.
    auto bar = [w, h](cairo_t* c) { roundedRect(c, 0, 0.5, w, h - 1, (h - 1) / 2.0); };
    Gradient g = Gradient::linear(0, 0, 0, h);
    g.stop(0, hex(0xB8F6FF)).stop(0.5, hex(kCyan)).stop(1, hex(0x1E7FC8));
    fillPath(cr, bar, g);
    // The radius is half the strip's height, so the highlight has fully round ends.
    fillPath(cr, [w, h](cairo_t* c) { roundedRect(c, 4, 2, w - 8, h * 0.32, h * 0.16); }, {1, 1, 1, 0.6});
}

void sliderThumb(cairo_t* cr, int w, int h) {
    double c = w / 2.0;
    halo(cr, c, c, c, hex(kCyan, 0.5));
    // The glaze box must enclose the circle: at 40 px the radius is 16 and the box runs from 4 to
    // 36.
    glaze(
        cr, [c](cairo_t* k) { circle(k, c, c, c - 4); }, 4, 4, w - 8, w - 8, hex(0xE6E9F5),
        Glaze{3.0, kOutline, 0.7, 0.3, 0.35});
    fillPath(cr, [c](cairo_t* k) { circle(k, c, c, 6); }, hex(kCyan));
    strokePath(cr, [c](cairo_t* k) { circle(k, c, c, 6); }, 1.5, kOutline);
}

// Shop tile: glass card with a glowing floor for the item.
void shopTile(cairo_t* cr, int w, int h, bool down) {
    // Every part of the card takes this offset, so the floor glow and caption band travel with it
    // while the shadow stays. The card ends at 165 when up and 168 when down, above the shadow's
    // end at 171.
    double dy = down ? 3 : 0;
    fillPath(cr, [w, h](cairo_t* c) { roundedRect(c, 4, 9, w - 8, h - 11, 22); }, withAlpha(kOutline, 0.6));
    auto card = [w, h, dy](cairo_t* c) { roundedRect(c, 4, 4 + dy, w - 8, h - 12, 22); };
    RGBA base = down ? hex(0x3A2C8A) : hex(0x4B3FB0);
    glaze(cr, card, 4, 4 + dy, w - 8, h - 12, base, Glaze{3.5, kOutline, down ? 0.15 : 0.35, 0.3, 0.45, 2.0});
    cairo_save(cr);
    cairo_new_path(cr);
    // The clip trims the caption band, whose 60 px height runs past the card's bottom, and rounds
    // its lower corners.
    card(cr);
    cairo_clip(cr);
    halo(cr, w / 2.0, 88 + dy, 80, hex(down ? kMagenta : kCyan, 0.35));
    // The floor ellipse reaches y 128 but the caption band starts at 121, so the band must be
    // painted after it to cover its lower part.
    fillPath(cr, [w, dy](cairo_t* c) { ellipse(c, w / 2.0, 118 + dy, 60, 10); }, hex(0x140B33, 0.5));
    // Caption band at the bottom for the title art.
    fillPath(cr, [w, h, dy](cairo_t* c) { cairo_rectangle(c, 0, h - 52 + dy, w, 60); }, hex(0x140B33, 0.7));
    strokePath(
        cr,
        [w, h, dy](cairo_t* c) {
            cairo_move_to(c, 0, h - 52 + dy);
            cairo_line_to(c, w, h - 52 + dy);
        },
        2.0, hex(kCyan, 0.6));
    cairo_restore(cr);
    // The band and its line have painted over the inner half of the card's outline, so it is
    // stroked again once the clip is gone.
    strokePath(cr, card, 3.5, kOutline);
}

void priceBar(cairo_t* cr, int w, int h) {
    auto bar = [w, h](cairo_t* c) { roundedRect(c, 2, 2, w - 4, h - 4, (h - 4) / 2.0); };
    glaze(cr, bar, 2, 2, w - 4, h - 4, hex(0x2A1660), Glaze{2.5, kOutline, 0.25, 0.2, 0.3});
    // Moving in 4 px takes the radius from 18 to 14 at height 40, keeping the gold line parallel
    // to the bar's edge.
    strokePath(cr, [w, h](cairo_t* c) { roundedRect(c, 6, 6, w - 12, h - 12, (h - 12) / 2.0); }, 1.5, hex(kGold, 0.6));
    // Divider between the gem price and the social-point price.
    strokePath(
        cr,
        [w, h](cairo_t* c) {
            cairo_move_to(c, w / 2.0, 9);
            cairo_line_to(c, w / 2.0, h - 9);
        },
        2.0, hex(kViolet, 0.8));
}

void priceGem(cairo_t* cr, int w, int h) { diamond(cr, w / 2.0, h / 2.0 + 1, w / 2.0 - 2, hex(kCyan), 2.0); }

void socialPoint(cairo_t* cr, int w, int h) {
    // The centre is used for both axes, so the canvas must be square.
    double c = w / 2.0, r = c - 1.5;
    glaze(
        cr, [=](cairo_t* k) { circle(k, c, c, r); }, c - r, c - r, 2 * r, 2 * r, hex(kMagenta),
        Glaze{2.0, kOutline, 0.55, 0.4, 0.35});
    fillPath(cr, [=](cairo_t* k) { starPath(k, c, c + 0.5, r * 0.62, r * 0.28, 5); }, hex(0xFFFFFF));
}

}  // namespace

void registerMenus(Registry& r) {
    r.add(kDialogAtlas, "menuSt/MenuSmallBgRect", 520, 600, panel);
    r.add(kDialogAtlas, "menuSt/btnBgContinueUp", 260, 80,
          [](cairo_t* cr, int w, int h) { buttonFace(cr, w, h, hex(kPink), false); });
    r.add(kDialogAtlas, "menuSt/btnBgContinueDn", 260, 80,
          [](cairo_t* cr, int w, int h) { buttonFace(cr, w, h, hex(kPink), true); });
    r.add(kDialogAtlas, "menuSt/volumeSliderBg", 360, 30, sliderBg);
    r.add(kDialogAtlas, "menuSt/volumeSliderFill", 350, 20, sliderFill);
    r.add(kDialogAtlas, "menuSt/volumeSliderThumb", 40, 40, sliderThumb);
    r.add(kAtlas, "menuSt/shopItemBgUp", 204, 173, [](cairo_t* cr, int w, int h) { shopTile(cr, w, h, false); });
    r.add(kAtlas, "menuSt/shopItemBgDn", 204, 173, [](cairo_t* cr, int w, int h) { shopTile(cr, w, h, true); });
    r.add(kAtlas, "shop/shop_itemPrice_bar@4x", 190, 40, priceBar);
    r.add(kAtlas, "shop/shop_itemPrice_gem@4x", 28, 28, priceGem);
    r.add(kAtlas, "shop/shop_itemPrice_socialPoint@4x", 28, 28, socialPoint);
}

}  // namespace art::game

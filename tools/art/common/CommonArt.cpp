// The common group: shared UI that stays loaded while menu and game groups
// come and go. Small pieces and the dialog boxes in "common" (a dialog
// draws from one page), the full-screen backdrops in "common-hd".
#include "../ArtRegistry.h"
#include "CommonParts.h"
#include "Drawings.h"

#include <cmath>
#include <string>

namespace art {

using namespace paint;

namespace {

// The planet centres are fractions of the canvas, so they keep their corners at other sizes, while
// the sizes 46 and 28 are fixed. At 768 x 1024 the first centre lands near (653, 123).
void background(cairo_t* cr, int w, int h) {
    draw::sky(cr, w, h, 11, draw::kSkyViolet);
    planet(cr, w * 0.85, h * 0.12, 46, {hex(0x3B82F6), hex(kCyan), 3, true, 0, 4});
    planet(cr, w * 0.1, h * 0.8, 28, {hex(kMagenta), hex(kOrange), 2, false, 0, 5});
}

void shopBackdrop(cairo_t* cr, int w, int h) {
    draw::sky(cr, w, h, 21, draw::kSkyRose, 0.7);
    // Gold light pouring from the top, like a treasure vault.
    cairo_save(cr);
    // Screen blending can lighten what is beneath but not darken it, so the rays add light to the
    // sky. The restore after the loop ends this mode before the grid is drawn.
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    // Nine wedges fan out from a point 40 px above the top edge. Ray 4 points straight down (pi/2,
    // as y grows downward), and the outer two lean 0.68 rad to either side. Each wedge is 0.10 rad
    // wide on a 0.17 rad step, which leaves dark gaps of 0.07 rad.
    for (int i = 0; i < 9; ++i) {
        double a = M_PI / 2 + (i - 4) * 0.17;
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2.0, -40);
        cairo_line_to(cr, w / 2.0 + std::cos(a - 0.05) * 1400, -40 + std::sin(a - 0.05) * 1400);
        cairo_line_to(cr, w / 2.0 + std::cos(a + 0.05) * 1400, -40 + std::sin(a + 0.05) * 1400);
        cairo_close_path(cr);
        // The gradient reaches zero alpha at 0.9 h, about 922 px for a 1024 px height. That is
        // short of the 1400 px wedges, so their far ends never show.
        auto g = Gradient::radial(w / 2.0, -40, 0, w / 2.0, -40, h * 0.9);
        g.stop(0, hex(kGold, 0.22)).stop(1, hex(kGold, 0.0));
        g.use(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // A floor of faint grid lines for depth.
    cairo_save(cr);
    for (int i = 0; i <= 16; ++i) {
        double t = i / 16.0;
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2.0 + (t - 0.5) * w * 0.6, h * 0.62);
        cairo_line_to(cr, w / 2.0 + (t - 0.5) * w * 2.4, h);
        setColor(cr, hex(kMagenta, 0.12));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int j = 0; j < 8; ++j) {
        // The power bunches the rows near the horizon. With h = 1024 the first gap is about 9 px
        // and the last one, between rows 6 and 7, about 74 px. The 2 px line width is still set
        // from the loop above.
        double y = h * 0.62 + std::pow(j / 8.0, 1.8) * h * 0.38;
        cairo_new_path(cr);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        setColor(cr, hex(kMagenta, 0.10));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void burst(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0;
    cairo_save(cr);
    const int rays = 18;
    cairo_new_path(cr);
    for (int i = 0; i < rays; ++i) {
        double a = i * 2 * M_PI / rays;
        // Starting at the centre makes cairo_arc join it to the arc with a straight line, giving a
        // pie slice. The slices collect in one path, so a single gradient fill covers all 18. They
        // sit 20 degrees apart and are about 10 degrees wide.
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a - 0.09, a + 0.09);
        cairo_close_path(cr);
    }
    auto g = Gradient::radial(cx, cy, 0, cx, cy, r);
    // Alpha falls to zero exactly at r, half the width, so on a square canvas the rays fade out
    // before the picture's edge instead of being cut there.
    g.stop(0, hex(0xFFFFFF, 1)).stop(0.35, hex(0xFFFFFF, 0.7)).stop(1, hex(0xFFFFFF, 0));
    g.use(cr);
    cairo_fill(cr);
    glow(cr, cx, cy, r * 0.45, hex(0xFFFFFF, 0.8));
    cairo_restore(cr);
}

// A dark pill bar with an icon on its left end.
void balanceBar(cairo_t* cr, int w, int h, bool gemIcon) {
    // The bar begins close to the icon's centre, so its rounded left end is hidden when the icon
    // is drawn later. At 240 x 56 the bar starts at x = 25.2, and the icon has radius 25 about x =
    // 28.
    const double bx = h * 0.45, by = 8, bw = w - bx - 4, bh = h - 16;
    GlossStyle st;
    st.gloss = 0.18;
    st.lightTop = 0.15;
    glossy(cr, [&](cairo_t* c) { pill(c, bx, by, bw, bh); }, bx, by, bw, bh, hex(0x2A1660), st);
    strokePath(cr, [&](cairo_t* c) { pill(c, bx + 4, by + 4, bw - 8, bh - 8); }, 1.5, hex(kCyan, 0.35));
    const double r = h / 2.0 - 3;
    if (gemIcon) {
        glow(cr, r + 3, h / 2.0, r * 1.2, hex(kCyan, 0.5));
        gem(cr, r + 3, h / 2.0, r, hex(kCyan), 2.5);
    } else {
        draw::coin(cr, r + 3, h / 2.0, r, hex(kMagenta));
    }
}

void plusButton(cairo_t* cr, int w, int h) {
    const double r = w / 2.0 - 4;
    roundIcon(cr, w / 2.0, h / 2.0 - 1, r, hex(kLime));
    const double s = r * 0.5, t = r * 0.2;
    auto plus = [&](cairo_t* c) {
        roundedRect(c, w / 2.0 - s, h / 2.0 - 1 - t, 2 * s, 2 * t, t * 0.5);
        roundedRect(c, w / 2.0 - t, h / 2.0 - 1 - s, 2 * t, 2 * s, t * 0.5);
    };
    // The outline goes down first and the white fill covers its inner half, along with the lines
    // where the two bars cross. About 2 px of dark rim remains.
    strokePath(cr, plus, 4, hex(kOutline));
    cairo_new_path(cr);
    plus(cr);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

// Decorative metal band with a glowing edge; `top` draws the band for the top of the screen.
void overBand(cairo_t* cr, int w, int h, bool top) {
    cairo_save(cr);
    // The bottom band is the top band mirrored: y becomes h - y, so the shape below is written
    // once, for the top. At h = 150 the edge at 93 lands at 57.
    if (!top) {
        cairo_translate(cr, 0, h);
        cairo_scale(cr, 1, -1);
    }
    const double edge = h * 0.62;
    auto band = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        // The outer corners lie 4 px off the canvas, so the outline along the top and the two
        // sides falls outside the picture and just the notched edge shows one.
        cairo_move_to(c, -4, -4);
        cairo_line_to(c, w + 4, -4);
        cairo_line_to(c, w + 4, edge);
        // Notched edge: a raised centre plate between two slopes.
        cairo_line_to(c, w * 0.72, edge);
        cairo_line_to(c, w * 0.66, edge + h * 0.22);
        cairo_line_to(c, w * 0.34, edge + h * 0.22);
        cairo_line_to(c, w * 0.28, edge);
        cairo_line_to(c, -4, edge);
        cairo_close_path(c);
    };
    GlossStyle st;
    st.gloss = 0.2;
    st.outline = 4;
    st.lightTop = 0.2;
    st.darkBottom = 0.45;
    glossy(cr, band, 0, 0, w, edge + h * 0.22, hex(0x4C2A9E), st);
    // Cyan light strip along the edge.
    cairo_new_path(cr);
    // The strip follows the notched edge 7 px inside it. Its corners move 2 px sideways so that it
    // stays clear of the slopes as well; change it together with the band's points.
    cairo_move_to(cr, 0, edge - 7);
    cairo_line_to(cr, w * 0.28 - 2, edge - 7);
    cairo_line_to(cr, w * 0.34 + 2, edge + h * 0.22 - 7);
    cairo_line_to(cr, w * 0.66 - 2, edge + h * 0.22 - 7);
    cairo_line_to(cr, w * 0.72 + 2, edge - 7);
    cairo_line_to(cr, w, edge - 7);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, hex(kCyan, 0.35));
    // Preserving the path lets the same line be stroked twice: a wide translucent halo, then a
    // narrow bright core.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0xCFFAFE));
    cairo_stroke(cr);
    // Rivets and lights.
    for (int i = 0; i < 12; ++i) {
        double x = 30 + i * (w - 60) / 11.0;
        // Rivets under the centre plate are left out to make room for the lights. At w = 864 the
        // positions step by about 73 px, and indices 4 to 7 (322 to 542) fall in the skipped
        // range.
        if (x > w * 0.3 && x < w * 0.7) continue;
        cairo_new_path(cr);
        circle(cr, x, edge * 0.45, 4);
        setColor(cr, hex(0x9F87E8));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(kOutline));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 5; ++i) {
        double x = w * 0.38 + i * w * 0.06;
        // Even lights are gold and odd ones magenta, so the row of five begins and ends in gold.
        glow(cr, x, edge + h * 0.1, 10, hex(i % 2 ? kMagenta : kGold, 0.9));
        cairo_new_path(cr);
        circle(cr, x, edge + h * 0.1, 4);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void congratulations(cairo_t* cr, int w, int h) {
    TitleStyle st;
    st.top = hex(0xFFF8C4);
    st.bottom = hex(kOrange);
    st.rim = hex(kMagenta);
    titleText(cr, "CONGRATULATIONS!", 6, 6, w - 12, h - 12, st);
}

void roundFrame(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 3;
    fillRadial(cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, cx, cy - r * 0.3, r * 1.2, hex(0x5B3FC4), hex(0x1E1050));
    strokePath(cr, [&](cairo_t* c) { circle(c, cx, cy, r - 3); }, 5, hex(0xE9E4FF, 0.9));
    strokePath(cr, [&](cairo_t* c) { circle(c, cx, cy, r - 0.5); }, 2, hex(kOutline));
}

}  // namespace

// Pairs a group, a picture name and a canvas size with the function that paints it. Painters that
// need more than the context and size are wrapped in lambdas that fix the extra argument, such as
// the pressed state or the choice of icon.
void registerCommonArt(Registry& r) {
    r.add("common-hd", "Background", 768, 1024, background);
    r.add("common-hd", "ShopBgBm", 768, 1024, shopBackdrop);
    r.add("common", "White_Brust", 512, 512, burst);
    r.add("common", "buttons/btnBgUp", 260, 80,
          [](cairo_t* cr, int w, int h) { button(cr, 0, 0, w, h, hex(0x2BA8F0), false); });
    r.add("common", "buttons/btnBgDn", 260, 80,
          [](cairo_t* cr, int w, int h) { button(cr, 0, 0, w, h, hex(0x2BA8F0), true); });
    r.add("common", "shop/gems/gemShop_gemBar@4x", 240, 56,
          [](cairo_t* cr, int w, int h) { balanceBar(cr, w, h, true); });
    r.add("common", "shopBallanceBg", 240, 56, [](cairo_t* cr, int w, int h) { balanceBar(cr, w, h, false); });
    r.add("common", "shop/gems/gemShop_gemBar_plus@4x", 56, 56, plusButton);
    r.add("common", "menuSt/shopOverTop", 864, 150, [](cairo_t* cr, int w, int h) { overBand(cr, w, h, true); });
    r.add("common", "menuSt/shopOverBtm", 864, 150, [](cairo_t* cr, int w, int h) { overBand(cr, w, h, false); });
    for (bool down : {false, true})
        r.add("common", down ? "menuSt/shopContinueBtnDn" : "menuSt/shopContinueBtnUp", 300, 90,
              [down](cairo_t* cr, int w, int h) {
                  // The flag is captured by value because the loop variable is gone by the time a
                  // stored painter runs. The caption drops 4 px in the pressed picture to follow
                  // the button face.
                  button(cr, 0, 0, w, h, hex(0x4CC417), down);
                  label(cr, "CONTINUE", 16, (down ? 4 : 0), w - 32, h - 12, 34);
              });
    r.add("common", "shop/gems/gemShop_title@4x", 520, 100, [](cairo_t* cr, int w, int h) {
        // The gems span x = 10 to 70 and 450 to 510 on the 520 px canvas, and the title box runs
        // from 80 to 440, so text and gems cannot meet.
        gem(cr, 40, h / 2.0, 30, hex(kCyan));
        gem(cr, w - 40, h / 2.0, 30, hex(kMagenta));
        TitleStyle st;
        st.top = hex(0xE0FDFF);
        st.bottom = hex(kCyan);
        st.rim = hex(0x7C3AED);
        titleText(cr, "GEM SHOP", 80, 4, w - 160, h - 8, st);
    });
    registerGemShopItems(r);
    r.add("common", "NMX_Background_Box", 680, 900,
          [](cairo_t* cr, int w, int h) { panel(cr, 0, 0, w, h, 44, hex(kCyan)); });
    r.add("common", "titles/Congratulations", 520, 110, congratulations);
    r.add("common", "mainAliens", 730, 600, drawMainAliens);
    r.add("common", "sharers/Box", 680, 960,
          [](cairo_t* cr, int w, int h) { panel(cr, 0, 0, w, h, 44, hex(kMagenta)); });
    r.add("common", "sharers/round", 338, 338, roundFrame);
    registerShareIcons(r);
}

}  // namespace art

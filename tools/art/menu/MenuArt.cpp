// The menu group: main menu, map, account, referral and prize screens.
// menu0 = UI and map animations, menu1 = the how-to picture and the
// backdrops, menu_background (jpg) = the map strips (all on one page, so
// the map draws them in one call; the backdrops would not fit beside them).
#include "../ArtRegistry.h"
#include "../common/Drawings.h"
#include "MenuParts.h"

#include <cmath>
#include <string>

namespace art {

using namespace paint;

namespace {

// Paints the menu group's backdrops, title, buttons, thumbnails and prizes, and puts the group
// together. registerMenuArt is the entry point: it adds the drawings made here, and calls
// registerMapArt, registerFormArt and registerMenuAnims for the rest. The functions here share no
// state and work from the canvas size they are given, layering shapes back to front, so the order
// of the calls inside them matters. mainMenuBg puts its big planet's centre 380 px below the
// picture, so only the top 240 px of it show.
void mainMenuBg(cairo_t* cr, int w, int h) {
    draw::sky(cr, w, h, 31, draw::kSkyViolet, 1.2);
    // A big planet horizon at the bottom, with its rings, behind the buttons.
    planet(cr, w * 0.5, h + 380, 620, {hex(0x5B3FC4), hex(kMagenta), 6, false, 0, 32});
    // Centred 40 px below the planet's top edge, which lies at h - 240, so the light spreads along
    // the horizon.
    glow(cr, w * 0.5, h - 200, 420, hex(kCyan, 0.12));
    planet(cr, w * 0.86, h * 0.42, 54, {hex(kOrange), hex(0xFF3B5C), 3, true, 0, 33});
}

void lvlSelectBg(cairo_t* cr, int w, int h) { draw::sky(cr, w, h, 41, draw::kSkyTeal, 0.8); }

void mainTitle(cairo_t* cr, int w, int h) {
    // The top 136 px stay clear: the menu places the picture 136 px above the screen.
    draw::logo(cr, 24, 150, w - 48, 300);
}

// The box starts at y 34 to leave room above it for the lid, which begins at 22, and the bow. At
// 100x100 the box covers x 14 to 86 and the lid x 8 to 92.
void giftButton(cairo_t* cr, int w, int h) {
    const double x = 14, y = 34, bw = w - 28, bh = h - 42;
    glow(cr, w / 2.0, h / 2.0, w / 2.0, hex(kGold, 0.35));
    GlossStyle st;
    st.outline = 3;
    glossy(cr, [&](cairo_t* c) { roundedRect(c, x, y, bw, bh, 8); }, x, y, bw, bh, hex(0xFF3B5C), st);
    glossy(
        cr, [&](cairo_t* c) { roundedRect(c, x - 6, y - 12, bw + 12, 20, 6); }, x - 6, y - 12, bw + 12, 20,
        hex(0xFF5C7A), st);
    // The ribbon and bow reuse the box style without its shadow. The ribbon starts at the top of
    // the lid and ends at the bottom of the box, hence the height bh + 12.
    GlossStyle rs = st;
    rs.shadow = false;
    glossy(
        cr, [&](cairo_t* c) { cairo_rectangle(c, w / 2.0 - 8, y - 12, 16, bh + 12); }, w / 2.0 - 8, y - 12, 16, bh + 12,
        hex(kGold), rs);
    // Bow.
    for (double s : {-1.0, 1.0}) {
        // The circle is flattened first, then tilted, then moved, as cairo applies the last
        // transform first. s mirrors both offset and tilt for the second loop.
        auto loop = [&](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, w / 2.0 + s * 14, y - 20);
            cairo_rotate(c, s * 0.5);
            cairo_scale(c, 1.0, 0.6);
            circle(c, 0, 0, 14);
            cairo_restore(c);
        };
        glossy(cr, loop, w / 2.0 - 28, y - 32, 56, 24, hex(kGold), rs);
    }
    // Drawn last of the bow so that it covers the place where the two loops meet.
    GlossStyle knot = rs;
    glossy(cr, [&](cairo_t* c) { circle(c, w / 2.0, y - 16, 7); }, w / 2.0 - 7, y - 23, 14, 14, hex(kGold), knot);
    sparkle(cr, w - 16, 18, 12, hex(0xFFFFFF));
}

void closeButton(cairo_t* cr, int w, int h) {
    const double r = w / 2.0 - 4;
    roundIcon(cr, w / 2.0, h / 2.0 - 1, r, hex(0xFF3B5C));
    // At 64 px r is 28, so the white bars are 7.84 wide. The dark pass is 5 px wider, which leaves
    // a 2.5 px border around them.
    auto cross = [&](cairo_t* c) {
        double s = r * 0.42;
        cairo_move_to(c, w / 2.0 - s, h / 2.0 - 1 - s);
        cairo_line_to(c, w / 2.0 + s, h / 2.0 - 1 + s);
        cairo_move_to(c, w / 2.0 + s, h / 2.0 - 1 - s);
        cairo_line_to(c, w / 2.0 - s, h / 2.0 - 1 + s);
    };
    strokePath(cr, cross, r * 0.28 + 5, hex(kOutline));
    strokePath(cr, cross, r * 0.28, hex(0xFFFFFF));
}

void arrow(cairo_t* cr, int w, int h) {
    // On a 60 px canvas the head spans y 8 to 48 with its tip at x 54, and the shaft runs from
    // 20.4 to 35.6. The box passed to glossy repeats these outer limits, so change both together.
    auto shape = [&](cairo_t* c) {
        polygon(c,
                {{8, h * 0.34},
                 {w * 0.5, h * 0.34},
                 {w * 0.5, 8},
                 {w - 6.0, h / 2.0},
                 {w * 0.5, h - 12.0},
                 {w * 0.5, h * 0.66 - 4},
                 {8, h * 0.66 - 4}});
    };
    GlossStyle st;
    st.outline = 3;
    glossy(cr, shape, 8, 8, w - 14, h - 20, hex(kLime), st);
}

// kind picks one of three skies and must be 0, 1 or 2. It also shifts the block pattern, so the
// thumbnails differ in more than colour.
void thumb(cairo_t* cr, int w, int h, int kind) {
    const draw::SkyPalette* skies[3] = {&draw::kSkyViolet, &draw::kSkyTeal, &draw::kSkyRose};
    cairo_save(cr);
    // The clip gives the sky and the scene rounded corners; without it they would fill the whole
    // rectangle.
    cairo_new_path(cr);
    roundedRect(cr, 4, 4, w - 8, h - 10, 16);
    cairo_clip(cr);
    draw::sky(cr, w, h, 50 + kind, *skies[kind], 2);
    if (kind >= 0) {
        // A little block wall and a paddle.
        const uint32_t colours[] = {kCyan, kMagenta, kOrange, kLime, kGold};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 6; ++col) {
                // Leaves gaps along diagonals. For kind 0 the missing blocks are columns 0 and 5
                // in row 0, column 4 in row 1 and column 3 in row 2.
                if ((row + col + kind) % 5 == 0) continue;
                // Blocks are 22 px wide at steps of 24, so six columns span x 18 to 160 of the 180
                // px picture.
                double bx = 18 + col * 24, by = 24 + row * 14;
                GlossStyle st;
                st.outline = 1.5;
                st.shadow = false;
                st.gloss = 0.5;
                glossy(
                    cr, [&](cairo_t* c) { roundedRect(c, bx, by, 22, 12, 3); }, bx, by, 22, 12,
                    hex(colours[(row * 2 + col + kind) % 5]), st);
            }
        draw::paddleShip(cr, w / 2.0 - 30, h - 38, 60, 16);
        GlossStyle bs;
        bs.outline = 1.5;
        glossy(
            cr, [&](cairo_t* c) { circle(c, w / 2.0 + 18, h - 60, 6); }, w / 2.0 + 12, h - 66, 12, 12, hex(0xE0FBFF),
            bs);
    }
    // Must come before the two border strokes, which would otherwise lose their outer halves to
    // the clip.
    cairo_restore(cr);
    strokePath(cr, [&](cairo_t* c) { roundedRect(c, 4, 4, w - 8, h - 10, 16); }, 6, hex(kOutline));
    strokePath(cr, [&](cairo_t* c) { roundedRect(c, 4, 4, w - 8, h - 10, 16); }, 3, hex(kCyan));
}

// Uses the same rounded rectangle as thumb, so locked and open levels line up when one replaces
// the other.
void lockedThumb(cairo_t* cr, int w, int h) {
    GlossStyle st;
    st.outline = 4;
    glossy(cr, [&](cairo_t* c) { roundedRect(c, 4, 4, w - 8, h - 10, 16); }, 4, 4, w - 8, h - 10, hex(0x3E3866), st);
    draw::padlock(cr, w / 2.0, h / 2.0 - 4, 70);
}

void cup(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0;
    glow(cr, cx, h * 0.4, w * 0.5, hex(kGold, 0.4));
    GlossStyle st;
    st.outline = 3;
    // Handles.
    for (double s : {-1.0, 1.0}) {
        // The handles are full rings. They are centred 62 px from the middle while the rim reaches
        // 70, so the bowl drawn later hides their inner parts and leaves the loops.
        auto handle = [&](cairo_t* c) { circle(c, cx + s * 62, h * 0.42, 22); };
        strokePath(cr, handle, 17, hex(kOutline));
        strokePath(cr, handle, 11, hex(kGold));
    }
    // Comes before the bowl so that the bowl covers the lower part of the heap and the gems seem
    // to lie inside.
    draw::gemHeap(cr, cx, h * 0.26, 140, 50, 61, 14);
    auto bowl = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - 70, h * 0.3);
        cairo_line_to(c, cx + 70, h * 0.3);
        cairo_curve_to(c, cx + 66, h * 0.62, cx + 30, h * 0.7, cx, h * 0.7);
        cairo_curve_to(c, cx - 30, h * 0.7, cx - 66, h * 0.62, cx - 70, h * 0.3);
        cairo_close_path(c);
    };
    glossy(cr, bowl, cx - 70, h * 0.3, 140, h * 0.4, hex(kGold), st);
    // The stem starts at 0.68 of the height while the bowl ends at 0.7, so no gap shows. It meets
    // the foot at 0.8.
    glossy(
        cr, [&](cairo_t* c) { cairo_rectangle(c, cx - 12, h * 0.68, 24, h * 0.12); }, cx - 12, h * 0.68, 24, h * 0.12,
        darken(hex(kGold), 0.1), st);
    glossy(
        cr, [&](cairo_t* c) { roundedRect(c, cx - 48, h * 0.8, 96, h * 0.14, 8); }, cx - 48, h * 0.8, 96, h * 0.14,
        hex(0x7C3AED), st);
    draw::bigStar(cr, cx, h * 0.48, 18, true);
}

// The largest gem comes last and overlaps the two behind it.
void rubySet(cairo_t* cr, int w, int h) {
    glow(cr, w / 2.0, h / 2.0, w * 0.5, hex(0xFF3B5C, 0.35));
    gem(cr, w * 0.3, h * 0.6, 26, hex(0xE11D48));
    gem(cr, w * 0.72, h * 0.62, 24, hex(0xF43F5E));
    gem(cr, w * 0.5, h * 0.4, 32, hex(0xFF3B5C));
}

}  // namespace

// validate checks names over the whole group, so a name added here must not clash with one from
// the map, form or animation functions, nor with one in common.
void registerMenuArt(Registry& r) {
    r.add("menu1", "MainMenuBg", 768, 1024, mainMenuBg);
    r.add("menu1", "LvlSelectBg", 808, 1152, lvlSelectBg);
    r.add("menu0", "mainTitle", 768, 500, mainTitle);
    r.add("menu0", "Gift_Button3", 100, 100, giftButton);
    // drawHowTo stacks its cards at fixed heights, so this height cannot shrink much without
    // changing the drawing.
    r.add("menu1", "howTo", 768, 900, drawHowTo);
    registerMapArt(r);
    // The same 122x32 size is used for the paddle on the first how-to card.
    r.add("menu0", "paddleNormal", 122, 32, [](cairo_t* cr, int w, int h) { draw::paddleShip(cr, 0, 0, w, h); });
    r.add("menu0", "buttons/x", 64, 64, closeButton);
    r.add("menu0", "levelComplete_star@4x", 90, 90,
          [](cairo_t* cr, int w, int h) { draw::bigStar(cr, w / 2.0, h / 2.0, w / 2.0 - 4, true); });
    r.add("menu0", "Nimbrax_Logo", 420, 160, [](cairo_t* cr, int w, int h) { draw::logo(cr, 0, 0, w, h); });
    registerFormArt(r);
    r.add("menu0", "cup", 200, 200, cup);
    r.add("menu0", "Ruby_Set", 120, 100, rubySet);
    r.add("menu0", "qvr/Chest_of_Gems", 260, 220, [](cairo_t* cr, int w, int h) {
        glow(cr, w / 2.0, h / 2.0, w * 0.5, hex(kGold, 0.35));
        draw::chest(cr, 12, 20, w - 24, h - 30, true, 71);
    });
    r.add("menu0", "arrow", 60, 60, arrow);
    // Names count from 1 and kinds from 0. A fourth thumbnail would need a fourth sky in thumb,
    // which indexes its array with this number.
    for (int i = 1; i <= 3; ++i)
        r.add("menu0", "lvl_select/lvlThumb_" + std::to_string(i), 180, 140,
              [i](cairo_t* cr, int w, int h) { thumb(cr, w, h, i - 1); });
    r.add("menu0", "lvl_select/lvlThumb_lock", 180, 140, lockedThumb);
    // The active and inactive stars share canvas, centre and radius and differ only in the last
    // flag, so swapping them does not shift the picture.
    r.add("menu0", "lvl_select/lvlSelectStar_active", 40, 40,
          [](cairo_t* cr, int w, int h) { draw::bigStar(cr, w / 2.0, h / 2.0, w / 2.0 - 3, true); });
    r.add("menu0", "lvl_select/lvlSelectStar_inactive", 40, 40,
          [](cairo_t* cr, int w, int h) { draw::bigStar(cr, w / 2.0, h / 2.0, w / 2.0 - 3, false); });
    registerMenuAnims(r);
}

}  // namespace art

// Result box art (LEVEL COMPLETE header, star, gems, retry / next) and the
// 3-2-1-GO! countdown.
#include "GameModules.h"

namespace art::game {
using namespace gart;

namespace {

// On the common page of the box and the button faces, so the result box
// draws with them.
constexpr char kBoxAtlas[] = "common";

// The x positions follow w, but the ribbon's y positions are fixed for the registered height of
// 110; another height needs new numbers here.
void header(cairo_t* cr, int w, int h) {
    // Ribbon behind the lettering.
    auto ribbon = [w, h](cairo_t* c) {
        cairo_move_to(c, 4, 24);
        cairo_curve_to(c, w * 0.3, 10, w * 0.7, 10, w - 4, 24);
        cairo_line_to(c, w - 22, 56);
        // Each end is notched 18 px inwards at y = 56, which gives the swallow tails.
        cairo_line_to(c, w - 4, 96);
        cairo_curve_to(c, w * 0.7, 82, w * 0.3, 82, 4, 96);
        cairo_line_to(c, 22, 56);
        cairo_close_path(c);
    };
    glaze(cr, ribbon, 4, 10, w - 8, 86, hex(kMagenta), Glaze{3.5, kOutline, 0.45, 0.35, 0.45});
    Title t;
    t.top = hex(0xFFFFFF);
    t.bottom = hex(kGold);
    t.outlineRatio = 0.12;
    titleText(cr, "LEVEL COMPLETE", 26, 4, w - 52, h - 8, t);
    glint(cr, 44, 22, 12, {1, 1, 1, 0.95});
    glint(cr, w - 50, h - 24, 9, {1, 1, 1, 0.9}, 0.3);
}

// For the 110 px tile the star's radius is 47, which leaves an 8 px border for the glow at the
// sides.
void bigStar(cairo_t* cr, int w, int h) {
    halo(cr, w / 2.0, h / 2.0, w / 2.0, hex(kGold, 0.55));
    goldStar(cr, w / 2.0, h / 2.0 + 3, w / 2.0 - 8, hex(kGold), 4.0);
}

void gemPile(cairo_t* cr, int w, int h) {
    halo(cr, w / 2.0, h * 0.6, w * 0.55, hex(kGold, 0.35));
    const uint32_t cols[] = {kCyan, kMagenta, kLime, kRed, kGold, kViolet};
    // c is an index into cols, so reordering the colours recolours the gems. Positions are fixed
    // for the 120 x 100 tile.
    struct G {
        double x, y, r;
        int c;
    };
    const G gems[] = {{30, 52, 18, 0}, {88, 50, 17, 1}, {58, 40, 20, 4},  {20, 76, 16, 2},
                      {50, 72, 19, 3}, {84, 76, 18, 5}, {104, 68, 12, 0}, {66, 84, 13, 2}};
    // Table order is paint order: a later gem covers an earlier one where they overlap.
    for (const G& g : gems) diamond(cr, g.x, g.y, g.r, hex(cols[g.c]), 2.2);
    glint(cr, 62, 22, 9, {1, 1, 1, 0.95});
}

// Pill shared by both buttons: the corner radius is half the height. For h = 90 the dark base
// spans y 9..88 and the face 4..82, so 6 px of base show below as thickness.
void roundButton(cairo_t* cr, int w, int h, RGBA base) {
    fillPath(cr, [w, h](cairo_t* c) { roundedRect(c, 4, 9, w - 8, h - 11, (h - 11) / 2.0); }, withAlpha(kOutline, 0.7));
    auto face = [w, h](cairo_t* c) { roundedRect(c, 4, 4, w - 8, h - 12, (h - 12) / 2.0); };
    glaze(cr, face, 4, 4, w - 8, h - 12, base, Glaze{3.5, kOutline, 0.6, 0.35, 0.35, 2.5});
}

void retryButton(cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, hex(kOrange));
    const double cx = w / 2.0, cy = h / 2.0 - 3, r = 22;
    // Sweeps from -63 to 261 degrees, which leaves a 36 degree gap near the top.
    auto arc = [=](cairo_t* c) { cairo_arc(c, cx, cy, r, -kPi * 0.35, kPi * 1.45); };
    // The 14 px stroke under the 8 px one leaves a 3 px outline on both sides. The head's 6 px
    // stroke gives the same 3 px, since the fill covers its inner half.
    strokePath(cr, arc, 14, kOutline);
    strokePath(cr, arc, 8, hex(0xFFFFFF));
    // The head is placed from the arc's start angle, so that angle must change in both places
    // together.
    double ax = cx + r * std::cos(-kPi * 0.35), ay = cy + r * std::sin(-kPi * 0.35);
    auto head = [=](cairo_t* c) { polygon(c, {{ax - 12, ay - 8}, {ax + 12, ay - 6}, {ax + 2, ay + 12}}); };
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokePath(cr, head, 6, kOutline);
    fillPath(cr, head, hex(0xFFFFFF));
    cairo_restore(cr);
}

void nextButton(cairo_t* cr, int w, int h) {
    roundButton(cr, w, h, hex(0x4CC417));
    // The extra 4 px balance the triangle: its corners average 3.3 px left of cx, which puts its
    // visual middle near the button's.
    const double cx = w / 2.0 + 4, cy = h / 2.0 - 3;
    auto tri = [=](cairo_t* c) { polygon(c, {{cx - 16, cy - 22}, {cx + 22, cy}, {cx - 16, cy + 22}}); };
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokePath(cr, tri, 9, kOutline);
    fillPath(cr, tri, hex(0xFFFFFF));
    cairo_restore(cr);
}

// Countdown frame i: each of "3", "2", "1", "GO!" pops in over three frames.
void countdown(cairo_t* cr, int w, int h, int i) {
    const char* texts[4] = {"3", "2", "1", "GO!"};
    const uint32_t cols[4] = {kCyan, kMagenta, kOrange, kLime};
    // i must be 0..11. Frame 7 gives step 2 and sub 1, the "1" at its 1.15 overshoot; sub 2
    // settles at normal size.
    const int step = i / 3, sub = i % 3;
    const double scale[3] = {0.6, 1.15, 1.0}, fade[3] = {0.85, 1.0, 1.0};
    // Used for both axes, so the tile has to be square.
    const double c = w / 2.0;
    RGBA col = hex(cols[step]);
    // Burst ring expanding behind the number.
    double ring = 70 + sub * 30;
    strokePath(
        cr, [=](cairo_t* k) { circle(k, c, c, ring); }, 10 - sub * 3, withAlpha(lighten(col, 0.3), 0.7 - sub * 0.22));
    halo(cr, c, c, 120, withAlpha(col, 0.45 * fade[sub]));
    for (int k = 0; k < 8; ++k) {
        double a = k * kTau / 8 + step * 0.3;
        double r0 = 90 + sub * 22;
        glint(cr, c + r0 * std::cos(a), c + r0 * std::sin(a), 10 - sub * 2.5, hex(0xFFFFFF, 0.9 - sub * 0.25), a);
    }
    cairo_save(cr);
    // Shift, scale, shift back: the text grows about the tile centre instead of the corner.
    cairo_translate(cr, c, c);
    cairo_scale(cr, scale[sub], scale[sub]);
    cairo_translate(cr, -c, -c);
    // The lettering is drawn as a group so that the fade applies once to the finished picture.
    // Fading its layers one by one would let the outline show through the fill.
    cairo_push_group(cr);
    Title t;
    t.top = hex(0xFFFFFF);
    t.bottom = col;
    t.outlineRatio = 0.055;
    // "GO!" gets a wider, lower box; at the overshoot 230 * 1.15 = 264.5 still fits in 300.
    const double bw = step == 3 ? 230 : 150, bh = step == 3 ? 130 : 170;
    titleText(cr, texts[step], c - bw / 2, c - bh / 2, bw, bh, t);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, fade[sub]);
    cairo_restore(cr);
}

}  // namespace

void registerResult(Registry& r) {
    r.add(kBoxAtlas, "result/levelComplete_header@4x", 520, 110, header);
    r.add(kBoxAtlas, "result/levelComplete_star@4x", 110, 110, bigStar);
    r.add(kBoxAtlas, "result/levelComplete_gems@4x", 120, 100, gemPile);
    r.add(kBoxAtlas, "result/levelComplete_button_retry@4x", 200, 90, retryButton);
    r.add(kBoxAtlas, "result/levelComplete_button_next@4x", 200, 90, nextButton);
}

void registerCountdown(Registry& r) {
    // The count is four texts times three frames; more would index past the tables in countdown().
    for (int i = 0; i < 12; ++i)
        r.add("game1", "countDownSt/countdown_" + std::to_string(i + 1), 300, 300,
              [i](cairo_t* cr, int w, int h) { countdown(cr, w, h, i); });
}

}  // namespace art::game

/*
 * Paints the gem shop's pack tiles and price tags, the share icons and the alien crew picture, and
 * registers the first two sets in the "common" group. The pack table drives the shop: each row
 * joins its texts to a container painter, and registration turns it into two pictures whose
 * callbacks read that row again when they run. Container painters place everything around a centre
 * (cx, cy) in fractions of a size s, and the open vessels draw their gem heap first so that the
 * front wall hides its lower part. Share icons are built in two layers, a coloured plate and a
 * white symbol.
 */
#include "CommonParts.h"

#include "Drawings.h"

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace art {

using namespace paint;

namespace {

// ---- gem packs ------------------------------------------------------------
using Container = std::function<void(cairo_t*, double cx, double cy, double s)>;

// Gives the containers a common 3 px outline whatever their size. It returns a fresh value, so a
// caller may change its copy, as the crate's posts and the wheels do to drop the shadow.
GlossStyle thick() {
    GlossStyle st;
    st.outline = 3;
    return st;
}

void teacup(cairo_t* cr, double cx, double cy, double s) {
    draw::gemHeap(cr, cx, cy - s * 0.2, s * 0.5, s * 0.16, 2, 5);
    // The handle is a full circle drawn before the cup, which then covers its inner side and
    // leaves a loop.
    auto handle = [&](cairo_t* c) { circle(c, cx + s * 0.32, cy, s * 0.12); };
    // Two strokes of the same circle make an outlined tube: the dark one is 5 px wider, so 2.5 px
    // of it shows on either side.
    strokePath(cr, handle, s * 0.07 + 5, hex(kOutline));
    strokePath(cr, handle, s * 0.07, hex(0xF5F3FF));
    auto cup = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, cx - s * 0.34, cy - s * 0.16);
        cairo_line_to(c, cx + s * 0.34, cy - s * 0.16);
        cairo_curve_to(c, cx + s * 0.32, cy + s * 0.2, cx + s * 0.16, cy + s * 0.26, cx, cy + s * 0.26);
        cairo_curve_to(c, cx - s * 0.16, cy + s * 0.26, cx - s * 0.32, cy + s * 0.2, cx - s * 0.34, cy - s * 0.16);
        cairo_close_path(c);
    };
    // The numbers after the path are the box the path fills, here from -0.16 s to 0.26 s in
    // height. Keep them in step with the curve points.
    glossy(cr, cup, cx - s * 0.34, cy - s * 0.16, s * 0.68, s * 0.42, hex(0xF5F3FF), thick());
    strokePath(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, cx - s * 0.3, cy - s * 0.02);
            cairo_line_to(c, cx + s * 0.3, cy - s * 0.02);
        },
        5, hex(kMagenta));
    glossy(
        cr,
        [&](cairo_t* c) {
            // The squash is undone before the path is painted. Cairo keeps the points already
            // added, so the saucer stays an ellipse while its outline keeps an even width. The
            // radius of 0.36 s becomes 0.09 s in height, hence the box 0.18 s tall.
            cairo_save(c);
            cairo_translate(c, cx, cy + s * 0.3);
            cairo_scale(c, 1, 0.25);
            circle(c, 0, 0, s * 0.36);
            cairo_restore(c);
        },
        cx - s * 0.36, cy + s * 0.21, s * 0.72, s * 0.18, hex(0xE9E4FF), thick());
}

void tub(cairo_t* cr, double cx, double cy, double s) {
    draw::gemHeap(cr, cx, cy - s * 0.22, s * 0.62, s * 0.2, 3, 7);
    auto body = [&](cairo_t* c) {
        polygon(c,
                {{cx - s * 0.4, cy - s * 0.16},
                 {cx + s * 0.4, cy - s * 0.16},
                 {cx + s * 0.32, cy + s * 0.3},
                 {cx - s * 0.32, cy + s * 0.3}});
    };
    glossy(cr, body, cx - s * 0.4, cy - s * 0.16, s * 0.8, s * 0.46, hex(0x3B82F6), thick());
    for (double f : {0.0, 0.3}) {
        double y = cy - s * 0.1 + f * s;
        cairo_new_path(cr);
        // The hoops shorten with the tapering side: half width 0.39 s for the upper one and 0.33 s
        // for the lower, 0.3 s further down. If the body's slope changes, the 0.2 factor has to
        // change too.
        cairo_move_to(cr, cx - s * (0.39 - f * 0.2), y);
        cairo_line_to(cr, cx + s * (0.39 - f * 0.2), y);
        cairo_set_line_width(cr, 6);
        setColor(cr, hex(kGold));
        cairo_stroke(cr);
    }
}

void crate(cairo_t* cr, double cx, double cy, double s) {
    draw::gemHeap(cr, cx, cy - s * 0.24, s * 0.6, s * 0.22, 4, 7);
    const double x = cx - s * 0.38, y = cy - s * 0.2, w = s * 0.76, h = s * 0.5;
    glossy(cr, [&](cairo_t* c) { roundedRect(c, x, y, w, h, 5); }, x, y, w, h, hex(0xC97A3A), thick());
    // Planks, then the corner posts over them.
    for (int i = 1; i < 3; ++i)
        strokePath(
            cr,
            [&](cairo_t* c) {
                // Two lines at one and two thirds of the height divide the front into three
                // planks, stopping 4 px short of the sides.
                cairo_move_to(c, x + 4, y + h * i / 3.0);
                cairo_line_to(c, x + w - 4, y + h * i / 3.0);
            },
            2.5, hex(0x7A3E16));
    GlossStyle post = thick();
    // The posts lie flat on the crate, so they cast no shadow across the planks.
    post.shadow = false;
    for (double px : {x, x + w - 14})
        glossy(cr, [&](cairo_t* c) { roundedRect(c, px, y, 14, h, 3); }, px, y, 14, h, hex(0xE0A060), post);
    for (double px : {x + 7, x + w - 7})
        for (double py : {y + 8, y + h - 8}) {
            // Four nails, centred in the 14 px posts (7 px from the side) and 8 px from the top
            // and bottom.
            cairo_new_path(cr);
            circle(cr, px, py, 2.5);
            setColor(cr, hex(kOutline));
            cairo_fill(cr);
        }
}

void wheel(cairo_t* cr, double x, double y, double r) {
    GlossStyle st = thick();
    st.shadow = false;
    // The box handed over is the circle's bounding square. Callers draw the wheel after the body
    // so that it sits in front.
    glossy(cr, [&](cairo_t* c) { circle(c, x, y, r); }, x - r, y - r, 2 * r, 2 * r, hex(0x4B4F6E), st);
    cairo_new_path(cr);
    circle(cr, x, y, r * 0.35);
    setColor(cr, hex(kGold));
    cairo_fill(cr);
}

void handCart(cairo_t* cr, double cx, double cy, double s) {
    // The handle is stroked twice along one line, 9 px dark and then 5 px brown, which leaves a 2
    // px rim. Both strokes need the same end points.
    strokePath(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, cx + s * 0.3, cy);
            cairo_line_to(c, cx + s * 0.48, cy - s * 0.3);
        },
        9, hex(kOutline));
    strokePath(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, cx + s * 0.3, cy);
            cairo_line_to(c, cx + s * 0.48, cy - s * 0.3);
        },
        5, hex(0xC97A3A));
    draw::gemHeap(cr, cx - s * 0.05, cy - s * 0.2, s * 0.56, s * 0.2, 5, 8);
    auto body = [&](cairo_t* c) {
        polygon(c,
                {{cx - s * 0.38, cy - s * 0.14},
                 {cx + s * 0.3, cy - s * 0.14},
                 {cx + s * 0.24, cy + s * 0.16},
                 {cx - s * 0.32, cy + s * 0.16}});
    };
    glossy(cr, body, cx - s * 0.38, cy - s * 0.14, s * 0.68, s * 0.3, hex(0xE0533D), thick());
    wheel(cr, cx - s * 0.04, cy + s * 0.24, s * 0.11);
}

void largeChest(cairo_t* cr, double cx, double cy, double s) {
    // Converts from a centre to the top left corner that the chest expects: -0.4 s with a width of
    // 0.8 s keeps it centred sideways.
    draw::chest(cr, cx - s * 0.4, cy - s * 0.32, s * 0.8, s * 0.62, true, 6);
}
void hugeChest(cairo_t* cr, double cx, double cy, double s) {
    // Order gives the depth here: this heap is partly covered by the chest's left corner, while
    // the last one spills over the right corner. Different seeds keep the two from looking alike.
    draw::gemHeap(cr, cx - s * 0.36, cy + s * 0.22, s * 0.3, s * 0.12, 17, 4);
    draw::chest(cr, cx - s * 0.46, cy - s * 0.36, s * 0.92, s * 0.68, true, 7);
    draw::gemHeap(cr, cx + s * 0.38, cy + s * 0.24, s * 0.3, s * 0.12, 18, 4);
}

void mineCart(cairo_t* cr, double cx, double cy, double s) {
    strokePath(
        cr,
        [&](cairo_t* c) {
            // The wheels are centred 0.24 s down with radius 0.1 s, so they touch the rail's
            // middle line at exactly 0.34 s.
            cairo_move_to(c, cx - s * 0.5, cy + s * 0.34);
            cairo_line_to(c, cx + s * 0.5, cy + s * 0.34);
        },
        5, hex(0x8B8FA8));
    draw::gemHeap(cr, cx, cy - s * 0.26, s * 0.78, s * 0.3, 8, 12);
    auto body = [&](cairo_t* c) {
        polygon(c,
                {{cx - s * 0.46, cy - s * 0.18},
                 {cx + s * 0.46, cy - s * 0.18},
                 {cx + s * 0.36, cy + s * 0.2},
                 {cx - s * 0.36, cy + s * 0.2}});
    };
    glossy(cr, body, cx - s * 0.46, cy - s * 0.18, s * 0.92, s * 0.38, hex(0x6B7280), thick());
    for (double f : {-0.3, 0.0, 0.3}) {
        cairo_new_path(cr);
        circle(cr, cx + f * s, cy - s * 0.06, 3.5);
        setColor(cr, hex(0xD1D5DB));
        cairo_fill(cr);
    }
    wheel(cr, cx - s * 0.24, cy + s * 0.24, s * 0.1);
    wheel(cr, cx + s * 0.24, cy + s * 0.24, s * 0.1);
}

// One shop offer. The rows are filled by position, so the field order matters. The id becomes part
// of the picture's name, while amount and price are plain text that gets painted and is not
// calculated with.
struct Pack {
    const char* id;
    const char* amount;
    const char* price;
    Container draw;
    uint32_t tint;
};

// This table must outlive registration, since the stored painters keep references to its rows. The
// tints shift from violet towards magenta for the larger packs.
const Pack kPacks[] = {
    {"02teacup", "1,000", "$0.99", teacup, 0x4C2A9E},
    {"03tub", "2,200", "$1.99", tub, 0x4C2A9E},
    {"04crate", "5,500", "$4.99", crate, 0x4C2A9E},
    {"05handCart", "11,000", "$9.99", handCart, 0x5B2AA8},
    {"06largeChest", "23,000", "$19.99", largeChest, 0x6A2AB0},
    {"07hugeChest", "36,000", "$29.99", hugeChest, 0x7A2AB8},
    {"08mineCart", "62,500", "$49.99", mineCart, 0x8A2AC0},
};

void tile(cairo_t* cr, int w, int h, const Pack& p) {
    GlossStyle st;
    st.outline = 3;
    st.gloss = 0.18;
    st.lightTop = 0.25;
    st.darkBottom = 0.45;
    // The card stops 6 px above the canvas bottom but 3 px from the other sides, leaving room
    // below. The gold line runs 6 px inside the card all round, which is why it uses h - 21.
    glossy(cr, [&](cairo_t* c) { roundedRect(c, 3, 3, w - 6, h - 9, 18); }, 3, 3, w - 6, h - 9, hex(p.tint), st);
    strokePath(cr, [&](cairo_t* c) { roundedRect(c, 9, 9, w - 18, h - 21, 13); }, 2, hex(kGold, 0.7));
    glow(cr, w / 2.0, h * 0.6, w * 0.45, hex(kCyan, 0.25));
    // On the 204 x 173 tile the container is centred at about (102, 104) with s = 112. The
    // teacup's saucer then ends near y = 147, above the gold line at 161.
    p.draw(cr, w / 2.0, h * 0.6, 112);
    TitleStyle ts;
    ts.top = hex(0xFFFFFF);
    ts.bottom = hex(0xBDF4FF);
    ts.outlineWidth = 4;
    // The small gem spans x = 13 to 39, and the amount's box starts at 40 and ends 16 px before
    // the right edge.
    gem(cr, 26, 30, 13, hex(kCyan));
    titleText(cr, p.amount, 40, 10, w - 56, 40, ts);
}

void priceTag(cairo_t* cr, int w, int h, const Pack& p) {
    GlossStyle st;
    st.outline = 3;
    glossy(cr, [&](cairo_t* c) { pill(c, 3, 3, w - 6, h - 8); }, 3, 3, w - 6, h - 8, hex(0x4CC417), st);
    // The text box ends at h - 8, a little above the pill's lower edge at h - 5, which lifts the
    // price slightly.
    label(cr, p.price, 12, 2, w - 24, h - 10, 28);
}

// ---- share icons ------------------------------------------------------------
void iconBase(cairo_t* cr, int w, int h, uint32_t colour) {
    GlossStyle st;
    st.outline = 2.5;
    glossy(cr, [&](cairo_t* c) { roundedRect(c, 3, 3, w - 6, h - 8, 14); }, 3, 3, w - 6, h - 8, hex(colour), st);
}

// Takes the path as a function because it is built twice, once for the outline and once for the
// fill. The fill comes second and hides the lines where parts of a symbol overlap, so several
// simple shapes read as one.
void whiteShape(cairo_t* cr, const PathFn& path) {
    strokePath(cr, path, 3, hex(kOutline, 0.6));
    cairo_new_path(cr);
    path(cr);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

void birdIcon(cairo_t* cr, int w, int h) {
    // The exclusive-or yields the plate colour 0x18ADF2. The symbol's coordinates below are fixed
    // for a 64 x 64 canvas and do not follow w and h; the same holds for the other share icons.
    iconBase(cr, w, h, 0x1DA1F2 ^ 0x050C00);
    whiteShape(cr, [](cairo_t* c) {
        // A round little bird made of a body, a wing and a beak.
        circle(c, 30, 34, 12);
        circle(c, 41, 24, 7);
        polygon(c, {{46, 22}, {54, 22}, {47, 27}});
        polygon(c, {{18, 26}, {30, 30}, {24, 40}});
    });
    cairo_new_path(cr);
    circle(cr, 42, 23, 1.8);
    setColor(cr, hex(kOutline));
    cairo_fill(cr);
}

void thumbIcon(cairo_t* cr, int w, int h) {
    iconBase(cr, w, h, 0x3B5BDB);
    whiteShape(cr, [](cairo_t* c) {
        // The cuff ends at x = 24 and the hand starts at 26, so a strip of dark outline separates
        // them.
        roundedRect(c, 15, 28, 9, 20, 2);
        cairo_new_sub_path(c);
        cairo_move_to(c, 26, 28);
        cairo_line_to(c, 33, 14);
        cairo_curve_to(c, 38, 12, 40, 16, 38, 24);
        cairo_line_to(c, 46, 24);
        // This curve and the next two form the finger bulges. Each starts where the one before
        // ended, so moving an end point changes two fingers.
        cairo_curve_to(c, 51, 24, 51, 30, 48, 31);
        cairo_curve_to(c, 51, 33, 50, 37, 47, 38);
        cairo_curve_to(c, 49, 40, 48, 44, 44, 45);
        cairo_line_to(c, 26, 47);
        cairo_close_path(c);
    });
}

void mailIcon(cairo_t* cr, int w, int h) {
    iconBase(cr, w, h, kOrange);
    whiteShape(cr, [](cairo_t* c) { roundedRect(c, 12, 18, 40, 26, 4); });
    strokePath(
        cr,
        [](cairo_t* c) {
            // The flap is drawn in the plate's own orange, so it looks cut out of the white
            // envelope. Change both colours together.
            cairo_move_to(c, 14, 20);
            cairo_line_to(c, 32, 33);
            cairo_line_to(c, 50, 20);
        },
        3, hex(kOrange));
}

void smsIcon(cairo_t* cr, int w, int h) {
    iconBase(cr, w, h, 0x43A81C);
    whiteShape(cr, [](cairo_t* c) {
        roundedRect(c, 12, 14, 40, 26, 11);
        polygon(c, {{20, 36}, {30, 38}, {16, 48}});
    });
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The dots sit at x = 22, 32 and 42 on y = 27, the exact middle of the bubble, and use the
        // plate's green to look like holes.
        circle(cr, 22 + i * 10, 27, 3);
        setColor(cr, hex(0x43A81C));
        cairo_fill(cr);
    }
}

}  // namespace

void registerGemShopItems(Registry& r) {
    for (const Pack& p : kPacks) {
        const std::string base = std::string("shop/gems/gemShop_item_") + p.id;
        // Capturing by reference is sound because p refers to a row of the static table and not to
        // a loop copy. Iterating by value would leave the painters with dangling references. The
        // first row gives "shop/gems/gemShop_item_02teacup@4x" and the same name with "_price"
        // before "@4x".
        r.add("common", base + "@4x", 204, 173, [&p](cairo_t* cr, int w, int h) { tile(cr, w, h, p); });
        r.add("common", base + "_price@4x", 170, 48, [&p](cairo_t* cr, int w, int h) { priceTag(cr, w, h, p); });
    }
}

void registerShareIcons(Registry& r) {
    r.add("common", "sharers/Twitter", 64, 64, birdIcon);
    r.add("common", "sharers/Facebook", 64, 64, thumbIcon);
    r.add("common", "sharers/Email", 64, 64, mailIcon);
    r.add("common", "sharers/SMS", 64, 64, smsIcon);
}

void drawMainAliens(cairo_t* cr, int w, int h) {
    using draw::AlienKind;
    // The crew rides a hovering saucer under the title, leaders in front.
    const double sx = w * 0.5, sy = h * 0.84, sw = w * 0.44, sh = h * 0.075;
    glow(cr, sx, sy + sh * 2.2, sw * 0.7, hex(kCyan, 0.45));
    // Tractor-beam glow under the saucer.
    auto beam = Gradient::linear(0, sy, 0, h);
    beam.stop(0, hex(kCyan, 0.35)).stop(1, hex(kCyan, 0.0));
    cairo_new_path(cr);
    // The beam widens from 0.35 to 0.55 of the saucer's half width on its way down. It is painted
    // before the disc, which hides its upper end.
    polygon(cr, {{sx - sw * 0.35, sy}, {sx + sw * 0.35, sy}, {sx + sw * 0.55, h}, {sx - sw * 0.55, h}});
    beam.use(cr);
    cairo_fill(cr);
    auto disc = [&](cairo_t* c) {
        // A unit circle stretched to sw by sh; restoring before the path is painted keeps the 4 px
        // outline even instead of stretching it too.
        cairo_save(c);
        cairo_translate(c, sx, sy);
        cairo_scale(c, sw, sh);
        circle(c, 0, 0, 1);
        cairo_restore(c);
    };
    GlossStyle st;
    st.outline = 4;
    glossy(cr, disc, sx - sw, sy - sh, 2 * sw, 2 * sh, hex(0x9AA3C7), st);
    // Rim lights.
    for (int i = 0; i < 9; ++i) {
        // The nine angles run from 18 to 162 degrees. The minus on the cosine orders the lights
        // from left to right, and the positive sine puts them on the near, lower half of the rim.
        // At 730 x 600 the middle one is at about (365, 529).
        double a = M_PI * (0.1 + 0.8 * i / 8.0);
        double lx = sx - std::cos(a) * sw * 0.86, ly = sy + std::sin(a) * sh * 0.55;
        const uint32_t colours[] = {kMagenta, kGold, kCyan};
        glow(cr, lx, ly, 11, hex(colours[i % 3], 0.9));
        cairo_new_path(cr);
        circle(cr, lx, ly, 4);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    }
    // Painted from back to front: the small pair at the top, the 170 px pair, then the 220 px
    // leader in the middle, who may cover the others. Reordering these calls changes who stands in
    // front.
    draw::alien(cr, w * 0.12, h * 0.36, 120, AlienKind::Purple, 3);
    draw::alien(cr, w * 0.88, h * 0.34, 120, AlienKind::Red, 5);
    draw::alien(cr, w * 0.24, h * 0.66, 170, AlienKind::Red, 1);
    draw::alien(cr, w * 0.76, h * 0.65, 170, AlienKind::Purple, 4);
    draw::alien(cr, w * 0.5, h * 0.66, 220, AlienKind::Green, 1);
}

}  // namespace art

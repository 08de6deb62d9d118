/*
 * Turns plain numbers (centre, radius, box, colour) into cairo paths and paints them in layers:
 * gradient body, clipped light and shade, outline last. The path functions add geometry to the
 * current path, while the shape functions hand such paths to fillPath and strokePath as callbacks,
 * so one outline can be filled, clipped and stroked in turn. The larger shapes build on the
 * smaller ones: goldStar uses glaze, and goldStar and diamond both end with glint. Text follows
 * the same route, with textPath supplying the outline that titleText measures, fits and paints.
 */
#include "GamePaint.h"

#include <algorithm>
#include <cstdio>

namespace gart {

// ---- paths ------------------------------------------------------------------
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // The restore undoes the scale but keeps the path, because cairo_save does not cover the
    // current path. A later stroke therefore has the same width all round. Both radii must be
    // non-zero, since a zero scale puts the context into an error state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // Without a new sub-path the arc would be joined by a line to the previous point when several
    // ellipses share one path, as the ghost's eyes do.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_close_path(cr);
    cairo_restore(cr);
}
void heart(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip (0.95r below the centre), goes up the left side to the notch 0.5r
    // above the centre, and comes back down as the mirror image. The two halves must keep matching
    // numbers to stay symmetric.
    cairo_move_to(cr, cx, cy + r * 0.95);
    cairo_curve_to(cr, cx - r * 0.35, cy + r * 0.6, cx - r * 1.05, cy + r * 0.15, cx - r * 1.0, cy - r * 0.35);
    cairo_curve_to(cr, cx - r * 0.95, cy - r * 0.95, cx - r * 0.2, cy - r * 1.05, cx, cy - r * 0.5);
    cairo_curve_to(cr, cx + r * 0.2, cy - r * 1.05, cx + r * 0.95, cy - r * 0.95, cx + r * 1.0, cy - r * 0.35);
    cairo_curve_to(cr, cx + r * 1.05, cy + r * 0.15, cx + r * 0.35, cy + r * 0.6, cx, cy + r * 0.95);
    cairo_close_path(cr);
}

// ---- shapes -------------------------------------------------------------------
void glaze(cairo_t* cr, const PathFn& path, double x, double y, double w, double h, RGBA base, const Glaze& st) {
    // The box (x, y, w, h) steers the gradients and the gloss, while the path alone gives the
    // shape. Callers must pass a box that fits their path, or the light and shade land in the
    // wrong place.
    cairo_save(cr);
    cairo_new_path(cr);
    {
        Gradient g = Gradient::linear(0, y, 0, y + h);
        g.stop(0, lighten(base, st.light)).stop(0.45, base).stop(1, darken(base, st.dark));
        fillPath(cr, path, g);
    }
    // Highlight and rim are painted only inside the body.
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    // The stroke is centred on the edge and the clip cuts its outer half. With rim 2 and outline 3
    // it is 7 wide, so 3.5 lies inside. The outline drawn later covers 1.5 of that, and exactly 2
    // stays visible.
    if (st.rim > 0) strokePath(cr, path, st.rim * 2 + st.outline, withAlpha(lighten(base, 0.6), 0.55));
    // Lower inner shade gives the body volume.
    {
        Gradient g = Gradient::linear(0, y + h * 0.55, 0, y + h);
        g.stop(0, withAlpha(darken(base, 0.5), 0)).stop(1, withAlpha(darken(base, 0.6), 0.45));
        cairo_rectangle(cr, x, y, w, h);
        g.use(cr);
        cairo_fill(cr);
    }
    if (st.gloss > 0) {
        Gradient g = Gradient::linear(0, y, 0, y + h * 0.5);
        g.stop(0, {1, 1, 1, st.gloss}).stop(1, {1, 1, 1, st.gloss * 0.08});
        // The inset keeps the gloss off the outline, and is at least 1 px even for a shape without
        // one.
        double inset = std::max(st.outline, 1.0);
        roundedRect(cr, x + inset + w * 0.04, y + inset * 0.7, w - 2 * inset - w * 0.08, h * 0.46,
                    std::min(w, h) * 0.3);
        g.use(cr);
        cairo_fill(cr);
    }
    cairo_reset_clip(cr);
    cairo_restore(cr);
    // Stroked after the restore, because the outer half of the outline lies outside the body and
    // the clip would cut it away.
    if (st.outline > 0) strokePath(cr, path, st.outline, st.outlineColor);
}

void glint(cairo_t* cr, double cx, double cy, double r, RGBA c, double rot) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rot);
    halo(cr, 0, 0, r * 0.6, withAlpha(c, c.a * 0.6));
    cairo_new_path(cr);
    // Each side is a curve whose two control points coincide at 0.1r from both axes. That pulls
    // the side in towards the centre and leaves four thin points.
    cairo_move_to(cr, 0, -r);
    cairo_curve_to(cr, r * 0.1, -r * 0.1, r * 0.1, -r * 0.1, r, 0);
    cairo_curve_to(cr, r * 0.1, r * 0.1, r * 0.1, r * 0.1, 0, r);
    cairo_curve_to(cr, -r * 0.1, r * 0.1, -r * 0.1, r * 0.1, -r, 0);
    cairo_curve_to(cr, -r * 0.1, -r * 0.1, -r * 0.1, -r * 0.1, 0, -r);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void diamond(cairo_t* cr, double cx, double cy, double r, RGBA base, double outline) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Heights are relative to the translated centre. For r = 10 the top is at -7.2, the widest
    // line at -2.2 and the bottom tip at 9.5.
    const double top = -0.72 * r, girdle = -0.22 * r;
    std::vector<std::pair<double, double>> body = {
        {-r, girdle}, {-0.55 * r, top}, {0.55 * r, top}, {r, girdle}, {0, r * 0.95}};
    auto bodyPath = [&](cairo_t* c) { polygon(c, body); };
    {
        Gradient g = Gradient::linear(0, top, 0, r);
        g.stop(0, lighten(base, 0.45)).stop(0.5, base).stop(1, darken(base, 0.35));
        fillPath(cr, bodyPath, g);
    }
    // Facets: crown (light), pavilion halves (one darker).
    fillPath(
        cr, [&](cairo_t* c) { polygon(c, {{-0.55 * r, top}, {0.55 * r, top}, {0.3 * r, girdle}, {-0.3 * r, girdle}}); },
        withAlpha(lighten(base, 0.7), 0.7));
    fillPath(
        cr, [&](cairo_t* c) { polygon(c, {{-r, girdle}, {-0.55 * r, top}, {-0.3 * r, girdle}}); },
        withAlpha(lighten(base, 0.35), 0.6));
    fillPath(
        cr, [&](cairo_t* c) { polygon(c, {{0.3 * r, girdle}, {r, girdle}, {0, r * 0.95}}); },
        withAlpha(darken(base, 0.3), 0.55));
    fillPath(
        cr, [&](cairo_t* c) { polygon(c, {{-0.3 * r, girdle}, {0.3 * r, girdle}, {0, r * 0.95}}); },
        withAlpha(lighten(base, 0.2), 0.5));
    // Facet lines are drawn even when outline is 0, and never thinner than 0.8: an outline of 2
    // gives 0.9, an outline of 1 gives 0.8.
    strokePath(
        cr,
        [&](cairo_t* c) {
            cairo_move_to(c, -r, girdle);
            cairo_line_to(c, r, girdle);
            cairo_move_to(c, -0.3 * r, girdle);
            cairo_line_to(c, 0, r * 0.95);
            cairo_line_to(c, 0.3 * r, girdle);
        },
        std::max(0.8, outline * 0.45), withAlpha(darken(base, 0.5), 0.6));
    if (outline > 0) strokePath(cr, bodyPath, outline, kOutline);
    glint(cr, -0.35 * r, -0.45 * r, r * 0.42, {1, 1, 1, 0.95}, 0.0);
    cairo_restore(cr);
}

void goldStar(cairo_t* cr, double cx, double cy, double r, RGBA base, double outline) {
    auto p = [&](cairo_t* c) { starPath(c, cx, cy, r, r * 0.5, 5); };
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline of glaze is switched off because the bevel facets below would paint over its
    // inner half. It is stroked after them instead.
    Glaze g;
    g.outline = 0;
    g.gloss = 0.0;
    glaze(cr, p, cx - r, cy - r, 2 * r, 2 * r, base, g);
    // Bevel: lit upper-left facets, shaded lower-right facets.
    for (int i = 0; i < 5; ++i) {
        // Tips start straight up and follow every 72 degrees; b1 and b2 are the inner corners 36
        // degrees to either side.
        double a = -kPi / 2 + i * 2 * kPi / 5;
        double b1 = a - kPi / 5, b2 = a + kPi / 5;
        double ri = r * 0.5;
        // The tips lie at -90, -18, 54, 126 and 198 degrees. Just the one at 54 (sine 0.81, cosine
        // 0.59) fails both tests and is shaded.
        RGBA f = (std::sin(a) < -0.1 || std::cos(a) < -0.5) ? withAlpha(lighten(base, 0.55), 0.55)
                                                            : withAlpha(darken(base, 0.25), 0.4);
        fillPath(
            cr,
            [&](cairo_t* c) {
                polygon(c,
                        {{cx, cy},
                         {cx + ri * std::cos(b1), cy + ri * std::sin(b1)},
                         {cx + r * std::cos(a), cy + r * std::sin(a)}});
            },
            f);
        // The second half of each tip gets half the opacity, 0.275 against 0.55 on a lit tip, so a
        // ridge shows along its middle.
        fillPath(
            cr,
            [&](cairo_t* c) {
                polygon(c,
                        {{cx, cy},
                         {cx + r * std::cos(a), cy + r * std::sin(a)},
                         {cx + ri * std::cos(b2), cy + ri * std::sin(b2)}});
            },
            withAlpha(f, f.a * 0.5));
    }
    if (outline > 0) strokePath(cr, p, outline, kOutline);
    glint(cr, cx - r * 0.3, cy - r * 0.35, r * 0.32, {1, 1, 1, 0.9});
    cairo_restore(cr);
}

void rivet(cairo_t* cr, double cx, double cy, double r) {
    Gradient g = Gradient::radial(cx - r * 0.4, cy - r * 0.4, 0, cx, cy, r);
    g.stop(0, hex(0xFFFFFF)).stop(0.5, hex(0xB8C0DA)).stop(1, hex(0x4A5274));
    fillPath(cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, g);
    // The minimum matters for small rivets: at radius 2.2 the ratio gives 0.77, so 0.8 is used.
    strokePath(cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, std::max(0.8, r * 0.35), withAlpha(kOutline, 0.85));
}

// ---- text ---------------------------------------------------------------------
void useFont(cairo_t* cr, double size) {
    // The font stays set on the context, so textPath and titleText call this inside their own
    // save.
    cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}
void textPath(cairo_t* cr, const std::string& text, double size, double cx, double y) {
    cairo_save(cr);
    useFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the visible ink, not the advance width. With cx 50, bearing 2 and width 20 the pen
    // starts at 38 and the ink runs from 40 to 60.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, y);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);
}

void titleText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const Title& st) {
    cairo_save(cr);
    double size = std::min(st.maxSize, h);
    useFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    double ow = size * st.outlineRatio;
    // The outline adds ow on each side, and 2 px are kept spare. With w 200, size 60 and text 300
    // wide, ow is 9.6 and k is 178.8 / 300, about 0.6. Text is shrunk when k is below 1 but never
    // enlarged.
    double k = std::min((w - ow * 2 - 2) / e.width, (h - ow * 2 - 2) / e.height);
    if (k < 1) size *= k;
    useFont(cr, size);
    // Measured again because the extents and the outline width belong to the old size.
    cairo_text_extents(cr, text.c_str(), &e);
    ow = size * st.outlineRatio;
    double shadowDy = st.shadow ? std::max(1.0, size * 0.05) : 0;
    // y_bearing is negative for ink above the baseline. In a 60 px box without shadow, bearing -25
    // and height 25 put the baseline at 42.5, so the ink runs from 17.5 to 42.5. A shadow lifts
    // the text by half its offset.
    double cx = x + w / 2, base = y + (h - shadowDy) / 2 - (e.y_bearing + e.height / 2);
    double top = base + e.y_bearing, bottom = base + e.y_bearing + e.height;
    auto path = [&](cairo_t* c) { textPath(c, text, size, cx, base); };
    if (st.shadow) {
        cairo_save(cr);
        cairo_translate(cr, 0, shadowDy);
        strokePath(cr, path, ow * 2, withAlpha(darken(st.outline, 0.5), 0.6));
        cairo_restore(cr);
    }
    // Drawn at twice ow before the fill, which then covers the inner half and leaves ow visible
    // around the letters.
    strokePath(cr, path, ow * 2, st.outline);
    {
        Gradient g = Gradient::linear(0, top, 0, bottom);
        g.stop(0, st.top).stop(0.5, mix(st.top, st.bottom, 0.6)).stop(1, st.bottom);
        fillPath(cr, path, g);
    }
    // Gloss on the upper half of the letters.
    cairo_new_path(cr);
    path(cr);
    cairo_clip(cr);
    {
        Gradient g = Gradient::linear(0, top, 0, top + (bottom - top) * 0.5);
        g.stop(0, {1, 1, 1, 0.55}).stop(1, {1, 1, 1, 0.05});
        cairo_rectangle(cr, x, top, w, (bottom - top) * 0.48);
        g.use(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

std::string pad(int n, int width) {
    char buf[32];
    // The width is a minimum: pad(7, 4) gives "0007", while pad(12345, 4) keeps its five digits. A
    // minus sign counts towards the width. Output is cut at 31 characters by the buffer size.
    std::snprintf(buf, sizeof buf, "%0*d", width, n);
    return buf;
}

}  // namespace gart

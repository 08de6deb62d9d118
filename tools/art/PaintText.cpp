// Text as art (Comfortaa Bold through cairo's FreeType backend) and image
// surface helpers.
#include "Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>

#ifndef NIMBRAX_ART_FONT
// The build can define this macro to use another font file. The path is opened at run time, and
// font() ends the process if loading fails.
#define NIMBRAX_ART_FONT "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
#endif

namespace paint {

// ---- text -----------------------------------------------------------------
namespace {
// The three handles are created together and live until the process ends. The cairo face refers to
// the FreeType face without owning it, so face must stay open while cairoFace is in use.
struct FontHolder {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    cairo_font_face_t* cairoFace = nullptr;
};
FontHolder& font() {
    static FontHolder holder;
    static std::once_flag once;
    std::call_once(once, [] {
        // The short circuit matters: the face is opened only after the library handle has been
        // initialised.
        if (FT_Init_FreeType(&holder.lib) != 0 || FT_New_Face(holder.lib, NIMBRAX_ART_FONT, 0, &holder.face) != 0) {
            std::fprintf(stderr, "nimbrax-art: cannot load font %s\n", NIMBRAX_ART_FONT);
            std::exit(1);
        }
        holder.cairoFace = cairo_ft_font_face_create_for_ft_face(holder.face, 0);
    });
    return holder;
}

// Changes the font state of cr, so measure() and textPath() wrap it in save and restore. With
// hinting off, glyph outlines and extents scale in proportion to size, which titleText() relies on
// when it measures at 100 and scales the result.
void useFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, mainFont());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* opt = cairo_font_options_create();
    cairo_font_options_set_hint_style(opt, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opt, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(opt, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, opt);
    cairo_font_options_destroy(opt);
}

// Returns at least one line, so callers can divide by or index into the result: empty text gives
// one empty string. A trailing newline adds nothing, while "A\n\nB" gives three lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line, '\n')) out.push_back(line);
    if (out.empty()) out.emplace_back();
    return out;
}
}  // namespace

cairo_font_face_t* mainFont() { return font().cairoFace; }

TextExtents measure(cairo_t* cr, const std::string& text, double size) {
    cairo_save(cr);
    useFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    return {e.width, e.height, e.x_bearing, e.y_bearing, e.x_advance};
}

FontMetrics fontMetrics(double size) {
    // Font extents need a context, so a one-pixel surface supplies one; nothing is drawn on it.
    Surface tmp(1, 1);
    useFont(tmp.cr(), size);
    cairo_font_extents_t fe;
    cairo_font_extents(tmp.cr(), &fe);
    return {fe.ascent, fe.descent, fe.height};
}

// Appends to the current path, so callers start a new path first unless they want to combine
// shapes. y is the baseline. Alignment uses the ink box, not the advance: with x 100, bearing 2
// and width 40, centring starts at 78 and the ink covers 80 to 120.
void textPath(cairo_t* cr, const std::string& text, double size, double x, double y, Align align) {
    cairo_save(cr);
    useFont(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    double ox = x;
    if (align == Align::Center) ox = x - (e.x_bearing + e.width / 2);
    if (align == Align::Right) ox = x - (e.x_bearing + e.width);
    cairo_move_to(cr, ox, y);
    cairo_text_path(cr, text.c_str());
    cairo_restore(cr);  // the path survives save/restore
}

void titleText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TitleStyle& st) {
    const auto ls = lines(text);
    const double ref = 100.0;
    double maxW = 0, capH = 0;
    for (const auto& l : ls) {
        auto e = measure(cr, l, ref);
        maxW = std::max(maxW, e.width);
    }
    capH = -measure(cr, "HNX", ref).bearingY;  // cap height at the reference size
    // The outline is either a fixed width or a sixth of the font size. In the second case it grows
    // with the size being solved for, so it belongs in the divisors below.
    const double owRatio = st.outlineWidth > 0 ? 0.0 : 1.0 / 6.0;
    const double lineGap = 1.25;
    const double n = static_cast<double>(ls.size());
    // Width: size*(maxW/ref + 2*owRatio); height: size*(capH/ref*(1 + (n-1)*lineGap) + 2*owRatio + shadow).
    double fixedOw = st.outlineWidth;
    // Solves the width formula for size. With w 400, maxW 300 and no fixed outline, 396 / (3 +
    // 1/3) gives 118.8; letters of 356.4 plus two outlines of 19.8 fill 396 again.
    double sw = (w - 2 * fixedOw - 4) / (maxW / ref + 2 * owRatio);
    const double depthRatio = st.depth < 0 ? 1.0 / 12.0 : 0.0;
    double sh = (h - 2 * fixedOw - 6 - std::max(0.0, st.depth)) /
        (capH / ref * (1 + (n - 1) * lineGap) + 2 * owRatio + 0.08 + depthRatio);
    double size = std::min({st.maxSize, sw, sh});
    double ow = fixedOw > 0 ? fixedOw : size * owRatio;
    double cap = capH / ref * size;
    double blockH = cap * (1 + (n - 1) * lineGap);
    // Centres the cap-height block together with its extrusion, then lifts it by 3% of the size.
    double top = y + (h - blockH - (st.depth < 0 ? size / 12.0 : st.depth)) / 2 - size * 0.03;

    // Adds all lines without clearing the path, so two calls with different dy can be stroked as
    // one shape, as the rim does.
    auto path = [&](cairo_t* c, double dy) {
        for (size_t i = 0; i < ls.size(); ++i) {
            double base = top + cap + i * cap * lineGap + dy;
            textPath(c, ls[i], size, x + w / 2, base, Align::Center);
        }
    };
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double depth = st.depth < 0 ? size / 12.0 : st.depth;
    if (st.shadow) {
        cairo_new_path(cr);
        path(cr, depth + ow * 0.55 + 1);
        cairo_set_line_width(cr, 2 * ow);
        setColor(cr, withAlpha(st.outline, 0.55));
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    if (st.rim.a > 0) {
        cairo_new_path(cr);
        path(cr, 0);
        if (depth > 0) path(cr, depth);
        cairo_set_line_width(cr, 2 * ow + std::max(3.0, ow * 0.6));
        setColor(cr, st.rim);
        cairo_stroke(cr);
    }
    // Extrusion: the outlined letters repeated downwards, a shade lighter than the outline.
    if (depth > 0) {
        cairo_new_path(cr);
        path(cr, depth);
        cairo_set_line_width(cr, 2 * ow);
        setColor(cr, st.outline);
        cairo_stroke(cr);
        // Runs from the deepest copy upwards so higher copies cover lower ones. For depth 10 the
        // mix weight goes from 0.4 at d = 10 to 0.94 at d = 1.
        for (double d = depth; d > 0; d -= 1.0) {
            cairo_new_path(cr);
            path(cr, d);
            cairo_set_line_width(cr, std::max(1.0, 2 * ow - 3));
            setColor(cr, mix(st.depthColor, st.outline, 1.0 - d / depth * 0.6));
            cairo_stroke_preserve(cr);
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
    path(cr, 0);
    cairo_set_line_width(cr, 2 * ow);
    setColor(cr, st.outline);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // Face: gradient per line so every line gets the full sweep.
    for (size_t i = 0; i < ls.size(); ++i) {
        // Must stay equal to the baseline in the path lambda at dy 0, or the face slips off its
        // outline.
        double base = top + cap + i * cap * lineGap;
        cairo_new_path(cr);
        textPath(cr, ls[i], size, x + w / 2, base, Align::Center);
        auto g = Gradient::linear(0, base - cap, 0, base);
        g.stop(0, st.top).stop(0.5, mix(st.top, st.bottom, 0.6)).stop(1, st.bottom);
        g.use(cr);
        cairo_fill_preserve(cr);
        if (st.gloss) {
            // The clip takes over the preserved letter path and confines the highlight to it.
            // Without the restore, the next line would be clipped to this line's letters.
            cairo_save(cr);
            cairo_clip(cr);
            auto gl = Gradient::linear(0, base - cap, 0, base - cap * 0.45);
            gl.stop(0, {1, 1, 1, 0.65}).stop(1, {1, 1, 1, 0.0});
            gl.use(cr);
            cairo_rectangle(cr, x, base - cap - ow, w, cap * 0.55 + ow);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

// Shrinks text to fit the width but never enlarges it; h is used just for vertical centring. At
// size 40, width 200 and w 100, fit is 88.8 / 200 = 0.444, so text and outline shrink together.
void label(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double size, RGBA face,
           RGBA outline) {
    auto e = measure(cr, text, size);
    double ow = size * 0.14;
    double fit = std::min(1.0, (w - 2 * ow) / std::max(1.0, e.width));
    size *= fit;
    ow *= fit;
    double cap = -measure(cr, "H", size).bearingY;
    double base = y + (h + cap) / 2;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    textPath(cr, text, size, x + w / 2, base + ow * 0.5, Align::Center);
    cairo_set_line_width(cr, 2 * ow);
    setColor(cr, withAlpha(outline, 0.5));
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    textPath(cr, text, size, x + w / 2, base, Align::Center);
    cairo_set_line_width(cr, 2 * ow);
    setColor(cr, outline);
    // The stroke straddles the letter edge. Filling the same path with the face colour covers its
    // inner half and leaves ow visible outside.
    cairo_stroke_preserve(cr);
    setColor(cr, face);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- surfaces -------------------------------------------------------------
Surface::Surface(int w, int h)
    : w_(w), h_(h), s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)), cr_(cairo_create(s_)) {}
Surface::~Surface() {
    cairo_destroy(cr_);
    cairo_surface_destroy(s_);
}

namespace {
// One box-blur pass along the rows (or the columns) of 32-bit pixels; each of
// the four bytes is averaged on its own. Stride in pixels.
void boxPass(uint32_t* px, int w, int h, int stride, int radius, bool rows) {
    const int len = rows ? w : h, lines = rows ? h : w;
    const long win = 2 * radius + 1;
    // A copy of the line is needed because results are written in place while the sliding window
    // still has to subtract the old values.
    std::vector<uint32_t> line(static_cast<size_t>(len));
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> uint32_t& { return rows ? px[l * stride + i] : px[i * stride + l]; };
        for (int i = 0; i < len; ++i) line[i] = at(i);
        long sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            // Pixels beyond the edge count as zero although the divisor stays the full window, so
            // borders fade. With radius 1, a row of 90 90 90 becomes 60 90 60.
            if (i < 0 || i >= len) return;
            for (int c = 0; c < 4; ++c) sum[c] += sign * long((line[i] >> (8 * c)) & 0xFF);
        };
        for (int i = -radius; i <= radius; ++i) add(i, 1);
        for (int i = 0; i < len; ++i) {
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c) v |= uint32_t(sum[c] / win) << (8 * c);
            at(i) = v;
            // Moves the window from being centred on i to i + 1: the leftmost pixel leaves and the
            // next one on the right enters.
            add(i - radius, -1);
            add(i + radius + 1, 1);
        }
    }
}
}  // namespace

// Three box passes in both directions approximate a Gaussian. Each uses half the radius, at least
// 1, so radius 9 means windows of 9 pixels. The surface must be a 32-bit image surface.
void blur(cairo_surface_t* s, int radius) {
    if (radius <= 0) return;
    // Cairo must finish pending drawing before its pixels are touched directly, and be told
    // afterwards through mark_dirty.
    cairo_surface_flush(s);
    auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s) / 4;
    const int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(px, w, h, stride, r, true);
        boxPass(px, w, h, stride, r, false);
    }
    cairo_surface_mark_dirty(s);
}

// draw works on a transparent w by h surface of its own, so anything outside that area is lost.
// The result is painted at the origin of cr's current coordinates.
void blurred(cairo_t* cr, int w, int h, int radius, const std::function<void(cairo_t*)>& draw) {
    Surface tmp(w, h);
    draw(tmp.cr());
    blur(tmp.get(), radius);
    cairo_save(cr);
    cairo_set_source_surface(cr, tmp.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace paint

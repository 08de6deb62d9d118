/*
 * Renders fonts as glyph pictures and writes each font as a PNG page with an XML description.
 * writeBitmapFont works out the baseline, has renderGlyph draw each character, places the results
 * with packPage and then lists every glyph in the XML. The glyphs map owns the surfaces that the
 * sprites point to, so it must outlive the drawing of the page.
 */
#include "Fonts.h"

#include "Atlas.h"
#include "Image.h"
#include "Render.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace art {

namespace {
std::string printableAscii() {
    std::string s;
    for (char c = 0x20; c <= 0x7E; ++c) s += c;
    return s;
}
// Both ends are included. The value of to must stay below the largest char, or c <= to would hold
// for ever.
std::string range(char from, char to) {
    std::string s;
    for (char c = from; c <= to; ++c) s += c;
    return s;
}

struct Glyph {
    int code = 0;
    SurfacePtr surface;  // null for blank glyphs (space)
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

Glyph renderGlyph(const BitmapFontSpec& style, int code, int base) {
    using namespace paint;
    const std::string text(1, static_cast<char>(code));
    const double size = style.size;
    const double ow = std::max(2.0, size * style.outline);
    const double shadow = std::max(1.0, size * 0.05);
    Surface probe(1, 1);
    TextExtents e = measure(probe.cr(), text, size);
    Glyph g;
    g.code = code;
    g.xadvance = static_cast<int>(std::lround(e.advance + ow * 0.8));
    // A blank character returns with its advance but no surface, so it moves the pen and takes no
    // space on the page.
    if (e.width <= 0 || e.height <= 0) return g;
    // At size 44 and outline 0.1, ow is 4.4 and pad is 5 + 1 = 6.
    const int pad = static_cast<int>(std::ceil(ow)) + 1;
    const int bx = static_cast<int>(std::floor(e.bearingX)), by = static_cast<int>(std::floor(e.bearingY));
    const int w = static_cast<int>(std::ceil(e.bearingX + e.width)) - bx + 2 * pad;
    const int h =
        static_cast<int>(std::ceil(e.bearingY + e.height)) - by + 2 * pad + static_cast<int>(std::ceil(shadow));
    g.xoffset = bx - pad;
    g.yoffset = base + by - pad;
    // The pen mirrors the offsets: yoffset + penY equals base for each drawn glyph, which lines up
    // the baselines. With pad = 6 and bearingX = 1.3, bx is 1, xoffset is -5 and penX is 5, so the
    // ink starts at 6.3, just inside the padding.
    const double penX = pad - bx, penY = pad - by;
    // The sweep is tied to the baseline, not to the glyph's own box, so tall and short letters
    // share a colour at the same height.
    const double capTop = penY - size * 0.72, capBottom = penY;
    g.surface = renderPicture(w, h, [&](cairo_t* cr, int, int) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // A stroke is centred on its path, so a width of twice ow puts ow outside the letter; the
        // face covers the inner half.
        cairo_set_line_width(cr, 2 * ow);
        // Drop shadow, outline, then the face with a soft top-to-bottom sweep.
        cairo_new_path(cr);
        textPath(cr, text, size, penX, penY + shadow, Align::Left);
        setColor(cr, hex(kOutline, 0.6));
        cairo_stroke(cr);
        cairo_new_path(cr);
        textPath(cr, text, size, penX, penY, Align::Left);
        setColor(cr, hex(kOutline));
        cairo_stroke_preserve(cr);
        auto grad = Gradient::linear(0, capTop, 0, capBottom);
        grad.stop(0, style.top).stop(1, style.bottom).use(cr);
        cairo_fill(cr);
    });
    return g;
}
}  // namespace

std::vector<BitmapFontSpec> bitmapFonts() {
    using namespace paint;
    // The last two sets add the space by hand, as their ranges hold only digits and letters;
    // without it no entry would carry its advance.
    return {
        {"font_btn", 44, printableAscii(), hex(0xFFFFFF), hex(0xE4DEFF), 0.1},
        {"gameGuiFont", 48, " " + range('0', '9') + range('A', 'Z') + range('a', 'z'), hex(0xFFFFFF), hex(0xDDF6FF),
         0.1},
        {"shopNumFont", 40, " " + range('0', '9') + ",.+-", hex(0xFFF6CF), hex(kGold), 0.11},
    };
}

bool writeBitmapFont(const std::string& dir, const BitmapFontSpec& style, std::string& error) {
    const paint::FontMetrics m = paint::fontMetrics(style.size);
    // Must match the pad in renderGlyph, which subtracts it again and leaves yoffset as the
    // rounded ascent plus by: 40 with by = -31 gives 9.
    const int pad = static_cast<int>(std::ceil(std::max(2.0, style.size * style.outline))) + 1;
    const int base = static_cast<int>(std::lround(m.ascent)) + pad;
    const int lineHeight = static_cast<int>(std::lround(m.ascent + m.descent)) + 2 * pad;

    std::map<int, Glyph> glyphs;
    // Each byte is taken as one character code, and a repeated one is kept once.
    for (unsigned char c : style.chars) glyphs.emplace(c, renderGlyph(style, c, base));

    std::vector<Sprite> sprites;
    char key[16];
    for (auto& [code, g] : glyphs) {
        if (!g.surface) continue;
        // packPage sorts by name, so the leading zeros keep code order (00065 before 00100), and
        // std::stoi below turns the name back into the code.
        std::snprintf(key, sizeof key, "%05d", code);
        sprites.push_back({key, g.surface.get()});
    }
    PackedPage page;
    if (!packPage(sprites, page, error, 512)) return false;

    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
    cairo_t* cr = cairo_create(img);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    std::map<int, const Sprite*> placed;
    for (const Sprite& s : page.sprites) {
        cairo_set_source_surface(cr, s.surface, s.x, s.y);
        cairo_rectangle(cr, s.x, s.y, cairo_image_surface_get_width(s.surface),
                        cairo_image_surface_get_height(s.surface));
        cairo_fill(cr);
        placed[std::stoi(s.name)] = &s;
    }
    cairo_destroy(cr);
    Rgba rgba = toRgba(img);
    cairo_surface_destroy(img);
    bleedEdges(rgba);
    const std::string base_ = dir + "/" + style.name;
    if (!writePng(base_ + ".png", rgba)) {
        error = "cannot write " + base_ + ".png";
        return false;
    }

    std::ostringstream os;
    os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<font>\n";
    os << "  <info face=\"MainFrame\" size=\"" << style.size
       << "\" bold=\"1\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\" aa=\"1\" "
          "padding=\"0,0,0,0\" spacing=\"2,2\"/>\n";
    os << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << base << "\" scaleW=\"" << page.width
       << "\" scaleH=\"" << page.height << "\" pages=\"1\" packed=\"0\"/>\n";
    os << "  <pages>\n    <page id=\"0\" file=\"" << style.name << ".png\"/>\n  </pages>\n";
    os << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (auto& [code, g] : glyphs) {
        // A blank glyph is not in placed and keeps an empty rectangle, but is still listed for its
        // xadvance.
        int x = 0, y = 0, w = 0, h = 0;
        if (auto it = placed.find(code); it != placed.end()) {
            x = it->second->x;
            y = it->second->y;
            w = cairo_image_surface_get_width(it->second->surface);
            h = cairo_image_surface_get_height(it->second->surface);
        }
        os << "    <char id=\"" << code << "\" x=\"" << x << "\" y=\"" << y << "\" width=\"" << w << "\" height=\"" << h
           << "\" xoffset=\"" << g.xoffset << "\" yoffset=\"" << g.yoffset << "\" xadvance=\"" << g.xadvance
           << "\" page=\"0\" chnl=\"15\"/>\n";
    }
    os << "  </chars>\n  <kernings count=\"0\"/>\n</font>\n";
    std::ofstream xml(base_ + ".xml", std::ios::binary);
    xml << os.str();
    if (!xml) {
        error = "cannot write " + base_ + ".xml";
        return false;
    }
    return true;
}

}  // namespace art

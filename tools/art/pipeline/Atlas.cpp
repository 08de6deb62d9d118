/*
 * Turns named Cairo pictures into packed page images and one XML description. writeAtlas drives
 * the work: it trims the main sprites if asked, adds the white square, places the main page and
 * then the demand pages with packPage, and writes files only once every page has been placed. The
 * Sprite records carry the results along: trimSprites sets the cut, packPage sets the position,
 * and writePage and atlasXml read both. Surfaces are borrowed throughout, so the caller's must
 * stay alive until writeAtlas returns.
 */
#include "Atlas.h"

#include "Image.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace art {

namespace {
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

int fullW(const Sprite& s) { return cairo_image_surface_get_width(s.surface); }
int fullH(const Sprite& s) { return cairo_image_surface_get_height(s.surface); }
// A cut of -1 means untrimmed, so the whole surface counts. Packing, drawing and the XML all take
// their sizes from these two, which keeps them in agreement.
int spriteW(const Sprite& s) { return s.cutW >= 0 ? s.cutW : fullW(s); }
int spriteH(const Sprite& s) { return s.cutH >= 0 ? s.cutH : fullH(s); }
// Comparing sizes is enough: a cut lies inside the picture, so one as large as the picture must
// start at 0,0.
bool trimmed(const Sprite& s) { return spriteW(s) != fullW(s) || spriteH(s) != fullH(s); }

// No pixel of the picture lets anything through: the game may leave out
// what a full-screen draw of it hides.
bool opaque(const Sprite& s) {
    cairo_surface_flush(s.surface);
    const unsigned char* data = cairo_image_surface_get_data(s.surface);
    // An ARGB32 pixel is one native-endian 32-bit word with alpha in its top byte, hence the shift
    // by 24 below.
    if (!data || cairo_image_surface_get_format(s.surface) != CAIRO_FORMAT_ARGB32) return false;
    const int stride = cairo_image_surface_get_stride(s.surface);
    for (int y = 0; y < fullH(s); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < fullW(s); ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}
}  // namespace

void trimSprites(std::vector<Sprite>& sprites) {
    for (Sprite& s : sprites) {
        cairo_surface_flush(s.surface);
        const unsigned char* data = cairo_image_surface_get_data(s.surface);
        if (!data || cairo_image_surface_get_format(s.surface) != CAIRO_FORMAT_ARGB32) continue;
        const int stride = cairo_image_surface_get_stride(s.surface), w = fullW(s), h = fullH(s);
        // The box starts inside out, so the first visible pixel sets all four sides, and right
        // still at -1 means there was none.
        int left = w, top = h, right = -1, bottom = -1;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
            for (int x = 0; x < w; ++x)
                if (row[x] >> 24) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        }
        if (right < 0) continue;  // nothing visible: kept whole
        // The margin is kept only where the picture has room for it. With w = 10 and visible
        // columns 3 to 5, cutX is 2 and cutW is min(10, 7) - 2 = 5, so columns 2 to 6 remain.
        s.cutX = std::max(0, left - 1);
        s.cutY = std::max(0, top - 1);
        s.cutW = std::min(w, right + 2) - s.cutX;
        s.cutH = std::min(h, bottom + 2) - s.cutY;
    }
}

bool packPage(std::vector<Sprite> sprites, PackedPage& page, std::string& error, int maxWidth, int maxHeight) {
    // As long as names differ, sorting makes the layout and the XML independent of the order in
    // which the caller listed the sprites.
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    std::vector<stbrp_rect> rects(sprites.size());
    long area = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = spriteW(sprites[i]) + kPadding;
        rects[i].h = spriteH(sprites[i]) + kPadding;
        area += static_cast<long>(rects[i].w) * rects[i].h;
    }
    // With one node per pixel of width, stb_rect_pack does not have to round widths up to a
    // coarser grid.
    std::vector<stbrp_node> nodes(static_cast<size_t>(maxWidth));
    stbrp_context ctx;
    stbrp_init_target(&ctx, maxWidth, maxHeight, nodes.data(), static_cast<int>(nodes.size()));
    stbrp_setup_heuristic(&ctx, STBRP_HEURISTIC_Skyline_BL_sortHeight);
    if (!rects.empty() && !stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size()))) {
        std::ostringstream os;
        os << "does not fit " << maxWidth << "x" << maxHeight << " (" << area << " px² of pictures); unplaced:";
        for (auto& r : rects)
            if (!r.was_packed) os << " \"" << sprites[static_cast<size_t>(r.id)].name << "\"";
        error = os.str();
        return false;
    }
    // The page shrinks to what was placed; starting at 1 keeps a page without sprites a valid 1x1
    // image.
    page.width = page.height = 1;
    // The id leads back from a rectangle to its sprite. A 10x10 picture packed at 0,0 reserves
    // 12x12, sits at 1,1 and makes the page at least 12 wide and high.
    for (auto& r : rects) {
        Sprite& s = sprites[static_cast<size_t>(r.id)];
        // The padding is split round the picture: its edge pixels are copied
        // into it (see writeAtlas), so a scaled, filtered picture samples its
        // own edge there, not its neighbour or the page's ground.
        s.x = r.x + kPadding / 2;
        s.y = r.y + kPadding / 2;
        page.width = std::max(page.width, r.x + spriteW(s) + kPadding);
        page.height = std::max(page.height, r.y + spriteH(s) + kPadding);
    }
    page.sprites = std::move(sprites);
    return true;
}

namespace {
void writeRegions(std::ostringstream& os, const PackedPage& page, const char* indent) {
    for (const Sprite& s : page.sprites) {
        os << indent << "<SubTexture name=\"" << escape(s.name) << "\" x=\"" << s.x << "\" y=\"" << s.y << "\" width=\""
           << spriteW(s) << "\" height=\"" << spriteH(s) << "\"";
        // The offsets are negative because the frame begins before the cut: cutX = 2 gives a
        // frameX of -2, while frameWidth and frameHeight hold the untrimmed size.
        if (trimmed(s))
            os << " frameX=\"" << -s.cutX << "\" frameY=\"" << -s.cutY << "\" frameWidth=\"" << fullW(s)
               << "\" frameHeight=\"" << fullH(s) << "\"";
        os << (opaque(s) ? " opaque=\"true\"" : "") << "/>\n";
    }
}
}  // namespace

std::string atlasXml(const std::string& imagePath, const PackedPage& page, const std::vector<NamedPage>& demand) {
    std::ostringstream os;
    os << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    os << "<TextureAtlas imagePath=\"" << escape(imagePath) << "\" scale=\"1\">\n";
    writeRegions(os, page, "  ");
    for (const NamedPage& d : demand) {
        os << "  <Page imagePath=\"" << escape(d.imagePath) << "\" width=\"" << d.page.width << "\" height=\""
           << d.page.height << "\">\n";
        writeRegions(os, d.page, "    ");
        os << "  </Page>\n";
    }
    os << "</TextureAtlas>\n";
    return os.str();
}

namespace {
// The packed pictures drawn onto one page image, written to path.
bool writePage(const PackedPage& page, Format format, const std::string& path) {
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, page.width, page.height);
    cairo_t* cr = cairo_create(img);
    // SOURCE replaces pixels instead of blending, so a sprite's alpha reaches the page unchanged.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (format == Format::Jpg) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    const int edge = kPadding / 2;
    for (const Sprite& s : page.sprites) {
        // The offset puts the first kept pixel, not the picture's corner, at s.x, s.y: with s.x =
        // 21 and cutX = 2 the picture starts at 19 and its column 2 lands at 21. The extend mode
        // belongs to this new source pattern, so it has to be set again for each sprite.
        cairo_set_source_surface(cr, s.surface, s.x - s.cutX, s.y - s.cutY);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);  // edges copied outwards
        cairo_rectangle(cr, s.x - edge, s.y - edge, spriteW(s) + 2 * edge, spriteH(s) + 2 * edge);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    Rgba rgba = toRgba(img);
    cairo_surface_destroy(img);
    if (format == Format::Jpg) return writeJpg(path, rgba);
    bleedEdges(rgba);
    return writePng(path, rgba);
}
}  // namespace

bool writeAtlas(const std::string& dir, const std::string& name, Format format, std::vector<Sprite> sprites,
                std::string& error, bool withWhite, int maxWidth, int maxHeight,
                std::vector<std::vector<Sprite>> demand, bool trim) {
    // Trimming runs before the white square joins and leaves demand alone, whose sprites keep
    // whatever cut they came with.
    if (trim) trimSprites(sprites);
    cairo_surface_t* white = nullptr;
    if (withWhite && format == Format::Png) {
        // The sprite only points at this surface, so it is released at the very end, after the
        // pages are written.
        white = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
        cairo_t* c = cairo_create(white);
        cairo_set_source_rgb(c, 1, 1, 1);
        cairo_paint(c);
        cairo_destroy(c);
        sprites.push_back({kWhiteName, white});
    }
    const std::string ext = format == Format::Png ? "png" : "jpg";
    const std::string base = dir + "/" + name;
    PackedPage page;
    std::vector<NamedPage> pages;
    bool ok = packPage(std::move(sprites), page, error, maxWidth, maxHeight);
    // The first page that does not fit ends the loop with packPage's reason in error, and nothing
    // is written.
    for (std::size_t i = 0; ok && i < demand.size(); ++i) {
        pages.push_back({name + "_" + std::to_string(i + 1) + ".png", {}});
        ok = packPage(std::move(demand[i]), pages.back().page, error, maxWidth, maxHeight);
    }
    if (ok) {
        ok = writePage(page, format, base + "." + ext);
        for (const NamedPage& d : pages) ok = ok && writePage(d.page, Format::Png, dir + "/" + d.imagePath);
        std::ofstream xml(base + ".xml", std::ios::binary);
        xml << atlasXml(name + "." + ext, page, pages);
        ok = ok && static_cast<bool>(xml);
        if (!ok) error = "cannot write " + base;
    }
    if (white) cairo_surface_destroy(white);
    return ok;
}

}  // namespace art

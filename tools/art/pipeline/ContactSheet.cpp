/*
 * Draws a labelled grid of thumbnails, sorted by name, and writes it as one PNG. writeContactSheet
 * sizes the sheet from the item count, then gives each picture a cell where checker paints the
 * ground that shows through its clear parts.
 */
#include "ContactSheet.h"

#include "../Paint.h"
#include "Image.h"

#include <algorithm>
#include <cstdio>

namespace art {

namespace {
constexpr int kLabel = 34, kHeader = 60;

void checker(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    // The squares overrun the far edges when w or h is no multiple of 12, and the clip cuts them
    // off: a height of 30 takes rows at 0, 12 and 24.
    for (int j = 0; j * 12 < h; ++j)
        for (int i = 0; i * 12 < w; ++i) {
            bool dark = (i + j) % 2 == 0;
            cairo_set_source_rgb(cr, dark ? 0.36 : 0.46, dark ? 0.36 : 0.46, dark ? 0.40 : 0.50);
            cairo_rectangle(cr, x + i * 12, y + j * 12, 12, 12);
            cairo_fill(cr);
        }
    cairo_restore(cr);
}
}  // namespace

bool writeContactSheet(const std::string& path, const std::string& title, std::vector<NamedSurface> items, int cell) {
    const int kCell = cell, kThumb = cell - 20, kColumns = std::max(1, 2048 / cell);
    std::sort(items.begin(), items.end());
    // Rounds up: a cell of 256 gives 8 columns, so 9 items need (9 + 7) / 8 = 2 rows and a sheet
    // of 2048x640. With no items the sheet still has room for one row.
    const int rows = static_cast<int>((items.size() + kColumns - 1) / kColumns);
    const int w = kColumns * kCell, h = kHeader + std::max(1, rows) * (kCell + kLabel);
    paint::Surface sheet(w, h);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.12, 0.12, 0.15);
    cairo_paint(cr);
    char head[256];
    std::snprintf(head, sizeof head, "%s  (%zu textures)", title.c_str(), items.size());
    paint::label(cr, head, 0, 8, w, 44, 30);
    for (size_t i = 0; i < items.size(); ++i) {
        const int cx = static_cast<int>(i % kColumns) * kCell,
                  cy = kHeader + static_cast<int>(i / kColumns) * (kCell + kLabel);
        cairo_surface_t* s = items[i].second;
        const int sw = cairo_image_surface_get_width(s), sh = cairo_image_surface_get_height(s);
        // The cap of 1 means small pictures are not enlarged. At a cell of 256, a 472x236 picture
        // gets 236 / 472 = 0.5 and is drawn 236x118, centred in its cell.
        const double scale = std::min(1.0, kThumb / static_cast<double>(std::max(sw, sh)));
        const double tw = sw * scale, th = sh * scale;
        const double tx = cx + (kCell - tw) / 2, ty = cy + (kCell - th) / 2;
        checker(cr, tx, ty, tw, th);
        cairo_save(cr);
        cairo_translate(cr, tx, ty);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        char size[64];
        std::snprintf(size, sizeof size, "%dx%d%s", sw, sh, scale < 1 ? " (scaled)" : "");
        paint::label(cr, items[i].first, cx + 4, cy + kCell - 6, kCell - 8, 18, 13);
        paint::label(cr, size, cx + 4, cy + kCell + 12, kCell - 8, 16, 11, paint::hex(0xA0E8FF));
    }
    Rgba rgba = toRgba(sheet.get());
    return writePng(path, rgba);
}

}  // namespace art

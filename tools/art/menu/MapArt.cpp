// The level map: one tall space scene cut into six strips. Strips overlap by
// one pixel where the map stacks them (each starts at floor(previous end) - 1),
// so every strip is cut from the same big picture and the seams match.
#include "../common/Drawings.h"
#include "MenuParts.h"

#include <cmath>
#include <mutex>
#include <string>

namespace art {

using namespace paint;

namespace {

constexpr int kStripW = 768, kStripH = 512, kStrips = 6;
constexpr int kMapH = kStrips * kStripH - (kStrips - 1);

// Top of strip partN in map coordinates (part6 is at the top).
int stripTop(int n) { return (kStrips - n) * (kStripH - 1); }

void drawMap(cairo_t* cr) {
    const double w = kStripW, h = kMapH;
    // Deep space getting warmer toward the bottom, where the journey starts.
    auto g = Gradient::linear(0, 0, 0, h);
    g.stop(0, hex(0x070418)).stop(0.35, hex(0x140B3A)).stop(0.7, hex(0x1E0F4A)).stop(1, hex(0x2A1052));
    g.use(cr);
    cairo_paint(cr);
    nebula(cr, w, h, 101, {hex(0x7C3AED), hex(kMagenta), hex(kCyan), hex(0x3B82F6)}, 34, 90, 300, 0.2);
    nebula(cr, w, h, 103, {hex(kCyan), hex(kMagenta)}, 40, 20, 90, 0.12);
    starfield(cr, w, h, 107, 1500, 1.9);
    // Landmarks along the way.
    planet(cr, 640, 2820, 120, {hex(0x3B82F6), hex(kCyan), 4, false, 0, 11});
    planet(cr, 110, 2200, 80, {hex(kOrange), hex(0xFF3B5C), 3, true, 0, 12});
    planet(cr, 660, 1560, 95, {hex(kLime), hex(0x0EA5E9), 3, false, 0, 13});
    planet(cr, 120, 900, 110, {hex(kMagenta), hex(0x7C3AED), 4, true, 0, 14});
    planet(cr, 600, 280, 140, {hex(0x8B5CF6), hex(kGold), 5, false, 0, 15});
    planet(cr, 360, 3000, 30, {hex(0xE5E7EB), hex(0x9CA3AF), 1, false, 0, 16});
    // Asteroid clusters.
    Rng rng(109);
    for (int c = 0; c < 9; ++c) {
        double cx = rng.uniform(40, w - 40), cy = rng.uniform(100, h - 100);
        for (int i = 0; i < 6; ++i) {
            double x = cx + rng.uniform(-60, 60), y = cy + rng.uniform(-40, 40), r = rng.uniform(4, 13);
            GlossStyle st;
            st.outline = 2;
            st.shadow = false;
            st.gloss = 0.2;
            glossy(cr, [&](cairo_t* k) { starPath(k, x, y, r, r * 0.8, 5, rng.uniform(0, 1), 0.6); }, x - r, y - r,
                   2 * r, 2 * r, hex(0x7A6AA8), st);
        }
    }
}

cairo_surface_t* mapSurface() {
    static cairo_surface_t* map = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        map = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kStripW, kMapH);
        cairo_t* cr = cairo_create(map);
        drawMap(cr);
        cairo_destroy(cr);
    });
    return map;
}

void slot(cairo_t* cr, int w, int h, bool locked) {
    const double cx = w / 2.0, cy = h / 2.0 - 2, r = w / 2.0 - 5;
    if (!locked) glow(cr, cx, cy, w / 2.0, hex(kCyan, 0.45));
    GlossStyle st;
    st.outline = 3;
    glossy(cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, cx - r, cy - r, 2 * r, 2 * r,
           locked ? hex(0x4B4670) : hex(0x1E9BE0), st);
    outlineOnly(cr, [&](cairo_t* c) { circle(c, cx, cy, r - 6); }, 3,
                locked ? hex(0x8C86B0, 0.6) : hex(0xBFF6FF, 0.75));
    if (locked) draw::padlock(cr, cx, cy, r * 1.1);
}

}  // namespace

void registerMapArt(Registry& r) {
    for (int n = 1; n <= kStrips; ++n) {
        const std::string name = "part" + std::to_string(n);
        // The bottom strips go to the jpg page with the backdrops, the rest to menu1.
        const char* atlas = n <= 2 ? "menu_background" : "menu1";
        r.add(atlas, name, kStripW, kStripH, [n](cairo_t* cr, int, int) {
            cairo_set_source_surface(cr, mapSurface(), 0, -stripTop(n));
            cairo_paint(cr);
        });
    }
    r.add("menu0", "Level", 72, 72, [](cairo_t* cr, int w, int h) { slot(cr, w, h, false); });
    r.add("menu0", "locked level", 72, 72, [](cairo_t* cr, int w, int h) { slot(cr, w, h, true); });
}

}  // namespace art

// The level map: one tall space scene cut into six strips. Strips overlap by
// one pixel where the map stacks them (each starts at floor(previous end) - 1),
// so every strip is cut from the same big picture and the seams match.
#include "../common/Drawings.h"
#include "MenuParts.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace art {

using namespace paint;

namespace {

constexpr int kStripW = 768, kStripH = 512, kStrips = 6;
constexpr int kMapH = kStrips * kStripH - (kStrips - 1);

constexpr double kSlot = 72;
std::vector<std::pair<double, double>> gRoute;  // slot centres, level 1 first

// Top of strip partN in map coordinates (part6 is at the top).
int stripTop(int n) { return (kStrips - n) * (kStripH - 1); }

// A glowing dotted trail from slot to slot, like a flight path.
void drawRoute(cairo_t* cr) {
    if (gRoute.size() < 2) return;
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, gRoute[0].first, gRoute[0].second);
        for (size_t i = 1; i < gRoute.size(); ++i) {
            auto [x0, y0] = gRoute[i - 1];
            auto [x1, y1] = gRoute[i];
            cairo_curve_to(cr, x0 + (x1 - x0) * 0.5, y0, x1 - (x1 - x0) * 0.5, y1, x1, y1);
        }
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    cairo_set_line_width(cr, 26);
    setColor(cr, hex(kCyan, 0.10));
    cairo_stroke(cr);
    path();
    cairo_set_line_width(cr, 12);
    setColor(cr, hex(kOutline, 0.65));
    cairo_stroke(cr);
    const double dash[] = {0.1, 16};
    cairo_set_dash(cr, dash, 2, 0);
    path();
    cairo_set_line_width(cr, 7);
    setColor(cr, hex(0xCFFAFE, 0.9));
    cairo_stroke(cr);
    cairo_restore(cr);
}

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
    // Landmarks sit inside the loops of the route and above and below it.
    planet(cr, 620, 2930, 100, {hex(0x3B82F6), hex(kCyan), 4, false, 0, 11});
    planet(cr, 150, 2960, 34, {hex(0xE5E7EB), hex(0x9CA3AF), 1, false, 0, 16});
    planet(cr, 400, 2553, 58, {hex(kOrange), hex(0xFF3B5C), 3, true, 0, 12});
    planet(cr, 300, 2060, 60, {hex(kLime), hex(0x0EA5E9), 3, false, 0, 13});
    planet(cr, 470, 1567, 60, {hex(kMagenta), hex(0x7C3AED), 4, true, 0, 14});
    planet(cr, 330, 1074, 58, {hex(0x14B8A6), hex(kCyan), 3, false, 0, 17});
    planet(cr, 560, 300, 140, {hex(0x8B5CF6), hex(kGold), 5, false, 0, 15});
    // Asteroid clusters, kept off the route.
    Rng rng(109);
    auto nearRoute = [&](double x, double y) {
        for (auto [rx, ry] : gRoute)
            if (std::hypot(rx - x, ry - y) < 70) return true;
        return false;
    };
    for (int c = 0; c < 12; ++c) {
        double cx = rng.uniform(40, w - 40), cy = rng.uniform(100, h - 100);
        for (int i = 0; i < 6; ++i) {
            double x = cx + rng.uniform(-60, 60), y = cy + rng.uniform(-40, 40), r = rng.uniform(4, 13);
            double turn = rng.uniform(0, 1);
            if (nearRoute(x, y)) continue;
            GlossStyle st;
            st.outline = 2;
            st.shadow = false;
            st.gloss = 0.2;
            glossy(
                cr, [&](cairo_t* k) { starPath(k, x, y, r, r * 0.8, 5, turn, 0.6); }, x - r, y - r, 2 * r, 2 * r,
                hex(0x7A6AA8), st);
        }
    }
    drawRoute(cr);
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
    const double cx = w / 2.0, cy = h / 2.0 - 2, r = w / 2.0 - 4;
    if (!locked) glow(cr, cx, cy, w / 2.0, hex(kCyan, 0.5));
    // A metal ring (gold when open) around a glossy core; the number goes on top.
    GlossStyle ring;
    ring.outline = 3;
    ring.gloss = 0.35;
    glossy(
        cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, cx - r, cy - r, 2 * r, 2 * r,
        locked ? hex(0x6B6790) : hex(kGold), ring);
    GlossStyle core;
    core.outline = 2;
    core.shadow = false;
    const double ri = r - 7;
    glossy(
        cr, [&](cairo_t* c) { circle(c, cx, cy, ri); }, cx - ri, cy - ri, 2 * ri, 2 * ri,
        locked ? hex(0x3E3866) : hex(0x1E9BE0), core);
    if (locked) draw::padlock(cr, cx, cy, ri * 1.25);
}

}  // namespace

bool loadMapRoute(const std::string& mapXml) {
    pugi::xml_document doc;
    if (!doc.load_file(mapXml.c_str())) {
        std::fprintf(stderr, "nimbrax-art: cannot read %s; the map strips show no route\n", mapXml.c_str());
        return false;
    }
    gRoute.clear();
    for (auto l : doc.child("data").child("levels").children("level"))
        gRoute.emplace_back(l.attribute("x").as_double() + kSlot / 2, l.attribute("y").as_double() + kSlot / 2);
    return true;
}

void registerMapArt(Registry& r) {
    for (int n = 1; n <= kStrips; ++n) {
        const std::string name = "part" + std::to_string(n);
        // All strips on one page: the map draws them in one call.
        r.add("menu_background", name, kStripW, kStripH, [n](cairo_t* cr, int, int) {
            cairo_set_source_surface(cr, mapSurface(), 0, -stripTop(n));
            cairo_paint(cr);
        });
    }
    r.add("menu0", "Level", 72, 72, [](cairo_t* cr, int w, int h) { slot(cr, w, h, false); });
    r.add("menu0", "locked level", 72, 72, [](cairo_t* cr, int w, int h) { slot(cr, w, h, true); });
}

}  // namespace art

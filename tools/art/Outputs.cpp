/*
 * Draws the loading-screen pictures, the portraits, the web icon and the rocket frames, and
 * registers them under the destinations that Outputs.h lists. Registering only stores a name, a
 * size and a function; the drawing runs when that function is later called with a cairo context.
 * The two loading-screen pictures form a pair: the bar's 496 by 24 pixels match the groove that
 * the background paints inside its track, so a change to one size needs the same change to the
 * other.
 */
#include "Outputs.h"

#include "Paint.h"
#include "common/Drawings.h"

#include <cstdio>
#include <string>

namespace art {

using namespace paint;

namespace {

// Over a white stage: the logo above, an empty track at y 465..489.
void preloaderBg(cairo_t* cr, int w, int h) {
    // A soft planet-and-stars badge behind the logo so it reads on white.
    const double cx = w / 2.0, cy = 230;
    fillRadial(cr, [&](cairo_t* c) { circle(c, cx, cy, 200); }, cx, cy - 60, 240, hex(0x3A2380), hex(kSpaceDeep));
    cairo_save(cr);
    // The clip keeps nebula, stars and planet inside the badge; the planet, centred at (360, 380)
    // with radius 110, would otherwise stick out at the lower right. It must be lifted before the
    // rim is stroked, or the outer half of that line would be cut off.
    cairo_new_path(cr);
    circle(cr, cx, cy, 200);
    cairo_clip(cr);
    nebula(cr, w, h, 5, {hex(kMagenta), hex(kCyan)}, 5, 40, 120, 0.25);
    starfield(cr, w, h, 6, 120, 1.6);
    planet(cr, cx + 110, cy + 150, 110, {hex(0x5B3FC4), hex(kMagenta), 4, false, 0, 7});
    cairo_restore(cr);
    strokePath(cr, [&](cairo_t* c) { circle(c, cx, cy, 200); }, 6, hex(kOutline));
    strokePath(cr, [&](cairo_t* c) { circle(c, cx, cy, 195); }, 2, hex(kCyan, 0.6));
    draw::logo(cr, 10, 150, w - 20, 170);
    label(cr, "LOADING", 0, 420, w, 36, 28, hex(0xFFFFFF), hex(kOutline));
    // Track: the bar covers x 2..498, y 465..489.
    auto track = [&](cairo_t* c) { roundedRect(c, 0.5, 462.5, w - 1, 30, 12); };
    fillVertical(cr, track, hex(0x1B0F3A), hex(0x3A2380), 463, 493);
    strokePath(cr, track, 2, hex(kOutline));
    fillVertical(
        cr, [&](cairo_t* c) { cairo_rectangle(c, 2, 465, w - 4, 24); }, hex(0x140A33), hex(0x2A1860), 465, 489);
}

void preloaderBar(cairo_t* cr, int w, int h) {
    auto g = Gradient::linear(0, 0, 0, h);
    g.stop(0, hex(0xCFFAFE)).stop(0.45, hex(kCyan)).stop(1, hex(0x0E7490));
    g.use(cr);
    cairo_paint(cr);
    auto gl = Gradient::linear(0, 0, 0, h / 2.0);
    gl.stop(0, hex(0xFFFFFF, 0.6)).stop(1, hex(0xFFFFFF, 0.0));
    gl.use(cr);
    // The highlight fades out at h / 2 = 12, while the rectangle covers y 2..14; below the last
    // stop the gradient stays fully transparent, so no edge shows.
    cairo_rectangle(cr, 0, 2, w, h / 2.0);
    cairo_fill(cr);
    // Diagonal stripes; the bar is stretched, so they stay soft.
    cairo_save(cr);
    // A stripe leans right by h, so the loop starts at -h: the first one has its foot at -24..-14
    // and its top at 0..10, which covers the left end too.
    for (int x = -h; x < w; x += 24) {
        cairo_new_path(cr);
        polygon(cr, {{double(x), double(h)}, {x + 10.0, double(h)}, {x + 10.0 + h, 0}, {double(x + h), 0}});
        setColor(cr, hex(0xFFFFFF, 0.12));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void avatarHead(cairo_t* cr, int w, int h) {
    const double cx = w / 2.0, cy = h / 2.0, r = w / 2.0 - 2;
    fillRadial(cr, [&](cairo_t* c) { circle(c, cx, cy, r); }, cx, cy - r * 0.4, r * 1.3, hex(0x67E8F9), hex(0x3730A3));
    cairo_save(cr);
    cairo_new_path(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    starfield(cr, w, h, 81, 40, 2.0);
    draw::pilot(cr, cx, cy + r * 0.2, r * 1.8, false, kCyan);
    cairo_restore(cr);
}

void femAvatar(cairo_t* cr, int w, int h) {
    draw::sky(cr, w, h, 91, draw::kSkyRose);
    planet(cr, w * 0.8, h * 0.15, 90, {hex(kOrange), hex(kMagenta), 3, true, 0, 92});
    draw::pilot(cr, w / 2.0, h * 0.62, w * 0.95, true, kMagenta);
}

void icon(cairo_t* cr, int w, int h) {
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, 0, 0, w, h, 30);
    cairo_clip(cr);
    draw::sky(cr, w, h, 99, draw::kSkyViolet, 3);
    draw::paddleShip(cr, w / 2.0 - 45, h - 40, 90, 24);
    glow(cr, w / 2.0 + 10, h * 0.42, 30, hex(kCyan, 0.7));
    GlossStyle st;
    st.outline = 3;
    // The box passed here is the circle's own bounding box (centre x 82, radius 14, so left edge
    // 68 = w / 2 - 4). Move both together, or the shading slides off the ball.
    glossy(
        cr, [&](cairo_t* c) { circle(c, w / 2.0 + 10, h * 0.42, 14); }, w / 2.0 - 4, h * 0.42 - 14, 28, 28,
        hex(0xE0FBFF), st);
    TitleStyle ts;
    ts.top = hex(0xFFF6B0);
    ts.bottom = hex(kOrange);
    titleText(cr, "N", 8, 4, 70, 70, ts);
    cairo_restore(cr);
}

}  // namespace

void registerOutputArt(Registry& r) {
    for (int v = 1; v <= 2; ++v)
        for (int i = 1; i <= 4; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "anims/rocket%d/%04d", v, i);
            // v and i are captured by value because the function runs after these loops have
            // ended. Names count frames from 1, the drawing counts from 0.
            r.add("misc", name, 32, 48, [v, i](cairo_t* cr, int w, int h) { draw::rocket(cr, w, h, v, i - 1); });
        }
    r.add("gen:embed/preloaderBg.png", "preloaderBg", 500, 500, preloaderBg);
    r.add("gen:embed/preloaderBar.png", "preloaderBar", 496, 24, preloaderBar);
    r.add("app:avatar/AvatarHead.png", "AvatarHead", 338, 338, avatarHead);
    r.add("app:avatar/fem-avatar-1.png", "fem-avatar-1", 800, 1200, femAvatar);
    r.add("app:web/icon-144.png", "icon-144", 144, 144, icon);
}

}  // namespace art

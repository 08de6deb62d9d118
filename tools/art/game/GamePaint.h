#pragma once
// The game group's drawing kit: the common kit (Paint.h) under the names the
// game modules use unqualified, plus the game's own variants (its glossy
// bodies, sparkles, gems and lettering have their own look). Every helper
// saves and restores the cairo state and leaves no path behind.
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gart {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTau = 2.0 * kPi;

// ---- colour -----------------------------------------------------------------
using paint::darken;
using paint::hex;
using paint::lighten;
using paint::mix;
using paint::RGBA;
using paint::setColor;
using paint::withAlpha;

using paint::kCyan;
using paint::kGold;
using paint::kLime;
using paint::kMagenta;
using paint::kOrange;
using paint::kRed;
using paint::kViolet;
inline constexpr uint32_t kBlue = 0x3B82F6;
inline constexpr uint32_t kPink = 0xFF4FA3;
// The outline as a ready colour: nearly every game shape is drawn with it.
inline const RGBA kOutline = hex(paint::kOutline);

// ---- paths ------------------------------------------------------------------
using paint::circle;
using paint::PathFn;
using paint::polygon;
using paint::roundedRect;
using paint::starPath;
using paint::starPathAt;
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// Heart centred on (cx, cy), about 2r wide.
void heart(cairo_t* cr, double cx, double cy, double r);

// ---- gradients ----------------------------------------------------------------
using paint::fillPath;
using paint::Gradient;
using paint::strokePath;

// ---- shapes -------------------------------------------------------------------
// The game's glossy look: no bevel and no drop shadow, unlike paint::glossy.
struct Glaze {
    double outline = 3.0;  // 0 = none
    RGBA outlineColor = kOutline;
    double gloss = 0.55;  // top highlight opacity
    double light = 0.35;  // top of the body towards white
    double dark = 0.35;   // bottom towards black
    double rim = 0.0;     // inner light rim just inside the outline
};
// Glazed body of `base` colour over the bounding box (x, y, w, h).
void glaze(cairo_t* cr, const PathFn& path, double x, double y, double w, double h, RGBA base, const Glaze& st = {});
// The common glow with a little more light kept in its middle.
inline void halo(cairo_t* cr, double cx, double cy, double r, RGBA c) { paint::glow(cr, cx, cy, r, c, 0.5); }
// Four-point glint with curved sides, in one flat colour.
void glint(cairo_t* cr, double cx, double cy, double r, RGBA c, double rot = 0.0);
// Brilliant-cut diamond seen from the front, radius r.
void diamond(cairo_t* cr, double cx, double cy, double r, RGBA base, double outline = 2.0);
// Five-point star, glossy gold (or any colour).
void goldStar(cairo_t* cr, double cx, double cy, double r, RGBA base, double outline);
// Round screw/rivet.
void rivet(cairo_t* cr, double cx, double cy, double r);

// ---- text ---------------------------------------------------------------------
// The game's lettering looks Comfortaa Bold up by name (hinted glyphs), unlike
// the common kit's own unhinted face, so it keeps its own text helpers.
void useFont(cairo_t* cr, double size);
// Text outline added to the path, horizontally centred on cx, baseline at y.
void textPath(cairo_t* cr, const std::string& text, double size, double cx, double y);
struct Title {
    RGBA top = hex(0xFFFFFF);
    RGBA bottom = hex(kGold);
    RGBA outline = kOutline;
    double outlineRatio = 0.16;  // outline width relative to font size
    double maxSize = 200;
    bool shadow = true;
};
// Lettering fitted into (x, y, w, h), centred, one line.
void titleText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const Title& st = {});

// ---- randomness -------------------------------------------------------------
// The common generator on the game group's own stream (its pictures were drawn from it).
class Rng : public paint::Rng {
public:
    explicit Rng(uint64_t seed) : paint::Rng(seed, 0x632BE59BD9B4E019ull) {}
};

// ---- surfaces -----------------------------------------------------------------
using paint::blur;
using paint::Surface;

// ---- animation helpers ------------------------------------------------------
inline double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline double smooth(double v) {
    v = clamp01(v);
    return v * v * (3 - 2 * v);
}
inline double easeOut(double v) {
    v = clamp01(v);
    return 1 - (1 - v) * (1 - v);
}
// n zero-padded to `width` digits.
std::string pad(int n, int width);

}  // namespace gart

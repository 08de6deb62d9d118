#pragma once
// Shared drawing helpers for every art module (common, menu and game groups),
// so the whole game keeps one look: dark navy-violet outlines, glossy top
// highlights, saturated accents, deep-space backdrops.
//
// Conventions: every helper draws onto the given cairo context in its current
// user space (1 unit = 1 stage pixel); helpers that take a PathFn call it to
// (re)build their shape as often as they need; nothing leaves a path or a
// changed source behind (each helper saves/restores the context).
//
//   Colour       hex(), mix(), lighten(), darken(), withAlpha(), setColor(), the palette k*.
//   Paths        roundedRect(), pill(), circle(), starPath(), starPathAt(), polygon().
//   Gradients    Gradient (RAII cairo pattern with stops), fillPath(), strokePath(),
//                fillVertical(), fillRadial().
//   Shapes       glossy() = gradient body + inner shade + top gloss + outline;
//                glow(), sparkle(), gem().
//   Widgets      button() (bevelled pill face, up or pressed), panel() (framed box),
//                roundIcon() (round glossy button body).
//   Space        Rng (seeded, deterministic), starfield(), nebula(), planet().
//   Text-as-art  mainFont(), textPath(), titleText() (fit into a box, gradient
//                fill, thick rounded outline, drop shadow), label().
//   Surfaces     Surface (RAII image surface), blur() (box blur, for soft glows).
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace paint {

// ---- colour ---------------------------------------------------------------
struct RGBA {
    double r = 0, g = 0, b = 0, a = 1;
};

RGBA hex(uint32_t rgb, double alpha = 1.0);
RGBA mix(RGBA a, RGBA b, double t);  // t = 0 → a, 1 → b
RGBA lighten(RGBA c, double t);      // towards white
RGBA darken(RGBA c, double t);       // towards black
RGBA withAlpha(RGBA c, double alpha);
void setColor(cairo_t* cr, RGBA c);

inline constexpr uint32_t kOutline = 0x1B0F3A;
inline constexpr uint32_t kCyan = 0x22D3EE;
inline constexpr uint32_t kMagenta = 0xE040FB;
inline constexpr uint32_t kOrange = 0xFF9F1C;
inline constexpr uint32_t kLime = 0xA3E635;
inline constexpr uint32_t kGold = 0xFFC83D;
inline constexpr uint32_t kRed = 0xFF3B5C;
inline constexpr uint32_t kViolet = 0x8B5CF6;
inline constexpr uint32_t kSpaceDeep = 0x0B0826;
inline constexpr uint32_t kSpaceMid = 0x24124F;

// ---- paths (they only add to the current path) ---------------------------
using PathFn = std::function<void(cairo_t*)>;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void pill(cairo_t* cr, double x, double y, double w, double h);
void circle(cairo_t* cr, double cx, double cy, double r);
void starPath(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double rotation = 0.0,
              double roundness = 0.0);
// The same star with its first tip at the angle `firstTip` (0 = pointing right).
void starPathAt(cairo_t* cr, double cx, double cy, double rOuter, double rInner, int points, double firstTip,
                double roundness = 0.0);
void polygon(cairo_t* cr, const std::vector<std::pair<double, double>>& pts);

// ---- gradients --------------------------------------------------------------
class Gradient {
public:
    static Gradient linear(double x0, double y0, double x1, double y1);
    static Gradient radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1);
    static Gradient radial(double cx, double cy, double r0, double r1);  // both circles on (cx, cy)
    Gradient(Gradient&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Gradient(const Gradient&) = delete;
    Gradient& operator=(const Gradient&) = delete;
    ~Gradient();
    Gradient& stop(double offset, RGBA c);
    cairo_pattern_t* get() const { return p_; }
    void use(cairo_t* cr) const { cairo_set_source(cr, p_); }

private:
    explicit Gradient(cairo_pattern_t* p) : p_(p) {}
    cairo_pattern_t* p_;
};

void fillPath(cairo_t* cr, const PathFn& path, RGBA color);
void fillPath(cairo_t* cr, const PathFn& path, const Gradient& gradient);
// Strokes the path with round joins and caps.
void strokePath(cairo_t* cr, const PathFn& path, double width, RGBA color);
// Fill the path from top colour (at y0) to bottom colour (at y1).
void fillVertical(cairo_t* cr, const PathFn& path, RGBA top, RGBA bottom, double y0, double y1);
void fillRadial(cairo_t* cr, const PathFn& path, double cx, double cy, double r, RGBA inner, RGBA outer);

// ---- shapes -----------------------------------------------------------------
struct GlossStyle {
    double outline = 3.0;  // outline width (0 = none); drawn centred on the edge
    RGBA outlineColor = hex(kOutline);
    double gloss = 0.55;       // opacity of the top highlight
    double shade = 0.35;       // darkness of the lower inner shade
    double lightTop = 0.35;    // how much lighter the top of the body is
    double darkBottom = 0.30;  // how much darker its bottom is
    bool shadow = true;        // soft drop shadow under the shape
};

// A glossy body in the given base colour, bounded by (x, y, w, h) for the
// gradients (the path defines the actual shape).
void glossy(cairo_t* cr, const PathFn& path, double x, double y, double w, double h, RGBA base,
            const GlossStyle& st = {});
// Soft radial light; `core` is the share of its alpha left a third of the way out.
void glow(cairo_t* cr, double cx, double cy, double r, RGBA color, double core = 0.45);
void sparkle(cairo_t* cr, double cx, double cy, double r, RGBA color, double rotation = 0.0);
// Faceted cut gem centred at (cx, cy), radius r (a brilliant seen from above).
void gem(cairo_t* cr, double cx, double cy, double r, RGBA base, double outline = 2.0);

// ---- widgets ----------------------------------------------------------------
// Bevelled pill button face filling (x, y, w, h); pressed = darker, shifted, no gloss.
void button(cairo_t* cr, double x, double y, double w, double h, RGBA base, bool pressed);
// Framed panel: dark translucent-looking body, bright rim in the accent colour.
void panel(cairo_t* cr, double x, double y, double w, double h, double radius, RGBA accent);
// Round glossy button body (for icon buttons).
void roundIcon(cairo_t* cr, double cx, double cy, double r, RGBA base, bool pressed = false);

// ---- space ------------------------------------------------------------------
class Rng {  // xorshift64*: same seed, same pictures
public:
    // Different streams give different pictures from the same seed.
    explicit Rng(uint64_t seed, uint64_t stream = 1) : s_(seed * 0x9E3779B97F4A7C15ull + stream) {}
    uint64_t next();
    double uniform(double lo = 0.0, double hi = 1.0);
    int range(int lo, int hi);  // inclusive

private:
    uint64_t s_;
};

// Deep-space gradient over (0, 0, w, h).
void spaceBackdrop(cairo_t* cr, double w, double h, RGBA top = hex(kSpaceDeep), RGBA bottom = hex(kSpaceMid));
void starfield(cairo_t* cr, double w, double h, uint64_t seed, int count, double maxRadius = 1.6);
// Soft nebula clouds in the given colours.
void nebula(cairo_t* cr, double w, double h, uint64_t seed, const std::vector<RGBA>& colors, int blobs = 14,
            double minR = 60, double maxR = 220, double alpha = 0.22);
// Shaded planet with optional bands and ring.
struct PlanetStyle {
    RGBA base = hex(kViolet);
    RGBA band = hex(kMagenta);
    int bands = 3;
    bool ring = false;
    double outline = 0.0;
    uint64_t seed = 1;
};
void planet(cairo_t* cr, double cx, double cy, double r, const PlanetStyle& st);

// ---- text as art ------------------------------------------------------------
cairo_font_face_t* mainFont();  // Comfortaa Bold (fonts-comfortaa), loaded once
enum class Align { Left, Center, Right };
// Adds the text outline to the path, baseline at y.
void textPath(cairo_t* cr, const std::string& text, double size, double x, double y, Align align = Align::Center);
struct TextExtents {
    double width, height, bearingX, bearingY, advance;
};
TextExtents measure(cairo_t* cr, const std::string& text, double size);
struct FontMetrics {
    double ascent, descent, height;
};
FontMetrics fontMetrics(double size);

struct TitleStyle {
    RGBA top = hex(0xFFFFFF);
    RGBA bottom = hex(kGold);
    RGBA outline = hex(kOutline);
    double outlineWidth = 0.0;  // 0 = size / 6
    double maxSize = 200;       // font size cap before fitting
    bool shadow = true;
    bool gloss = true;
    RGBA rim = hex(0xFFFFFF, 0.0);  // optional second, outer rim colour (alpha 0 = none)
    double depth = -1;              // chunky extrusion below the letters in px (-1 = size / 12)
    RGBA depthColor = hex(0x3A1C7A);
};
// Title lettering centred in (x, y, w, h), shrunk to fit; multi-line on '\n'.
void titleText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TitleStyle& st = {});
// Plain outlined caption (buttons): white face, dark outline, centred in the box.
void label(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double size,
           RGBA face = hex(0xFFFFFF), RGBA outline = hex(kOutline));

// ---- surfaces -------------------------------------------------------------
class Surface {  // RAII ARGB32 image surface with its own context
public:
    Surface(int w, int h);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    cairo_surface_t* get() const { return s_; }
    cairo_t* cr() const { return cr_; }
    int width() const { return w_; }
    int height() const { return h_; }

private:
    int w_, h_;
    cairo_surface_t* s_;
    cairo_t* cr_;
};
// In-place box blur (three passes ≈ gaussian) of a premultiplied ARGB32 surface.
void blur(cairo_surface_t* s, int radius);
// Paints `draw` blurred by `radius` (a soft glow or shadow of any shape) at the origin.
void blurred(cairo_t* cr, int w, int h, int radius, const std::function<void(cairo_t*)>& draw);

}  // namespace paint

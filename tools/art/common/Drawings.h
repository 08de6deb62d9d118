#pragma once
// Pictures shared between the common and menu modules (and the compiled-in
// outputs): characters, the logo, backdrops, gem treasure, the paddle ship.
// Each draws in the caller's user space at the position and size it is given.
#include "../Paint.h"

#include <cairo.h>

#include <cstdint>
#include <string>

namespace art::draw {

// ---- characters --------------------------------------------------------
enum class AlienKind { Green, Purple, Red };
// An alien filling a box of `size` centred at (cx, cy); pose 0..5 picks an expression or gesture.
void alien(cairo_t* cr, double cx, double cy, double size, AlienKind kind, int pose);
// Head-and-shoulders portrait of a space pilot, for avatars (box of `size` centred at cx, cy).
void pilot(cairo_t* cr, double cx, double cy, double size, bool female, uint32_t suit = 0x22D3EE);

// ---- brand ---------------------------------------------------------------
// "NIMBRAX" lettering with orbit swoosh and sparkles, fitted into (x, y, w, h).
void logo(cairo_t* cr, double x, double y, double w, double h);

// ---- backdrops -----------------------------------------------------------
struct SkyPalette {
    uint32_t top, bottom;
    uint32_t neb1, neb2, neb3;
};
inline constexpr SkyPalette kSkyViolet{0x0B0826, 0x24124F, 0x7C3AED, 0xE040FB, 0x22D3EE};
inline constexpr SkyPalette kSkyTeal{0x07122E, 0x1B1050, 0x0EA5E9, 0x8B5CF6, 0x22D3EE};
inline constexpr SkyPalette kSkyRose{0x120726, 0x2A0F45, 0xDB2777, 0x7C3AED, 0xFF9F1C};
// Opaque space picture: gradient, nebulae, stars.
void sky(cairo_t* cr, double w, double h, uint64_t seed, const SkyPalette& p, double starDensity = 1.0);

// ---- treasure ------------------------------------------------------------
// A heap of mixed gems in the ellipse-ish area (cx, cy) width w, height h.
void gemHeap(cairo_t* cr, double cx, double cy, double w, double h, uint64_t seed, int count);
void chest(cairo_t* cr, double x, double y, double w, double h, bool open, uint64_t seed);
void coin(cairo_t* cr, double cx, double cy, double r, paint::RGBA base);  // social-point coin with a star

// ---- ships ---------------------------------------------------------------
// The player's paddle seen as a little ship (two engines at the bottom), filling (x, y, w, h).
void paddleShip(cairo_t* cr, double x, double y, double w, double h);
// Homing rocket, nose up, with flickering exhaust; variant 1 or 2, frame 0..3.
void rocket(cairo_t* cr, double w, double h, int variant, int frame);

// ---- small symbols -------------------------------------------------------
void padlock(cairo_t* cr, double cx, double cy, double size);
void bigStar(cairo_t* cr, double cx, double cy, double r, bool lit);

}  // namespace art::draw

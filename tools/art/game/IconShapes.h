#pragma once
// Symbols shared by the HUD gauges, the falling power-ups and the shop icons.
// Each draws centred on the origin inside a box of about -30..30 at scale 1,
// with its own outline.
#include "GamePaint.h"

namespace art::game {

enum class Sym {
    Heart,
    FireBall,
    Laser,
    DoubleLaser,
    MultiBall,
    Snail,
    Wide,
    Barrier,
    Ghost,
    Missiles,
    Guided,
    Star,
    Magnet,
    Lightning,
    Mystery,
    Cart
};

void drawSymbol(cairo_t* cr, Sym s, double scale);
// HUD gauge weapons: 1 laser, 2 double laser, 3 missile, 4 guided missile.
void drawWeapon(cairo_t* cr, int kind, double scale);
void drawCart(cairo_t* cr, double scale, gart::RGBA colour);
// A single rocket, nose up, centred, about 16 x 44 at scale 1.
void drawRocket(cairo_t* cr, double scale, gart::RGBA nose);

}  // namespace art::game

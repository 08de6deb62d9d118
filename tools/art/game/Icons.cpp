// Falling items: power-up capsules, points coins and the gem.
#include "GameModules.h"
#include "IconShapes.h"

namespace art::game {
using namespace gart;

namespace {

// Paints the falling pickups and registers a painter for each under a sprite name and a fixed
// canvas size. registerIcons walks the badge table, then the values 3 to 5 for the coins, and adds
// the gem last. Circle centres and radii derive from the width alone, so the canvases must stay
// square.
constexpr char kAtlas[] = "game0";

// The table position is the id and does not follow the Sym order: id 9 is Star, while the Sym with
// value 9 is Missiles.
struct Bonus {
    Sym sym;
    uint32_t rim;
};

// Index = power-up id.
const Bonus kBonuses[15] = {
    {Sym::Heart, kPink},     {Sym::FireBall, kOrange}, {Sym::Laser, kCyan},      {Sym::DoubleLaser, kCyan},
    {Sym::MultiBall, kLime}, {Sym::Snail, kGold},      {Sym::Wide, kLime},       {Sym::Barrier, kBlue},
    {Sym::Ghost, kViolet},   {Sym::Star, kGold},       {Sym::Missiles, kRed},    {Sym::Guided, kRed},
    {Sym::Magnet, kMagenta}, {Sym::Lightning, kGold},  {Sym::Mystery, kMagenta},
};

// Dark glossy badge with a bright rim in the item's colour, symbol in front.
void bonusIcon(cairo_t* cr, int w, int h, const Bonus& b) {
    // At 50 px, c is 25 and r is 22.5, so the outline stroked at r ends at 23.5 and leaves 1.5 px
    // for the halo.
    const double c = w / 2.0, r = c - 2.5;
    RGBA rim = hex(b.rim);
    halo(cr, c, c, c, withAlpha(rim, 0.55));
    Gradient g = Gradient::linear(0, c - r, 0, c + r);
    g.stop(0, hex(0x3B2A7A)).stop(1, hex(0x140B33));
    fillPath(cr, [=](cairo_t* k) { circle(k, c, c, r); }, g);
    strokePath(cr, [=](cairo_t* k) { circle(k, c, c, r - 2); }, 3.5, rim);
    strokePath(cr, [=](cairo_t* k) { circle(k, c, c, r - 4.2); }, 1.0, withAlpha(lighten(rim, 0.6), 0.8));
    strokePath(cr, [=](cairo_t* k) { circle(k, c, c, r); }, 2.0, kOutline);
    cairo_save(cr);
    cairo_translate(cr, c, c + 0.5);
    // The symbol's half box of 30 becomes 18.6 px, just within the rim's inner edge at 20.5 - 1.75
    // = 18.75.
    drawSymbol(cr, b.sym, 0.62);
    cairo_restore(cr);
    // Glass gloss over the badge.
    cairo_save(cr);
    cairo_new_path(cr);
    circle(cr, c, c, r - 2);
    cairo_clip(cr);
    Gradient gl = Gradient::linear(0, c - r, 0, c);
    gl.stop(0, {1, 1, 1, 0.35}).stop(1, {1, 1, 1, 0});
    // The gloss fades to nothing at the centre line, slightly above the ellipse's lower end, so no
    // hard edge shows.
    fillPath(cr, [=](cairo_t* k) { ellipse(k, c, c - r * 0.45, r * 0.8, r * 0.5); }, gl);
    cairo_restore(cr);
}

void pointsIcon(cairo_t* cr, int w, int h, int hundreds) {
    const double c = w / 2.0, r = c - 2;
    const uint32_t cols[3] = {0xFF8A3D, 0x7FD8FF, kGold};
    // The lookup is unchecked, so hundreds must be 3 to 5; 4 picks index 1 and prints 400.
    RGBA base = hex(cols[hundreds - 3]);
    halo(cr, c, c, c, withAlpha(base, 0.5));
    auto coin = [=](cairo_t* k) { circle(k, c, c, r); };
    glaze(cr, coin, c - r, c - r, 2 * r, 2 * r, base, Glaze{2.0, kOutline, 0.55, 0.45, 0.35});
    strokePath(cr, [=](cairo_t* k) { circle(k, c, c, r - 4); }, 1.5, withAlpha(darken(base, 0.4), 0.8));
    Title t;
    t.top = hex(0xFFFFFF);
    t.bottom = lighten(base, 0.5);
    t.outlineRatio = 0.2;
    t.shadow = false;
    titleText(cr, std::to_string(hundreds * 100), 4, 8, w - 8, h - 16, t);
}

void gemPickup(cairo_t* cr, int w, int h) {
    const double c = w / 2.0;
    halo(cr, c, c, c, hex(kCyan, 0.55));
    diamond(cr, c, c + 1, 20, hex(kCyan), 2.5);
}

}  // namespace

void registerIcons(Registry& r) {
    for (int i = 0; i < 15; ++i) {
        const Bonus b = kBonuses[i];
        r.add(kAtlas, "mainSheet/bonusIco_" + pad(i, 2), 50, 50,
              [b](cairo_t* cr, int w, int h) { bonusIcon(cr, w, h, b); });
    }
    for (int k = 3; k <= 5; ++k)
        r.add(kAtlas, "mainSheet/bonusIcoPts_" + std::to_string(k), 40, 40,
              [k](cairo_t* cr, int w, int h) { pointsIcon(cr, w, h, k); });
    r.add(kAtlas, "Gem", 50, 50, gemPickup);
}

}  // namespace art::game

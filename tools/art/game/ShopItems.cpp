// Power-up shop offers: icons itmIco_1..12 and their title art itmTitle_1..12.
#include "GameModules.h"
#include "IconShapes.h"

namespace art::game {
using namespace gart;

namespace {

constexpr char kAtlas[] = "game2";

// One shop row. Its glow colour tints both the icon's halo and the lower part of the title, which
// ties the two sprites together.
struct Offer {
    const char* title;
    Sym sym;
    uint32_t glowColour;
    int copies;  // 1..3 symbols fanned out (bigger ammo packs)
};

// Offer n = itemID + 1.
const Offer kOffers[12] = {
    {"EXTRA LIFE", Sym::Heart, kPink, 1},
    {"FIREBALL", Sym::FireBall, kOrange, 1},
    {"LASER x10", Sym::Laser, kCyan, 1},
    {"DOUBLE LASER x10", Sym::DoubleLaser, kCyan, 1},
    {"DOUBLE LASER x25", Sym::DoubleLaser, kCyan, 2},
    {"DOUBLE LASER x45", Sym::DoubleLaser, kCyan, 3},
    {"MULTI BALL", Sym::MultiBall, kLime, 1},
    {"SLOW BALL", Sym::Snail, kGold, 1},
    {"MISSILES x10", Sym::Missiles, kRed, 1},
    {"GUIDED MISSILES x10", Sym::Guided, kRed, 1},
    {"WIDE PADDLE", Sym::Wide, kLime, 1},
    {"BARRIER", Sym::Barrier, kBlue, 1},
};

void offerIcon(cairo_t* cr, int w, int h, const Offer& o) {
    const double cx = w / 2.0, cy = h / 2.0;
    halo(cr, cx, cy, 48, hex(o.glowColour, 0.55));
    // The sparkle layout depends only on colour and copies, so the two single cyan laser offers
    // share one.
    Rng rng(uint64_t(o.glowColour) + o.copies);
    for (int k = 0; k < 4; ++k)
        glint(cr, rng.uniform(10, w - 10), rng.uniform(8, h - 8), rng.uniform(4, 7), {1, 1, 1, 0.85},
              rng.uniform(0, 0.6));
    // Row is copies - 1, column is the copy: two symbols stand at -14 and 14, three at -24, 0 and
    // 24. copies outside 1..3 would read past the table.
    const double offs[3][3] = {{0, 0, 0}, {-14, 14, 0}, {-24, 0, 24}};
    for (int k = 0; k < o.copies; ++k) {
        cairo_save(cr);
        double dx = offs[o.copies - 1][k];
        // In a pack of three the middle symbol sits 6 px higher than its neighbours, which makes
        // the arc of the fan.
        cairo_translate(cr, cx + dx, cy + (o.copies == 3 && k == 1 ? -4 : 2));
        // Tilt grows with the offset: 24 px gives 0.288 rad, about 16 degrees, and the centre
        // stays upright.
        cairo_rotate(cr, dx * 0.012);
        drawSymbol(cr, o.sym, o.copies == 1 ? 1.35 : 1.15);
        cairo_restore(cr);
    }
}

void offerTitle(cairo_t* cr, int w, int h, const Offer& o) {
    Title t;
    t.top = hex(0xFFFFFF);
    t.bottom = lighten(hex(o.glowColour), 0.35);
    t.outlineRatio = 0.14;
    titleText(cr, o.title, 0, 0, w, h, t);
}

}  // namespace

void registerShopItems(Registry& r) {
    for (int n = 1; n <= 12; ++n) {
        // Row order fixes the sprite numbers, so a row inserted midway would renumber the art
        // after it.
        const Offer o = kOffers[n - 1];
        r.add(kAtlas, "menuSt/itmIco_" + std::to_string(n), 110, 90,
              [o](cairo_t* cr, int w, int h) { offerIcon(cr, w, h, o); });
        r.add(kAtlas, "menuSt/itmTitle_" + std::to_string(n), 190, 36,
              [o](cairo_t* cr, int w, int h) { offerTitle(cr, w, h, o); });
    }
}

}  // namespace art::game

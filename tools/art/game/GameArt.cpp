#include "ArtRegistry.h"
#include "GameModules.h"

namespace art {

namespace game {

void addFrames(Registry& r, const std::string& atlas, const std::string& prefix, int n, int w, int h,
               const FrameFn& fn) {
    for (int i = 0; i < n; ++i) {
        double t = double(i) / n;
        r.add(atlas, frameName(prefix, i + 1), w, h,
              [fn, i, t](cairo_t* cr, int width, int height) { fn(cr, width, height, i, t); });
    }
}

}  // namespace game

// Atlas layout: game0 = everything drawn during play on one large page (a frame
// of play then draws in a few batches), game1 = the countdown, game2 = the
// in-game menus and the fifth backdrop, game-hd0 = left with its white square
// only, jpg pages = the other backdrops.
void registerGameArt(Registry& r) {
    game::registerBlocks(r);
    game::registerPaddle(r);
    game::registerShots(r);
    game::registerHud(r);
    game::registerIcons(r);
    game::registerEnemies(r);
    game::registerEnemyEffects(r);
    game::registerExplosions(r);
    game::registerAliens(r);
    game::registerBoss(r);
    game::registerBackgrounds(r);
    game::registerPlanets(r);
    game::registerMenus(r);
    game::registerShopItems(r);
    game::registerResult(r);
    game::registerCountdown(r);
}

}  // namespace art

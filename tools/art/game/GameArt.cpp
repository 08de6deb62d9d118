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

// Atlas layout: game0 = everything drawn during play on one large page but
// the themes (a frame of play then draws in a few batches), game1 = the
// countdown, game2 = the in-game menus, game-hd0 = one page per theme (its
// backdrop, planet and overlay) that loads when a level of that theme starts,
// jpg pages = nothing (every backdrop shares its theme's page).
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

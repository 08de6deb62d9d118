/*
 * Makes one concrete object for every field of the set and returns them as references to the
 * abstract layer types. GameMain uses this function as the default layer factory and calls it from
 * buildLayers(), which alone decides the drawing order, so the order of creation here does not
 * affect what covers what.
 */
#include "parts/game/GameLayerSet.h"

#include "parts/game/GBg.h"
#include "parts/game/GHintTxt.h"
#include "parts/game/GameGUI.h"
#include "parts/game/bombs/GBombs.h"
#include "parts/game/bonuses/GBonuses.h"
#include "parts/game/enemies/GEnemies.h"
#include "parts/game/effects/GEffects.h"
#include "parts/game/explosions/GExplosions.h"
#include "parts/game/shots/GShots.h"

// Each part adds its layer here as it joins the game, e.g.
//   set.gui = eng::make<GameGUI>();
GameLayerSet makeGameLayers() {
    GameLayerSet set;
    set.bg = eng::make<GBg>();
    set.bonuses = eng::make<GBonuses>();
    set.explosions = eng::make<GExplosions>();
    set.effects = eng::make<GEffects>();
    set.shots = eng::make<GShots>();
    set.gui = eng::make<GameGUI>();
    set.hints = eng::make<GHintTxt>();
    set.enemies = eng::make<GEnemies>();
    set.bombs = eng::make<GBombs>();
    return set;
}

/*
 * Builds the game's own set of nine layers and completes sets that came from another factory with
 * gaps.
 */
#include "parts/game/GameLayerSet.h"

#include "engine/core/Log.h"
#include "parts/game/GBg.h"
#include "parts/game/GHintTxt.h"
#include "parts/game/GameGUI.h"
#include "parts/game/bombs/GBombs.h"
#include "parts/game/bonuses/GBonuses.h"
#include "parts/game/effects/GEffects.h"
#include "parts/game/enemies/GEnemies.h"
#include "parts/game/explosions/GExplosions.h"
#include "parts/game/shots/GShots.h"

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

void GameLayerSet::completeWith(const std::function<GameLayerSet()>& own) {
    // A complete set leaves here, so own() does not build layers for nothing.
    if (bg && bonuses && bombs && enemies && explosions && effects && shots && gui && hints) return;
    eng::engineLog(eng::LogLevel::Error, "a game layer is missing; the game's own stands in");
    // Even one gap builds a whole second set; the layers not taken from it are released with o at
    // the end.
    GameLayerSet o = own();
    auto fill = [](auto& mine, auto& theirs) {
        // A layer already present is kept, and a slot that is null in both sets stays null.
        if (!mine) mine = theirs;
    };
    fill(bg, o.bg);
    fill(bonuses, o.bonuses);
    fill(bombs, o.bombs);
    fill(enemies, o.enemies);
    fill(explosions, o.explosions);
    fill(effects, o.effects);
    fill(shots, o.shots);
    fill(gui, o.gui);
    fill(hints, o.hints);
}

#pragma once
// The layers of the running game that come from the HUD, enemy, projectile,
// weapon, explosion, effect and item parts. The running game holds one of
// each; tests put stand-ins in their place.
#include <functional>

#include "parts/game/GameLayers.h"

struct GameLayerSet {
    eng::Ref<GBgLayer> bg;
    eng::Ref<GBonusesLayer> bonuses;
    eng::Ref<GBombsLayer> bombs;
    eng::Ref<GEnemiesLayer> enemies;
    eng::Ref<GExplosionsLayer> explosions;
    eng::Ref<GEffectsLayer> effects;
    eng::Ref<GShotsLayer> shots;
    eng::Ref<GameGUILayer> gui;
    eng::Ref<GHintLayer> hints;

    // Fills every layer a factory left out from `own` (the game's own), so
    // that the running game never meets a missing one.
    void completeWith(const std::function<GameLayerSet()>& own);
};

// Called once the game atlases are loaded (the layers take their textures then).
GameLayerSet makeGameLayers();

using GameLayerFactory = std::function<GameLayerSet()>;

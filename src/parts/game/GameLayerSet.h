#pragma once
// The layers of the running game that come from the HUD, enemy, projectile,
// weapon, explosion, effect and item parts. makeGameLayers() builds the kinds
// that are part of the game so far; a kind left null is simply not there.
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
};

// Called once the game atlases are loaded (the layers take their textures then).
GameLayerSet makeGameLayers();

using GameLayerFactory = std::function<GameLayerSet()>;

#include "parts/game/GameLayerSet.h"

// Each part adds its layer here as it joins the game, e.g.
//   set.gui = eng::make<GameGUI>();
GameLayerSet makeGameLayers() {
    GameLayerSet set;
    return set;
}

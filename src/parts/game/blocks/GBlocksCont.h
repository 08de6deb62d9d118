#pragma once
// The block layer: builds a level's blocks, tests them every frame against
// shots, balls and explosions, brings phoenix blocks back and restores
// rebuilt ones. It owns every block of the level, also those off the display
// (the rebuild pool, waiting phoenix blocks); Config's lists only point.
#include <vector>

#include "engine/display/Container.h"
#include "parts/game/GameLayers.h"
#include "parts/game/blocks/GBlockBase.h"

class GBlocksCont : public eng::Container {
public:
    GBlocksCont();

    // Builds the current level from its layout.
    void resetPt();
    void uPt(const HitSources& hits);
    bool endCheck() const;
    // Puts Config::rebuildBlock back into play.
    void rebuildBlock();
    bool needFireball() const;
    bool addFireball();

    // The blocks standing, in build order.
    const std::vector<eng::Ref<GBlockBase>>& blocks() const { return blocksVec_; }

    // The ball speed step for a level with that many breakable blocks.
    static double speedStep(double breakable);

private:
    void build(const eng::Ref<GBlockBase>& block, int posX, int posY);
    void bringBack(const eng::Ref<GBlockBase>& block);
    void breakBlock(const eng::Ref<GBlockBase>& block);

    std::vector<eng::Ref<GBlockBase>> blocksVec_;
    std::vector<eng::Ref<GBlockBase>> kept_;  // destroyed, waiting to return
};

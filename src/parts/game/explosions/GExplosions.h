#pragma once
// The explosion layer: the live damage circles in order of creation, which
// the block and enemy layers test every frame.
#include <vector>

#include "parts/game/GameLayers.h"
#include "parts/game/explosions/ExplosionBase.h"

class GExplosions : public GExplosionsLayer {
public:
    GExplosions();

    // From Config::exploTempID (1, 2 rocket; 3 block) at Config::exploTempPoint.
    void createExplosion() override;
    void uPt() override;
    void resetPt() override;
    void prepare(std::size_t blockExplosions, std::size_t rocketExplosions) override;
    // Blasts kept for the next ones.
    std::size_t spares() const { return spare_[Rocket].size() + spare_[BombBlock].size(); }

    std::size_t explosionCount() const override { return explosionsVec_.size(); }
    ExplosionView& explosionAt(std::size_t i) override { return *explosionsVec_[i]; }
    const std::vector<eng::Ref<ExplosionBase>>& explosionsVec() const { return explosionsVec_; }

private:
    enum Kind { Rocket, BombBlock, KINDS };
    std::vector<eng::Ref<ExplosionBase>> explosionsVec_;
    std::vector<eng::Ref<ExplosionBase>> spare_[KINDS];  // finished blasts, by kind
};

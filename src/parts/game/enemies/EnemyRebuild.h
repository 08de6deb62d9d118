#pragma once
// The block restorer (kind 4): takes a destroyed block from the rebuild
// list, flies to it and raises "Rebuild" on arrival. Destroyed on its way,
// it puts the block back at the end of the list.
#include "parts/game/blocks/GBlockBase.h"
#include "parts/game/enemies/EnemyBase.h"

class EnemyRebuild : public EnemyBase {
public:
    static constexpr double ARRIVAL = 10;

    EnemyRebuild();

    void activateEnm() override;
    void deactivateEnm() override;
    void moveUpdate() override;

    eng::Ref<GBlockHit> heldBlock() const { return held_.lock(); }
    bool holdsBlock() const { return holding_; }
    Point destination() const { return dest_; }

private:
    eng::Weak<GBlockHit> held_;
    bool holding_ = false;
    double vx_ = 0, vy_ = 0;
    Point dest_;
};

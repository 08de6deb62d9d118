#pragma once
// The wandering flyer (kinds 1 and 2): drifts towards a destination in the
// upper two thirds of the field and picks a new one once close to it.
#include "parts/game/enemies/EnemyBase.h"

class EnemyBlock : public EnemyBase {
public:
    explicit EnemyBlock(std::int32_t kind);

    void moveUpdate() override;

    Point velocity() const { return {vx_, vy_}; }
    Point destination() const { return dest_; }

private:
    double vx_ = 0, vy_ = 0;
    Point dest_;
    double offX_ = 0, offY_ = 0;  // last frame's offset to the destination
    double depth_;
};

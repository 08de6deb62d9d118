#pragma once
// The bomber (kinds 5 and 6): patrols sideways and drops a bomb every 5000
// to 10000 ms of its active time.
#include "parts/game/enemies/EnemyBase.h"

class EnemyBomb : public EnemyBase {
public:
    static constexpr double SPEED = 0.12;

    explicit EnemyBomb(std::int32_t kind);

    void moveUpdate() override;
    int direction() const { return dir_; }
    double dropInterval() const { return interval_; }
    double dropElapsed() const { return elapsed_; }

private:
    void drawInterval();

    int dir_;
    double interval_ = 0, elapsed_ = 0;
};

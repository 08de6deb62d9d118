#pragma once
// The second paddle a power-up adds for 10000 ms of play: drawn at half
// opacity, it stands under ball 0 by itself (GameMain places it).
#include "parts/game/paddle/GPaddle.h"

class GGhostPaddle : public GPaddle {
public:
    static constexpr double ACTIVE_LIMIT = 10000;

    void resetPt() override;
    void uPaddle() override;
    void activateGhost(bool activate);

    bool isActive() const { return active_; }
    double activeTime() const { return activeTime_; }

protected:
    bool ownsPaddleWidth() const override { return false; }

private:
    bool active_ = false;
    double activeTime_ = 0;
};

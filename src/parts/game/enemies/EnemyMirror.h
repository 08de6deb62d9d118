#pragma once
// The deflector (kind 3): patrols sideways and sends a ball that hits it
// downwards at a random angle, vanishing with that hit.
#include "parts/game/enemies/EnemyBase.h"
#include "utils/TovraClip.h"

class EnemyMirror : public EnemyBase {
public:
    static constexpr double SPEED = 0.15;

    EnemyMirror();

    void moveUpdate() override;
    int direction() const { return dir_; }

protected:
    void ballResponse(GBall& ball) override;

private:
    void face();

    eng::Ref<TovraClip> clip_;
    int dir_;
};

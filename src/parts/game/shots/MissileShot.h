#pragma once
// A missile: straight up at 0.3 px/ms; it detonates on contact, and its
// explosion, not the missile, does the damage.
#include "parts/game/shots/UserShotBase.h"

class TovraClip;

class MissileShot : public UserShotBase {
public:
    static constexpr double SPEED = 0.3;
    static constexpr double LOOK_SCALE = 0.6;
    static constexpr double STRETCH_S = 0.2;

    MissileShot();
    void setLook() override;
    void moveShot() override;
    void destroyShot() override;

    // The looping rocket clip at 0.6 that stretches in; shared with the guided missile.
    static eng::Ref<TovraClip> makeRocket();

private:
    eng::Ref<TovraClip> look_;
};

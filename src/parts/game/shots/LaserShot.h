#pragma once
// A laser bolt: straight up at 0.8 px/ms, stopped by the first block, enemy
// or enemy missile it crosses; its end always plays the spark burst.
#include "parts/game/shots/UserShotBase.h"

class TovraClip;

class LaserShot : public UserShotBase {
public:
    static constexpr double SPEED = 0.8;
    static constexpr double STRETCH_S = 0.1;

    LaserShot();
    void setLook() override;
    void moveShot() override;
    // Swaps the bolt for the hit clip; the shot leaves the display when that ends.
    void destroyShot() override;

private:
    eng::Ref<TovraClip> look_;
    eng::Ref<TovraClip> hit_;
};

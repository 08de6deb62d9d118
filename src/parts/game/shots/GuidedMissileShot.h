#pragma once
// A guided missile: flies at 0.3 px/ms from its start to the tapped point and
// detonates there (explosion 2). Nothing on its way is tested; only arrival
// ends it. The shot itself stays at the layer's origin: its rocket and the
// target cross are what move.
#include "parts/game/shots/UserShotBase.h"

class TovraClip;
namespace eng {
class Image;
}

class GuidedMissileShot : public UserShotBase {
public:
    static constexpr double SPEED = 0.3;
    static constexpr std::int32_t EXPLOSION_ID = 2;

    GuidedMissileShot();
    void setPositions(double startX, double startY, double goalX, double goalY);
    void setLook() override;
    void moveShot() override;
    void destroyShot() override;

    Point rocketPosition() const { return rocketPos_; }
    Point goal() const { return goal_; }
    double heading() const { return heading_; }
    Point drawnPosition() const override { return rocketPos_; }

private:
    Point rocketPos_, goal_;
    double heading_ = 0, vx_ = 0, vy_ = 0;
    eng::Ref<TovraClip> rocket_;
    eng::Ref<eng::Image> cross_;
};

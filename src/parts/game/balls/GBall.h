#pragma once
// One ball: moves along its heading at its speed (px/ms), bounces off the
// walls, the barrier and the paddles, is bounced by blocks and enemies,
// speeds up as it breaks blocks and may turn into a fireball for good.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/events/Subscription.h"
#include "vo/Point.h"

class TovraClip;

class GBall : public eng::Container {
public:
    static constexpr double ANG_LIMIT = 0.4;
    static constexpr double STUCK_TOL = 0.05;
    static constexpr int LOOP_BREAK_BOUNCES = 300;

    GBall(bool padLocked, int startX, int startY);
    ~GBall() override;

    // One frame's step of a free ball; padXV: the paddle, then the ghost paddle.
    void moveBall(const std::vector<double>& padXV);
    // Aims the ball off a paddle centred at padPos.
    void setHitAngle(double padPos);
    void spdIncrease();
    // Bounce off side sideID (MathFc's sides) of a block's test box.
    void ballBounce(int sideID, Point topCorner, Point btmCorner);
    void bounceBack();
    void mirrorEnBounce();

    bool isFireball() const { return isFireball_; }
    // true makes it a fireball for the rest of its life; false does nothing.
    void setFireball(bool enable);
    void stopParticles();
    void destroyItem();

    bool padLocked = false;
    // Hit budget: a struck block takes from it; below 1 the ball bounces.
    int hits = 1;
    void resetHits() { hits = isFireball_ ? 2 : 1; }

    // The direction of the last step (the sprite's rotation).
    double bRot() const { return rotation(); }
    // Sets the heading and the velocity at the current speed.
    void setBRot(double heading);
    Point lastPt() const { return lastPt_; }
    Point actPt() const { return {x(), y()}; }
    double vx() const { return vx_; }
    double vy() const { return vy_; }
    double speed() const { return bSpd_; }
    std::uint32_t ballId() const { return id_; }
    int angRepeats() const { return angRepeats_; }

private:
    void buildLooks();
    void antiStuck();
    void onFireFrame();

    Point lastPt_;
    double vx_ = 0, vy_ = 0, heading_ = 0;
    double bSpd_, bSpdCalc_;
    bool isFireball_ = false;
    double lastAng_ = 0, actAng_ = 0;
    int angRepeats_ = 0;
    std::uint32_t id_;
    std::string emitter_;  // "fireball_" + id, renewed every frame
    eng::Ref<eng::Image> normalLook_;
    eng::Ref<TovraClip> fireLook_;
    eng::Subscription addedSub_, fireFrameSub_;
    bool looksBuilt_ = false;
};

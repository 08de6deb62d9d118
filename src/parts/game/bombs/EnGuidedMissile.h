#pragma once
// The boss's homing missile: flies 5 px per game frame towards the paddle,
// re-aiming on its first move and then every 31st. A ball or a laser shot
// that crosses it destroys it.
#include <cstdint>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/display/Container.h"
#include "parts/game/GameLayers.h"
#include "utils/TovraClip.h"
#include "vo/Point.h"

class GBall;

class EnGuidedMissile : public eng::Container {
public:
    static constexpr double BMB_RAD = 12;
    static constexpr double STEP = 5;           // px per game frame
    static constexpr std::uint32_t REAIM = 30;  // frames flown straight between aims
    static constexpr double TURN_SECONDS = 0.5;

    // launch = false: a spare, made ahead; relaunch() sends it, with the draw a new one makes.
    explicit EnGuidedMissile(bool launch = true);
    ~EnGuidedMissile() override;

    void moveItem(double padX);
    bool checkHitBall(const std::vector<eng::Weak<GBall>>& balls);
    bool checkhitShot(const HitSources& hits);
    // Takes it off the field; a second call does nothing.
    void destroyItem();
    // A destroyed missile flies again as a new one would (its look drawn
    // anew), so that the layer makes no new ones in play.
    void relaunch();
    bool destroyed() const { return destroyed_; }

    Point topCorner() const { return box1_; }
    Point btmCorner() const { return box2_; }
    Point aim() const { return aim_; }
    std::uint32_t aimCountdown() const { return countdown_; }
    // The flight heading the look turns to.
    double heading() const { return heading_; }

private:
    void turnTo(double theta);
    const eng::Ref<TovraClip>& lookOf(int variant);

    eng::Ref<eng::Container> body_;
    eng::Ref<TovraClip> look_;      // the one shown, of the two below
    eng::Ref<TovraClip> looks_[2];  // each variant's
    eng::Ref<eng::Tween> turn_;
    Point box1_, box2_, aim_;
    double heading_ = 0;
    std::uint32_t countdown_ = 0;
    bool firstTurn_ = true, destroyed_ = false;
};

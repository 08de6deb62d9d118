#pragma once
// What every enemy shares: the base box and its hit box, the pop-in at the
// start point, the stay away between a hit and the next appearance, and the
// three hit tests (balls, the player's shots, explosions). The subclasses
// bring the look and their own motion and attacks.
#include <cstdint>

#include "engine/animation/Tween.h"
#include "engine/display/Container.h"
#include "parts/game/GameLayers.h"
#include "utils/TovraClip.h"
#include "vo/Point.h"

class GBall;

class EnemyBase : public eng::Container {
public:
    static constexpr double POP_IN_SECONDS = 0.6;
    static constexpr double FIRST_DELAY_MAX = 4000;

    EnemyBase(std::int32_t kind, int w, int h);
    ~EnemyBase() override;

    const std::int32_t enID;
    const int enmW, enmH;
    bool enmActive = false;
    bool canHit = false;

    // Layout coordinates; also the start point of every activation.
    virtual void setPosition(double x, double y);
    void setLook(const eng::Ref<eng::Container>& look);
    virtual void activateEnm();
    virtual void deactivateEnm();
    // One game frame: moves an active enemy, counts down an absent one.
    void moveEnm();
    virtual void moveUpdate() {}
    bool hitTestBallEnm(const std::vector<eng::Weak<GBall>>& balls);
    bool hitTestShotEnm(const HitSources& hits);
    bool hitTestExploEnm(const HitSources& hits);
    // Leaves the layer for good; a second call does nothing.
    virtual void destroyEnm();
    void dispose() override;

    const eng::Ref<eng::Container>& enmLook() const { return look_; }
    Point startPt() const { return startPt_; }
    Point topCorner() const { return box1_; }
    Point btmCorner() const { return box2_; }
    double activationDelay() const { return activationDelay_; }
    double elapsedDelay() const { return elapsedDelay_; }
    bool isDestroyed() const { return destroyed_; }

    // The base respawn delay of a kind (one draw), before the level factor.
    static double baseRespawnDelay(std::int32_t kind);
    // Twice as long up to level 50, a quarter from level 51.
    static double levelFactor(std::uint32_t level);
    // Kinds 1 to 8 can be hit; the kind-9 boss cannot.
    bool canBeDestroyed() const { return enID >= 1 && enID <= 8; }
    // The player's shots against a box (enemies, guided missiles): a laser
    // shot that crosses is used up and counts; a missile that crosses
    // detonates there and is used up without counting. Every shot is tested.
    static bool shotsCross(const HitSources& hits, Point box1, Point box2);

protected:
    // The hit box from the position; the gunners and the boss shift it.
    virtual void setShipPts();
    void setHitBox(double left, double top, double right, double bottom);
    // What a ball that crosses the enemy gets.
    virtual void ballResponse(GBall& ball);
    // The sideways patrol of the deflector, the bombers and the gunners.
    // Returns true when it turned at a wall.
    bool patrol(double speed, int& direction, int width);
    // Two thirds of the height from the top wall to the paddle line.
    static double flightDepth();
    // Clips of the looks, attached or not: they leave the animation clock
    // when the enemy goes.
    eng::Ref<TovraClip> ownClip(eng::Ref<TovraClip> clip);

private:
    void stopPopIn();
    void releaseClips();

    eng::Ref<eng::Container> look_;
    eng::Ref<eng::Tween> popIn_;
    std::vector<eng::Ref<TovraClip>> clips_;
    Point startPt_, box1_, box2_;
    double activationDelay_, elapsedDelay_ = 0;
    bool destroyed_ = false;
};

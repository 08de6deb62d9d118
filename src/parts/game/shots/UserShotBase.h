#pragma once
// The base of the player's shots. A shot is active from the moment it enters
// the stage until it is used up; after every move its step segment runs from
// its new position down to 23 px below the previous one, which is what the
// hit tests of blocks, enemies and enemy missiles cross.
#include <cstdint>

#include "engine/display/Container.h"
#include "engine/events/Subscription.h"
#include "parts/game/GameLayers.h"
#include "vo/Point.h"

class UserShotBase : public eng::Container, public ShotView {
public:
    static constexpr std::int32_t LASER = 1, MISSILE = 2, GUIDED = 3;
    static constexpr double SEGMENT_TAIL = 23;

    // 1 laser, 2 missile, 3 guided missile.
    const std::int32_t shotType;
    Point posPt{-1000, -1000};
    Point endPt{-1000, -1000};

    bool active() const { return active_; }
    void deactivate() { active_ = false; }

    // Builds the picture; run as the shot enters the stage.
    virtual void setLook() = 0;
    // One running frame.
    virtual void moveShot() = 0;
    // Raises "CreateExplosion" at (x, y).
    void detonateMissile(double x, double y, std::int32_t exploId) override;
    // The shot's end; the base removes it from its parent.
    virtual void destroyShot();

    // What the hit tests and the state report see.
    std::int32_t shotKind() const override { return shotType; }
    bool isActive() const override { return active_; }
    Point shotPosPt() const override { return posPt; }
    Point shotEndPt() const override { return endPt; }
    Point shotPosition() const override { return {x(), y()}; }
    void deactivateShot() override { deactivate(); }
    // Where the shot is drawn in its layer (the guided missile's rocket).
    virtual Point drawnPosition() const { return {x(), y()}; }

protected:
    explicit UserShotBase(std::int32_t type);
    // Moves the shot and renews its step segment.
    void stepTo(double nx, double ny);

private:
    void enterStage();

    bool active_ = false, entered_ = false;
    eng::Subscription addedSub_;
};

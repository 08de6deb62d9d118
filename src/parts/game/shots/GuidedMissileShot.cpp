/*
 * Flies a rocket in a straight line to a fixed goal. setPositions must run before the shot enters
 * the stage; moveShot then advances rocketPos_ by time, and on arrival raises the explosion and
 * deactivates the shot, which makes GShots::uPt end it.
 */
#include "parts/game/shots/GuidedMissileShot.h"

#include <cmath>
#include <numbers>

#include "Config.h"
#include "am/Assets.h"
#include "engine/display/Image.h"
#include "parts/game/shots/MissileShot.h"
#include "utils/TovraClip.h"

GuidedMissileShot::GuidedMissileShot() : UserShotBase(GUIDED) {}

void GuidedMissileShot::setPositions(double startX, double startY, double goalX, double goalY) {
    rocketPos_ = {startX, startY};
    goal_ = {goalX, goalY};
    heading_ = std::atan2(goalY - startY, goalX - startX);
    // From (200, 700) to (200, 400) the heading is -PI / 2 and the velocity (0, -0.3): 1000 ms of
    // flight.
    vx_ = SPEED * std::cos(heading_);
    vy_ = SPEED * std::sin(heading_);
}

void GuidedMissileShot::setLook() {
    rocket_ = MissileShot::makeRocket();
    if (rocket_) {
        rocket_->setPosition(rocketPos_.x, rocketPos_.y);
        // The quarter turn makes a heading of -PI / 2, straight up, the unrotated picture.
        rocket_->setRotation(heading_ + std::numbers::pi / 2);
        addChild(rocket_);
    }
    if (auto tx = Assets::getTexture("mainSheet/guidedMissileCross")) {
        cross_ = eng::make<eng::Image>(tx);
        cross_->setPivot(20, 20);
        cross_->setPosition(goal_.x, goal_.y);
        addChild(cross_);
    }
}

void GuidedMissileShot::moveShot() {
    if (cross_) cross_->setPosition(goal_.x, goal_.y);
    rocketPos_.x += vx_ * Config::fDf;
    rocketPos_.y += vy_ * Config::fDf;
    if (rocket_) {
        rocket_->setRotation(heading_ + std::numbers::pi / 2);
        rocket_->setPosition(rocketPos_.x, rocketPos_.y);
    }
    // Height alone decides, which needs a goal above the start; the blast is put on the goal, not
    // where the last step overshot to.
    if (active() && rocketPos_.y <= goal_.y) {
        detonateMissile(goal_.x, goal_.y, EXPLOSION_ID);
        deactivate();
    }
}

void GuidedMissileShot::destroyShot() {
    if (rocket_) removeChild(rocket_, true);
    if (cross_) removeChild(cross_, true);
    rocket_.reset();
    cross_.reset();
    UserShotBase::destroyShot();
}

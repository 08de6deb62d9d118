/*
 * Turns taps into shots, moves them each running frame and drops those that are done. createShot()
 * offers the tap to each weapon in turn, and fire() checks its stock, makes the shots and takes
 * one round. Live shots are in both shotsVec_, which is moved and reported, and the drawn_
 * container, which shows them.
 */
#include "parts/game/shots/GShots.h"

#include "Config.h"
#include "User.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "helpers/SoundManager.h"
#include "parts/game/shots/GuidedMissileShot.h"
#include "parts/game/shots/LaserShot.h"
#include "parts/game/shots/MissileShot.h"

namespace {

template <class Shot>
eng::Ref<Shot> shotAtPoint(double x, double y) {
    auto shot = eng::make<Shot>();
    shot->setPosition(x, y);
    return shot;
}

}  // namespace

GShots::GShots() : drawn_(eng::make<eng::Container>()) {
    setTouchable(false);
    addChild(drawn_);
}

void GShots::addShot(const eng::Ref<UserShotBase>& shot) {
    shotsVec_.push_back(shot);
    drawn_->addChild(shot);
}

bool GShots::fire(std::int32_t& stock, const std::vector<double>& paddleXs, const MakeShots& make) {
    if (stock <= 0) return false;
    for (double px : paddleXs) make(px);
    SoundManager::playLaserShotSnd();
    // One round of ammunition whatever the number of paddles.
    --stock;
    // Raised after the decrement so that a listener reading the stock finds 0.
    if (stock == 0) events::raiseGame(this, gameevt::CanonUpdate);
    return true;
}

bool GShots::createShot(double tapX, double tapY, const std::vector<double>& paddleXs) {
    const double padY = Config::padY;
    bool fired = false;
    // The |= always evaluates its right side, so one weapon firing does not stop the next. With
    // two paddles, 3 lasers and 1 double laser, a tap makes 2 + 4 shots and leaves stocks of 2 and
    // 0.
    fired |= fire(User::shotSingle, paddleXs, [&](double px) { addShot(shotAtPoint<LaserShot>(px, padY)); });
    fired |= fire(User::shotDouble, paddleXs, [&](double px) {
        addShot(shotAtPoint<LaserShot>(px - DOUBLE_DX, padY - DOUBLE_DY));
        addShot(shotAtPoint<LaserShot>(px + DOUBLE_DX, padY - DOUBLE_DY));
    });
    fired |= fire(User::shotMissile, paddleXs, [&](double px) { addShot(shotAtPoint<MissileShot>(px, padY)); });
    // With padY at 700 the tap must be above 600; at 600 or lower no guided round is spent.
    if (tapY < padY - GUIDED_MIN_RISE) {
        fired |= fire(User::shotMisGuided, paddleXs, [&](double px) {
            auto shot = eng::make<GuidedMissileShot>();
            shot->setPositions(px + GUIDED_DX, padY, tapX, tapY);
            addShot(shot);
        });
    }
    return fired;
}

void GShots::uPt() {
    // Newest first; a shot's end may raise events, so re-check the bounds each step.
    for (std::size_t i = shotsVec_.size(); i-- > 0;) {
        if (i >= shotsVec_.size()) continue;
        eng::Ref<UserShotBase> shot = shotsVec_[i];
        shot->moveShot();
        // A guided shot's own y stays at the layer's origin, so only active() can end it.
        if (shot->y() < TOP_LIMIT || !shot->active()) {
            // Leaves the list before destroyShot(), so whatever that triggers no longer finds it
            // among the live shots.
            shotsVec_.erase(shotsVec_.begin() + static_cast<std::ptrdiff_t>(i));
            shot->destroyShot();
        }
    }
}

void GShots::resetPt(bool clear) {
    // No end effects: lasers still bursting go with the rest.
    shotsVec_.clear();
    drawn_->removeChildren(0, -1, true);
    if (clear) User::shotSingle = User::shotDouble = User::shotMissile = User::shotMisGuided = 0;
}

eng::Value GShots::describe() const {
    eng::Value list = eng::Value::array();
    for (const auto& shot : shotsVec_) {
        // Uses the drawn position because a guided missile's own x and y do not follow its rocket.
        const Point p = shot->drawnPosition();
        list.push_back({{"x", p.x}, {"y", p.y}, {"type", shot->shotType}});
    }
    return list;
}

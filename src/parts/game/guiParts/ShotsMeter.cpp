/*
 * Shows one weapon's remaining ammunition as a dial. Each updateMtr() call reads the stock from
 * User and the limit from Config, reduces them to a fill of 0 to 1 and turns two clipped half
 * discs to match. Nothing here watches the stock, so the gauge changes only when updateMtr() is
 * called.
 */
#include "parts/game/guiParts/ShotsMeter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "Config.h"
#include "User.h"
#include "am/Assets.h"

namespace {
constexpr double PI = std::numbers::pi;

int placeOf(PowerUp weapon) {
    const auto& w = ShotsMeter::WEAPONS;
    return static_cast<int>(std::find(w.begin(), w.end(), weapon) - w.begin());
}
}  // namespace

double ShotsMeter::fillOf(double stock, double limit) {
    // Written as a negation so that a NaN limit is caught along with zero and negative ones.
    if (!(limit > 0) || !std::isfinite(stock)) return 0;
    return std::clamp(stock / limit, 0.0, 1.0);
}

// Each half turns by PI over its own half of the stock. A fill of 0.25 turns the first to PI/2
// with the second hidden; 0.75 leaves the first at PI and puts the second at -PI/2; 1 brings the
// second to 0.
ShotsMeter::Look ShotsMeter::lookOf(double f) {
    if (f <= 0) return {DIMMED, false, PI, false, 0};
    if (f <= 0.5) return {1, true, PI * f / 0.5, false, 0};
    return {1, true, PI, true, PI * (f - 0.5) / 0.5 - PI};
}

ShotsMeter::ShotsMeter(PowerUp w) : weapon(w), mtrID(placeOf(w)) {
    setTouchable(false);
    // Until the first updateMtr() the halves stand at PI and 0, the same turns as a full gauge.
    first_ = addHalf(MTR_W / 2, PI);  // the right half
    second_ = addHalf(0, 0);          // the left half
    if (auto ico = Assets::getTexture("mainSheet/shotMtrIco_" + std::to_string(mtrID + 1))) {
        auto img = eng::make<eng::Image>(ico);
        img->setPosition((MTR_W - img->width()) / 2, (MTR_W - img->height()) / 2);
        addChild(img);
    }
}

eng::Ref<eng::Image> ShotsMeter::addHalf(double windowX, double turn) {
    auto window = eng::make<eng::Container>();
    window->setClipRect(eng::Rect{windowX, 0, MTR_W / 2, MTR_W});
    auto fill = eng::make<eng::Image>(Assets::getTexture("mainSheet/shotMtrBgFill"));
    // Pivot and position are both the gauge's centre, not the window's, so the fill turns about
    // the centre while the clip stays still.
    fill->setPivot(MTR_W / 2, MTR_W / 2);
    fill->setPosition(MTR_W / 2, MTR_W / 2);
    fill->setRotation(turn);
    window->addChild(fill);
    addChild(window);
    return fill;
}

double ShotsMeter::stock() const {
    switch (weapon) {
        case PowerUp::Laser: return User::shotSingle;
        case PowerUp::DoubleLaser: return User::shotDouble;
        case PowerUp::Missile: return User::shotMissile;
        default: return User::shotMisGuided;
    }
}

double ShotsMeter::limit() const {
    switch (weapon) {
        case PowerUp::Laser: return Config::SHOT_LIMIT_Single;
        case PowerUp::DoubleLaser: return Config::SHOT_LIMIT_Double;
        case PowerUp::Missile: return Config::SHOT_LIMIT_Missile;
        default: return Config::SHOT_LIMIT_Guided;
    }
}

void ShotsMeter::updateMtr() {
    fill_ = fillOf(stock(), limit());
    const Look look = lookOf(fill_);
    setAlpha(look.alpha);
    first_->setVisible(look.firstShown);
    first_->setRotation(look.firstTurn);
    second_->setVisible(look.secondShown);
    second_->setRotation(look.secondTurn);
}

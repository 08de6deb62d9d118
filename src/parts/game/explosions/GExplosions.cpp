/*
 * Turns explosion requests left in Config into live blasts, advances them each running frame and
 * recycles them. A blast moves from its kind's spare list to the live list and the display, then
 * back once its radius and animation are both done. Calling prepare() beforehand stocks spares and
 * reserves room, so play need not allocate.
 */
#include "parts/game/explosions/GExplosions.h"

#include <string>

#include "Config.h"
#include "engine/core/Log.h"
#include "utils/Spares.h"

GExplosions::GExplosions() { setTouchable(false); }

void GExplosions::createExplosion() {
    Kind kind;
    switch (Config::exploTempID) {
        case 1:
        case 2: kind = Rocket; break;
        case 3: kind = BombBlock; break;
        default: eng::debugOut("Undefined explosion ID - " + std::to_string(Config::exploTempID)); return;
    }
    eng::Ref<ExplosionBase> explo = takeSpare(spare_[kind]);
    if (!explo && kind == Rocket) explo = eng::make<ExplosionRocket>();
    else if (!explo) explo = eng::make<ExplosionBombBlock>();
    explo->setPosition(Config::exploTempPoint.x, Config::exploTempPoint.y);
    addChild(explo);
    explosionsVec_.push_back(explo);
    // New and reused blasts both start here, since a spare still has its old radius, hidden state
    // and ended animation.
    explo->restart();
}

void GExplosions::uPt() {
    // Runs backwards so that erasing entry i leaves the entries still to be visited in place.
    for (std::size_t i = explosionsVec_.size(); i-- > 0;) {
        eng::Ref<ExplosionBase> explo = explosionsVec_[i];
        explo->lUp();
        if (explo->finished()) {
            explosionsVec_.erase(explosionsVec_.begin() + static_cast<std::ptrdiff_t>(i));
            removeChild(explo);
            // The kind is read before the move below empties explo.
            const bool rocket = dynamic_cast<ExplosionRocket*>(explo.get()) != nullptr;
            spare_[rocket ? Rocket : BombBlock].push_back(std::move(explo));
        }
    }
}

void GExplosions::prepare(std::size_t blocks, std::size_t rockets) {
    stockSpares(spare_[BombBlock], blocks, [] { return eng::make<ExplosionBombBlock>(); });
    stockSpares(spare_[Rocket], rockets, [] { return eng::make<ExplosionRocket>(); });
    // room for all of them at once, on the layer and in its list
    const std::size_t all = explosionsVec_.size() + spares();
    explosionsVec_.reserve(all);
    reserveChildren(all);
}

void GExplosions::resetPt() {
    explosionsVec_.clear();
    removeChildren(0, -1, true);
}

/*
 * Spawns blasts from the id and point left in Config, steps them once per uPt and drops those that
 * are finished.
 */
#include "parts/game/explosions/GExplosions.h"

#include <string>

#include "Config.h"
#include "engine/core/Log.h"

GExplosions::GExplosions() { setTouchable(false); }

void GExplosions::createExplosion() {
    eng::Ref<ExplosionBase> explo;
    switch (Config::exploTempID) {
        case 1:
        case 2: explo = eng::make<ExplosionRocket>(); break;
        case 3: explo = eng::make<ExplosionBombBlock>(); break;
        // An unknown id is logged and adds nothing.
        default: eng::debugOut("Undefined explosion ID - " + std::to_string(Config::exploTempID)); return;
    }
    explo->setPosition(Config::exploTempPoint.x, Config::exploTempPoint.y);
    addChild(explo);
    explosionsVec_.push_back(explo);
    explo->start();
}

void GExplosions::uPt() {
    // Runs backwards so that an erase shifts only entries already stepped.
    for (std::size_t i = explosionsVec_.size(); i-- > 0;) {
        // This reference keeps the blast alive between the erase and removeChild.
        eng::Ref<ExplosionBase> explo = explosionsVec_[i];
        explo->lUp();
        if (explo->finished()) {
            explosionsVec_.erase(explosionsVec_.begin() + static_cast<std::ptrdiff_t>(i));
            removeChild(explo, true);
        }
    }
}

void GExplosions::resetPt() {
    explosionsVec_.clear();
    removeChildren(0, -1, true);
}

/*
 * Adds the frame time to a drop clock on each move and, once it passes the drawn interval,
 * publishes the enemy's centre in Config and raises the bomb event; the patrol goes on in the same
 * frame. The first interval is drawn in the constructor, so no bomb falls at once.
 */
#include "parts/game/enemies/EnemyBomb.h"

#include <cmath>

#include "Config.h"
#include "engine/core/Random.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "parts/game/enemies/EnemyLooks.h"

EnemyBomb::EnemyBomb(std::int32_t kind)
    : EnemyBase(kind, kind == 6 ? 56 : 59, kind == 6 ? 49 : 57), dir_(eng::Random::game().next() < 0.5 ? -1 : 1) {
    drawInterval();
    auto look = eng::make<eng::Container>();
    if (auto c = ownClip(enemylooks::clip(enemylooks::enemyFrames(kind), 60))) {
        c->setCurrentFrame(static_cast<int>(std::lround(eng::Random::game().next() * (c->numFrames() - 1))));
        c->play();
        if (kind == 6) {
            c->setPosition(-17, -19);
        } else {
            c->setPosition(-11, -10);
        }
        look->addChild(c);
    }
    setLook(look);
}

void EnemyBomb::drawInterval() {
    interval_ = std::round(5000 + eng::Random::game().next() * 5000);
    elapsed_ = 0;
}

void EnemyBomb::moveUpdate() {
    elapsed_ += Config::fDf;
    if (elapsed_ > interval_) {
        drawInterval();
        // The event carries no position, so these are set before it is raised: x 100 with width 56
        // gives 128.
        Config::bombTempX = static_cast<std::int32_t>(x() + enmW / 2.0);
        Config::bombTempY = static_cast<std::int32_t>(y() + enmH / 2.0);
        events::raiseGame(this, gameevt::CreateBomb);
    }
    patrol(SPEED, dir_, enmW);
}

/*
 * Takes a random block out of the shared rebuild list on activation and is pulled towards it with
 * the same spring and drag as the wandering flyer. The block is held by a weak reference and is
 * either handed over through Config on arrival or put back by deactivateEnm, so holding_ must tell
 * which of the two is still due.
 */
#include "parts/game/enemies/EnemyRebuild.h"

#include <cmath>

#include "Config.h"
#include "engine/core/Random.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "parts/game/enemies/EnemyLooks.h"

namespace {
constexpr double NOMINAL_FRAME_MS = 1000.0 / 60.0;
constexpr double PULL = 5000, DRAG = 0.98;
}  // namespace

EnemyRebuild::EnemyRebuild() : EnemyBase(4, 45, 60) {
    auto look = eng::make<eng::Container>();
    if (auto c = ownClip(enemylooks::clip(enemylooks::enemyFrames(4), 60))) {
        c->setCurrentFrame(static_cast<int>(std::lround(eng::Random::game().next() * (c->numFrames() - 1))));
        c->play();
        c->setPosition(-18, -20);
        look->addChild(c);
    }
    setLook(look);
}

void EnemyRebuild::activateEnm() {
    auto& pool = Config::rebuildBlocksVec;
    // Blocks that went away for good are no use.
    std::erase_if(pool, [](const eng::Weak<GBlockHit>& b) { return b.expired(); });
    // With nothing to rebuild the enemy goes back to waiting; the return also keeps size() - 1
    // below from wrapping round.
    if (pool.empty()) {
        deactivateEnm();
        return;
    }
    // Rounding over three entries gives index 0 to 2, the two end ones half as often as the middle
    // one.
    const auto at = static_cast<std::size_t>(std::lround(eng::Random::game().next() * (pool.size() - 1)));
    held_ = pool[at];
    // Removed from the list so that no second rebuilder picks the same block.
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    holding_ = true;
    eng::Ref<GBlockHit> block = held_.lock();
    // 22.5 and 30 are half the enemy's size. A block at 200, 100 gives the destination 227, 82.
    dest_ = {std::trunc(block->x() + 50 - 22.5), std::trunc(block->y() + 12 - 30)};
    EnemyBase::activateEnm();
}

void EnemyRebuild::deactivateEnm() {
    if (holding_) {
        if (!held_.expired()) Config::rebuildBlocksVec.push_back(held_);
        held_.reset();
        holding_ = false;
    }
    EnemyBase::deactivateEnm();
}

void EnemyRebuild::moveUpdate() {
    const double f = Config::fDf / NOMINAL_FRAME_MS;
    vx_ += (dest_.x - x()) / PULL;
    vy_ += (dest_.y - y()) / PULL;
    if (holding_ && std::hypot(x() - dest_.x, y() - dest_.y) < ARRIVAL) {
        Config::rebuildEnPt = {x(), y()};
        Config::rebuildBlock = held_;
        held_.reset();
        // Cleared before deactivateEnm, which would otherwise put the delivered block back into
        // the list.
        holding_ = false;
        events::raiseGame(this, gameevt::Rebuild);
        deactivateEnm();
    }
    vx_ *= DRAG;
    vy_ *= DRAG;
    eng::Container::setPosition(x() + vx_ * f, y() + vy_ * f);
}

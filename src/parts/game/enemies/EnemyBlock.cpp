/*
 * Steers a drifting enemy by spring and drag: each move adds a pull proportional to the distance
 * left, damps the velocity and records the offset to the destination, which the next move reads to
 * decide whether to draw a new one. The walls only turn the velocity round; the position is not
 * clamped.
 */
#include "parts/game/enemies/EnemyBlock.h"

#include <cmath>

#include "Config.h"
#include "engine/core/Random.h"
#include "parts/game/enemies/EnemyLooks.h"

namespace {
double r() { return eng::Random::game().next(); }
constexpr double NOMINAL_FRAME_MS = 1000.0 / 60.0;
constexpr double PULL = 5000, DRAG = 0.98, NEAR = 50;
}  // namespace

EnemyBlock::EnemyBlock(std::int32_t kind) : EnemyBase(kind, kind == 2 ? 47 : 43, 58), depth_(flightDepth()) {
    dest_ = {std::round(Config::padLeft + 150 + r() * 468), std::round(Config::topBorder + r() * depth_)};
    auto look = eng::make<eng::Container>();
    if (auto c = ownClip(enemylooks::clip(enemylooks::enemyFrames(kind), 60))) {
        c->setCurrentFrame(static_cast<int>(std::lround(r() * (c->numFrames() - 1))));
        c->setLoop(true);
        c->play();
        if (kind == 2) {
            c->setPosition(-21, -18);
        } else {
            c->setPosition(-28, -13);
        }
        look->addChild(c);
    }
    setLook(look);
}

void EnemyBlock::moveUpdate() {
    const double f = Config::fDf / NOMINAL_FRAME_MS;
    const double left = Config::padLeft, right = Config::padLeft + Config::GAME_W;
    const double top = Config::topBorder, bottom = Config::topBorder + depth_;
    // Turns only while still heading outwards; without the sign test an enemy that needs several
    // frames to come back would flip each frame and stick at the wall.
    if (x() < left && vx_ < 0) vx_ = -vx_;
    if (x() + enmW > right && vx_ > 0) vx_ = -vx_;
    if (y() < top && vy_ < 0) vy_ = -vy_;
    if (y() + enmH > bottom && vy_ > 0) vy_ = -vy_;
    vx_ += (dest_.x - x()) / PULL;
    vy_ += (dest_.y - y()) / PULL;
    // The offsets start at 0, so the first move already replaces the constructor's destination.
    if (std::hypot(offX_, offY_) < NEAR) {
        dest_ = {std::trunc(Config::padLeft + r() * (Config::GAME_W - enmW)),
                 std::trunc(Config::topBorder + r() * (depth_ - enmH))};
    }
    vx_ *= DRAG;
    vy_ *= DRAG;
    // The qualified call moves the enemy without changing its start point, which the enemy's own
    // setPosition also sets.
    eng::Container::setPosition(x() + vx_ * f, y() + vy_ * f);
    offX_ = x() - dest_.x;
    offY_ = y() - dest_.y;
}

/*
 * Decides what a ball, shot or explosion does to a block and what breaking it sets off.
 * setBlockPosition() fixes the test box, and the three hit tests compare against it and return
 * true when the block is to be broken. The caller then takes the block out of the live list and
 * count before destroyBlock(), which relies on both. Items and explosions are passed on by filling
 * Config's temp fields and raising an event.
 */
#include "parts/game/blocks/GBlockBase.h"

#include <cmath>
#include <string>

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "events/Dispatch.h"
#include "events/GameEvents.h"
#include "helpers/BonusHelper.h"
#include "helpers/MathFc.h"
#include "parts/game/GameLinks.h"
#include "parts/game/balls/GBall.h"

namespace {

const char* lookPrefix(int lookType) {
    switch (lookType) {
        case 1: return "mainSheet/block_double_1";
        case 2: return "mainSheet/block_double_2";
        case 3: return "mainSheet/block_ice";
        case 4: return "mainSheet/block_norm1";
        case 5: return "mainSheet/block_norm2";
        case 6: return "mainSheet/block_norm3";
        case 7: return "mainSheet/block_solid";
        case 8: return "mainSheet/block_phoenix";
        case 9: return "mainSheet/block_exploding";
        default: return nullptr;
    }
}

// The table is indexed by kind: NORMAL_1 (0) gets look 4, PHOENIX (6) look 8. An unknown kind
// gives 0, for which lookPrefix() returns null and the block stays without a sprite.
int lookOfKind(std::int32_t kind) {
    static constexpr int looks[] = {4, 5, 6, 1, 2, 3, 8, 9};
    if (kind >= 0 && kind <= 7) return looks[kind];
    return kind == GBlockBase::SOLID ? 7 : 0;
}

// The MathFc shot test over a shot seen through the layer interface.
struct ShotRef {
    ShotView& v;
    std::int32_t shotType;
    Point posPt, endPt;
    // Kind, start and end point are read once here, while x() and y() ask the shot each time.
    explicit ShotRef(ShotView& s) : v(s), shotType(s.shotKind()), posPt(s.shotPosPt()), endPt(s.shotEndPt()) {}
    bool active() const { return v.isActive(); }
    void deactivate() { v.deactivateShot(); }
    void detonateMissile(double x, double y, std::int32_t id) { v.detonateMissile(x, y, id); }
    double x() const { return v.shotPosition().x; }
    double y() const { return v.shotPosition().y; }
};

}  // namespace

GBlockBase::GBlockBase(std::int32_t kind, int h) : blockID(kind), hits(h) {
    setTouchable(false);
    setBlockLook(lookOfKind(kind));
}

GBlockBase::~GBlockBase() {
    // The juggler was handed the look in setBlockLook(), so a block that dies without removeLook()
    // must take it out here.
    if (look_) eng::Juggler::main().remove(look_.get());
}

GBlockHit::GBlockHit(std::int32_t kind) : GBlockBase(kind, kind == DOUBLE_1 || kind == DOUBLE_2 ? 2 : 1) {
    if (kind < 0 || kind > 7) eng::debugOut("Undefined hit block id - " + std::to_string(kind));
}

GBlockSolid::GBlockSolid(std::int32_t kind) : GBlockBase(kind, 1) {}

void GBlockBase::setBlockLook(int lookType) {
    const char* prefix = lookPrefix(lookType);
    if (!prefix) return;
    auto frames = links::textures(prefix);
    if (frames.empty()) return;
    look_ = eng::make<eng::MovieClip>(frames, ANIM_FPS);
    addChild(look_);
    // Double blocks hold their first frame until crack() drops it. The others loop from a random
    // frame, so that equal blocks do not move in step; with 5 frames the index runs from 0 to 4.
    if (lookType == 1 || lookType == 2) {
        look_->setCurrentFrame(0);
        look_->stop();
    } else {
        const int n = look_->numFrames();
        look_->setCurrentFrame(static_cast<int>(std::lround(eng::Random::game().next() * (n - 1))));
        look_->setLoop(true);
        look_->play();
    }
    eng::Juggler::main().add(look_);
}

// Grows the box by the ball's radius on each side, so a ball can be tested as a point. With radius
// 10, a block at (100, 50) gets the corners (90, 40) and (182, 84). The box is computed only here,
// so a block moved by setPosition() alone would keep its old one.
void GBlockBase::setBlockPosition(int posX, int posY) {
    setPosition(posX + Config::padLeft, posY + Config::topBorder);
    const double r = Config::BALL_R;
    box1_ = {x() - r, y() - r};
    box2_ = {x() + blockW + r, y() + blockH + r};
}

void GBlockBase::crack() {
    hits = 1;
    if (look_ && look_->numFrames() > 1) {
        look_->removeFrameAt(0);
        look_->setLoop(true);
        look_->play();
    }
}

// The first ball in the list whose step crosses the box settles the call; the rest are not looked
// at.
bool GBlockBase::hitTestBallBlock(const std::vector<eng::Weak<GBall>>& bllsVec) {
    for (std::size_t i = 0; i < bllsVec.size(); ++i) {
        eng::Ref<GBall> ball = bllsVec[i].lock();
        if (!ball) continue;
        const int side = MathFc::rayBlockIntersect(ball->lastPt(), ball->actPt(), box1_, box2_);
        if (side == MathFc::SIDE_NONE) continue;

        bool broke = false;
        switch (blockID) {
            case DOUBLE_1:
            case DOUBLE_2:
                // A plain ball (budget 1) against an intact double (2) cracks it and bounces; the
                // next one breaks it. A fireball with its full budget of 2 breaks it at once, but
                // ends at 0 and bounces as well.
                if (ball->hits >= hits) {
                    broke = true;
                    ball->hits -= hits;
                    ball->spdIncrease();
                } else {
                    ball->hits -= 1;
                    crack();
                    links::playWallHitSnd();
                }
                break;
            case ICE:
                // Only a fireball breaks ice with a ball hit. The cost of 2 uses up its whole
                // budget, so it bounces.
                if (ball->isFireball()) {
                    broke = true;
                    ball->hits -= 2;
                    ball->spdIncrease();
                } else {
                    ball->hits = 0;
                    links::playWallHitSnd();
                }
                break;
            case SOLID:
                ball->hits = 0;
                links::playWallHitSnd();
                break;
            // A fireball pays 1 of 2 and flies on through the block, then bounces off the next one
            // it breaks. A plain ball bounces straight away.
            default:
                broke = true;
                ball->hits -= 1;
                ball->spdIncrease();
                break;
        }
        // Comes after the budget is settled, because ballBounce() refills it.
        if (ball->hits < 1) ball->ballBounce(side, box1_, box2_);
        return broke;
    }
    return false;
}

bool GBlockBase::hitTestShotBlock(const HitSources& src) {
    bool broke = false;
    // Every shot that reaches the box is used up, also once the block is broken.
    for (std::size_t i = 0; i < src.shotCount(); ++i) {
        ShotRef shot(src.shotAt(i));
        // The intersection test stands first so that it runs for each shot; behind broke, the ||
        // would skip it. Two shots in one call can crack and then break a double.
        if (!MathFc::blockShotIntersect(shot, box1_, box2_) || broke || blockID == SOLID) continue;
        if (isDouble() && hits >= 2) {
            crack();
        } else {
            broke = true;
        }
    }
    return broke;
}

// An explosion is not used up here. If it still reaches a cracked double at the next call, it
// breaks it.
bool GBlockBase::hitTestExploBlock(const HitSources& src) {
    if (blockID == SOLID) return false;
    for (std::size_t i = 0; i < src.explosionCount(); ++i) {
        const ExplosionView& e = src.explosionAt(i);
        if (!MathFc::hitExplosionRect(e.exploCentre(), e.exploRadiusNow(), box1_, box2_)) {
            continue;
        }
        if (isDouble() && hits >= 2) {
            crack();
        } else {
            return true;
        }
    }
    return false;
}

void GBlockBase::rebuildReset() {
    bnsID = 0;
    // A double block comes back needing a single hit.
    hits = 1;
}

void GBlockBase::removeLook() {
    if (!look_) return;
    eng::Juggler::main().remove(look_.get());
    look_->removeFromParent(true);
    look_.reset();
}

void GBlockBase::dropItem(std::int32_t value, int dropX, int dropY) {
    Config::bnsTempID = value;
    Config::bnsTempX = dropX;
    Config::bnsTempY = dropY;
    events::raiseGame(this, gameevt::CreateBonus);
}

void GBlockBase::destroyBlock() {
    // Holds the block through the event handlers and the removal from its parent below. The casts
    // to GBlockHit rely on breakable kinds being created as that class.
    auto self = std::static_pointer_cast<GBlockBase>(ref());
    switch (blockID) {
        case NORMAL_1:
        case NORMAL_2:
        case NORMAL_3:
        case DOUBLE_1:
        case DOUBLE_2: Config::rebuildBlocksVec.push_back(std::static_pointer_cast<GBlockHit>(self)); break;
        case ICE: removeLook(); break;
        case PHOENIX:
            phoenixTime = 0;
            Config::phoenixVec.push_back(std::static_pointer_cast<GBlockHit>(self));
            break;
        case EXPLODING: {
            // The size is read before removeLook() drops the sprite.
            const double w = look_ ? look_->width() : blockW, h = look_ ? look_->height() : blockH;
            Config::exploTempPoint = {x() + w / 2, y() + h / 2};
            Config::exploTempID = 3;
            events::raiseGame(this, gameevt::CreateExplosion);
            removeLook();
            break;
        }
        default: break;
    }
    Config::blocksDestroyed += 1;

    // 36 and 12 are half of the block's 72 by 24.
    const int centreX = static_cast<int>(std::lround(x() + 36)), centreY = static_cast<int>(std::lround(y() + 12));
    // A set bonus takes the drop at this block's place, so the item already inside has to go
    // elsewhere.
    if (std::int32_t setBonus = BonusHelper::tryGetSetBonus()) {
        if (bnsID != 0) {
            // The block's own item moves to the first free block, or falls from above.
            GBlockHit* free = nullptr;
            for (auto& w : Config::hitBlocksVec) {
                auto b = w.lock();
                // Item 101 is kept out of ice, which a plain ball cannot break.
                if (!b || b->bnsID != 0 || (bnsID == 101 && b->blockID == ICE)) continue;
                free = b.get();
                break;
            }
            if (free) {
                free->bnsID = bnsID;
            } else {
                const int fx = Config::padLeft + 192 + static_cast<int>(std::lround(eng::Random::game().next() * 384));
                const int fy = Config::padTop - 50 - static_cast<int>(std::lround(eng::Random::game().next() * 50));
                dropItem(bnsID, fx, fy);
            }
        }
        dropItem(setBonus, centreX, centreY);
        bnsID = 0;
    } else if (bnsID != 0 && Config::hitBlcLvlTot != 0) {
        const std::int32_t item = bnsID;
        bnsID = 0;
        dropItem(item, centreX, centreY);
    }
    removeFromParent();
}

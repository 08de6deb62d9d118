/*
 * Builds a level's blocks from XML, tests them each frame and tracks how many are left to break.
 * blocksVec_ owns the standing blocks and kept_ the broken ones that may return, while the lists
 * in Config refer to them weakly. breakBlock() and bringBack() move a block between the two and
 * adjust Config::hitBlcLvlTot, which endCheck() reads. resetPt() must run first, as it also sets
 * the balls' speed step.
 */
#include "parts/game/blocks/GBlocksCont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Config.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "helpers/LevelsHolder.h"
#include "parts/game/GameLinks.h"

namespace {

struct KindName {
    const char* name;
    std::int32_t kind;
};
constexpr KindName KINDS[] = {
    {"BL_CL_Normal_1", 0}, {"BL_CL_Normal_2", 1}, {"BL_CL_Normal_3", 2}, {"BL_CL_2x_1", 3}, {"BL_CL_2x_2", 4},
    {"BL_CL_ice", 5},      {"BL_Phoenix", 6},     {"BL_Exploding", 7},   {"BL_SD_1", 100},
};

// Works on owning and weak lists alike; on weak ones it also clears out entries whose block is
// gone.
template <class T>
void eraseRef(std::vector<T>& list, const GBlockBase* b) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const T& e) {
                                  if constexpr (requires { e.lock(); }) {
                                      auto p = e.lock();
                                      return !p || p.get() == b;
                                  } else {
                                      return e.get() == b;
                                  }
                              }),
               list.end());
}

}  // namespace

GBlocksCont::GBlocksCont() {
    setTouchable(false);
    blocksVec_.reserve(160);
}

// Spreads the speed range over three quarters of the blocks. With 40 blocks and a range of 0.3, n
// is 30 and each block adds 0.01, so a ball that breaks 30 of them is at the limit.
double GBlocksCont::speedStep(double breakable) {
    const double n = std::floor(0.75 * breakable);
    const double range = Config::bLvSpdLim - Config::bSpd;
    // Fewer than two breakable blocks: one step takes the ball to the limit.
    return n >= 1 ? range / n : range;
}

// Clears its own two lists but only adds to Config's block list and count, so those must be reset
// before the call.
void GBlocksCont::resetPt() {
    removeChildren(0, -1, true);
    blocksVec_.clear();
    kept_.clear();
    // Levels count from 1, the holder's index from 0.
    const pugi::xml_document& doc = LevelsHolder::getLevel(static_cast<std::int32_t>(links::currentLevel()) - 1);
    for (pugi::xml_node el : doc.child("level").child("Blocks").children()) {
        const KindName* k = std::find_if(std::begin(KINDS), std::end(KINDS),
                                         [&](const KindName& kn) { return std::strcmp(kn.name, el.name()) == 0; });
        // An unknown element is logged and left out; the rest of the level still loads.
        if (k == std::end(KINDS)) {
            eng::debugOut(std::string("Undefined block ID: ") + el.name());
            continue;
        }
        const int px = el.attribute("x").as_int(), py = el.attribute("y").as_int();
        if (k->kind == GBlockBase::SOLID) {
            build(eng::make<GBlockSolid>(), px, py);
        } else {
            build(eng::make<GBlockHit>(k->kind), px, py);
        }
    }
    // Only now is the count of breakable blocks complete.
    Config::bSpdU = speedStep(Config::hitBlcLvlTot);
    // Every block can lie broken at once: the lists of broken ones never grow in play.
    kept_.reserve(blocksVec_.size());
    Config::rebuildBlocksVec.reserve(blocksVec_.size());
    Config::phoenixVec.reserve(blocksVec_.size());
}

void GBlocksCont::build(const eng::Ref<GBlockBase>& block, int posX, int posY) {
    block->setBlockPosition(posX, posY);
    blocksVec_.push_back(block);
    addChild(block);
    // Solid blocks are left out of the count, so they do not hold up the end of the level.
    if (block->isBreakable()) {
        Config::hitBlocksVec.push_back(std::static_pointer_cast<GBlockHit>(block));
        Config::hitBlcLvlTot += 1;
    }
}

// The caller needs its own reference, since kept_ gives up the owning one here. The count rises
// again, so the block must be broken once more to finish the level.
void GBlocksCont::bringBack(const eng::Ref<GBlockBase>& block) {
    block->rebuildReset();
    eraseRef(kept_, block.get());
    blocksVec_.push_back(block);
    Config::hitBlocksVec.push_back(std::static_pointer_cast<GBlockHit>(block));
    addChild(block);
    Config::hitBlcLvlTot += 1;
}

void GBlocksCont::uPt(const HitSources& hits) {
    auto& phoenix = Config::phoenixVec;
    for (std::size_t k = phoenix.size(); k-- > 0;) {
        // Handlers raised while a block breaks can shorten these lists, so the index is checked
        // again in both loops.
        if (k >= phoenix.size()) continue;
        auto b = phoenix[k].lock();
        if (!b) {
            phoenix.erase(phoenix.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        b->phoenixTime += Config::fDf;
        if (b->phoenixTime >= Config::phoenixLimit) {
            phoenix.erase(phoenix.begin() + static_cast<std::ptrdiff_t>(k));
            bringBack(b);
        }
    }
    // From the last to the first: restored and reborn blocks first.
    for (std::size_t k = blocksVec_.size(); k-- > 0;) {
        if (k >= blocksVec_.size()) continue;
        eng::Ref<GBlockBase> b = blocksVec_[k];
        // The first test that breaks the block ends the chain: one broken by a shot no longer
        // bounces a ball. A bounce moves the ball, so the blocks after it are tested against its
        // new position.
        if (b->hitTestShotBlock(hits) || b->hitTestBallBlock(hits.balls) || b->hitTestExploBlock(hits)) {
            breakBlock(b);
        }
    }
}

// The order matters. destroyBlock() searches hitBlocksVec for a block to take over an item and
// reads the count, so this block must be out of both. Solid blocks do not get here, as their hit
// tests return false.
void GBlocksCont::breakBlock(const eng::Ref<GBlockBase>& b) {
    eraseRef(Config::hitBlocksVec, b.get());
    Config::hitBlcLvlTot -= 1;
    if (b->isKeptWhenDestroyed()) kept_.push_back(b);
    b->destroyBlock();
    eraseRef(blocksVec_, b.get());
    links::playBlckESnd();
}

// A phoenix waiting for its rebirth is not counted, so the level can end without it.
bool GBlocksCont::endCheck() const { return Config::hitBlcLvlTot == 0; }

void GBlocksCont::rebuildBlock() {
    auto b = Config::rebuildBlock.lock();
    if (!b) return;
    // Without this test a standing block would be listed and counted twice.
    if (std::find(blocksVec_.begin(), blocksVec_.end(), b) != blocksVec_.end()) return;  // standing already
    bringBack(b);
}

// True when ice is standing and no other standing block holds item 101, the fireball.
bool GBlocksCont::needFireball() const {
    bool ice = false, fireball = false;
    for (auto& w : Config::hitBlocksVec) {
        auto b = w.lock();
        if (!b) continue;
        if (b->blockID == GBlockBase::ICE) ice = true;
        else if (b->bnsID == 101) fireball = true;
    }
    return ice && !fireball;
}

bool GBlocksCont::addFireball() {
    std::vector<GBlockHit*> candidates;
    for (auto& w : Config::hitBlocksVec) {
        auto b = w.lock();
        // Ice is no candidate, because the ball would need the fireball to get at it. If only ice
        // is left the result is false.
        if (b && b->blockID != GBlockBase::ICE) candidates.push_back(b.get());
    }
    if (candidates.empty()) return false;
    // With 5 candidates the draw is scaled by 4, giving an index from 0 to 4. An item the chosen
    // block already held is replaced.
    const auto i = static_cast<std::size_t>(std::lround(eng::Random::game().next() * double(candidates.size() - 1)));
    candidates[i]->bnsID = 101;
    return true;
}

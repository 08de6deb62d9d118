#pragma once
// A block of the playfield. All behaviour lives here, switching on blockID;
// GBlockHit (the breakable kinds 0-7) and GBlockSolid (kind 100) only set
// the kind, the hits and the look.
#include <cstdint>
#include <vector>

#include "engine/animation/MovieClip.h"
#include "engine/display/Container.h"
#include "parts/game/GameLayers.h"
#include "vo/Point.h"

class GBall;

class GBlockBase : public eng::Container {
public:
    enum Kind : std::int32_t {
        NORMAL_1 = 0,
        NORMAL_2 = 1,
        NORMAL_3 = 2,
        DOUBLE_1 = 3,
        DOUBLE_2 = 4,
        ICE = 5,
        PHOENIX = 6,
        EXPLODING = 7,
        SOLID = 100
    };
    static constexpr int ANIM_FPS = 15;

    GBlockBase(std::int32_t kind, int hits);
    ~GBlockBase() override;

    std::int32_t blockID;
    const int blockW = 72, blockH = 24;
    int hits;
    double phoenixTime = 0;
    std::int32_t bnsID = 0;

    bool isBreakable() const { return blockID != SOLID; }
    bool isDouble() const { return blockID == DOUBLE_1 || blockID == DOUBLE_2; }
    // Normal, double and phoenix blocks come back (rebuild, rebirth) and are kept.
    bool isKeptWhenDestroyed() const { return blockID <= DOUBLE_2 || blockID == PHOENIX; }

    void setBlockLook(int lookType);
    void setBlockPosition(int posX, int posY);
    bool hitTestBallBlock(const std::vector<eng::Weak<GBall>>& bllsVec);
    bool hitTestShotBlock(const HitSources& hits);
    bool hitTestExploBlock(const HitSources& hits);
    void rebuildReset();
    void destroyBlock();

    Point topCorner() const { return box1_; }
    Point btmCorner() const { return box2_; }
    const eng::Ref<eng::MovieClip>& look() const { return look_; }

private:
    void crack();
    void removeLook();
    void dropItem(std::int32_t value, int x, int y);

    Point box1_, box2_;
    eng::Ref<eng::MovieClip> look_;
};

class GBlockHit : public GBlockBase {
public:
    explicit GBlockHit(std::int32_t kind);
};

class GBlockSolid : public GBlockBase {
public:
    explicit GBlockSolid(std::int32_t kind = SOLID);
};

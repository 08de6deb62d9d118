// Block kinds against balls, lasers and explosions; phoenix rebirth; the set
// schedule's item moves; the fireball guarantee.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "GameFixture.h"
#include "helpers/BonusHelper.h"

namespace {

constexpr double PI = std::numbers::pi;

// What strikes the block. FireballAfterOne is a fireball whose hit count already stands at 1,
// TwoLasers puts two shots into the same pass, and ExplosionTwoFrames leaves one explosion in
// place for two passes.
enum class By { Ball, Fireball, FireballAfterOne, Laser, TwoLasers, Explosion, ExplosionTwoFrames };

class BlockTest : public fx::GameTest {
protected:
    // One block of `kind` at layout (300, 300), i.e. stage (300, 396).
    void withBlock(const char* kind) {
        start(fx::block(kind, 300, 300));
        // These speeds must follow start, which runs Config::init. The stage position above comes
        // from the 768 by 1152 layout: padLeft is 0 and topBorder is 96, so y 300 becomes 396.
        Config::bSpd = 0.5;
        Config::bLvSpdLim = 0.8;
        Config::bSpdU = 0.01;
        // Elapsed milliseconds. These tests call the block layer directly and no game frame sets
        // the value, so it is given by hand.
        Config::fDf = 24;
    }
    // Null once no block stands. The raw pointer is for immediate use; the game owns the block.
    GBlockBase* theBlock() { return game->blocks()->blocks().empty() ? nullptr : game->blocks()->blocks()[0].get(); }
    HitSources sources() { return HitSources{Config::ballsVec, *fakes.shots, *fakes.explosions}; }

    // A free ball whose step crosses the block's top side this frame.
    GBall& ballOnto(bool fireball, int hits = -1) {
        // x 336 is the middle of the block and y 380 is 16 above its top edge at 396.
        game->balls()->addBall(false, 336, 380);
        // The game already has its starting ball, so the one just added is the last, not ball 0.
        GBall& b = ball(game->balls()->count() - 1);
        if (fireball) b.setFireball(true);
        // A negative value means the ball keeps the count it was created with.
        if (hits >= 0) b.hits = hits;
        // Straight down, as y grows towards the bottom of the stage.
        b.setBRot(PI / 2);
        b.moveBall({-1000});
        return b;
    }
    // A vertical segment through the middle column of the block. It begins at y 410, inside the
    // block whose centre is y 408, and ends below it at 440.
    void laser() {
        fx::FakeShot s;
        s.pos = {336, 410};
        s.end = {336, 440};
        fakes.shots->shots.push_back(s);
    }
    // Sits exactly on the block's centre with radius 10. It stays in the list until a test removes
    // it, so a further pass strikes the block again.
    void explosion() {
        fx::FakeExplosion e;
        e.c = {336, 408};
        e.r = 10;
        fakes.explosions->list.push_back(e);
    }
    // One pass of the block layer alone. Balls and fakes don't move, so whatever changes was
    // caused by the blocks.
    void frameOfBlocks() { game->blocks()->uPt(sources()); }
};

struct KindCase {
    const char* kind;
    By by;
    bool broken;
    int blockHitsAfter;  // when it stands
    bool ballBounced;
};

// Pins the differences between kinds. A fireball goes straight through a normal block, but bounces
// off a 2x or ice block even as it breaks it; with one hit behind it, it only takes one hit off a
// 2x block, like a plain ball. Ice survives a plain ball but not a laser or explosion, and BL_SD_1
// stands against everything tried here.
TEST_F(BlockTest, WhatBreaksWhat) {
    const KindCase cases[] = {
        {"BL_CL_Normal_1", By::Ball, true, 0, true},
        {"BL_CL_Normal_2", By::Fireball, true, 0, false},
        {"BL_CL_Normal_3", By::Laser, true, 0, false},
        {"BL_CL_Normal_1", By::Explosion, true, 0, false},
        {"BL_CL_2x_1", By::Ball, false, 1, true},
        {"BL_CL_2x_2", By::Fireball, true, 0, true},
        {"BL_CL_2x_1", By::FireballAfterOne, false, 1, true},
        {"BL_CL_2x_1", By::Laser, false, 1, false},
        {"BL_CL_2x_2", By::TwoLasers, true, 0, false},
        {"BL_CL_2x_1", By::Explosion, false, 1, false},
        {"BL_CL_2x_1", By::ExplosionTwoFrames, true, 0, false},
        {"BL_CL_ice", By::Ball, false, 1, true},
        {"BL_CL_ice", By::Fireball, true, 0, true},
        {"BL_CL_ice", By::Laser, true, 0, false},
        {"BL_CL_ice", By::Explosion, true, 0, false},
        {"BL_Phoenix", By::Ball, true, 0, true},
        {"BL_Exploding", By::Laser, true, 0, false},
        {"BL_SD_1", By::Ball, false, 1, true},
        {"BL_SD_1", By::Fireball, false, 1, true},
        {"BL_SD_1", By::Laser, false, 1, false},
        {"BL_SD_1", By::Explosion, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " case " + std::to_string(int(c.by)));
        // Each row needs a new game. On the first row there is none yet, and only the level store
        // is cleared.
        TearDown();
        withBlock(c.kind);
        // Stays null for lasers and explosions, which skips the bounce check below.
        GBall* b = nullptr;
        switch (c.by) {
            case By::Ball: b = &ballOnto(false); break;
            case By::Fireball: b = &ballOnto(true); break;
            case By::FireballAfterOne: b = &ballOnto(true, 1); break;
            case By::Laser: laser(); break;
            case By::TwoLasers:
                laser();
                laser();
                break;
            case By::Explosion:
            case By::ExplosionTwoFrames: explosion(); break;
        }
        const double vyBefore = b ? b->vy() : 0;
        frameOfBlocks();
        // The same explosion strikes twice: a 2x block goes from 2 hits to 1 in the first pass and
        // breaks in the second.
        if (c.by == By::ExplosionTwoFrames) frameOfBlocks();
        const bool standing = !game->blocks()->blocks().empty();
        EXPECT_EQ(!standing, c.broken);
        if (standing) {
            EXPECT_EQ(theBlock()->hits, c.blockHitsAfter);
        }
        if (b) {
            // A bounce means the ball was going down before the pass and goes up after it; a ball
            // that passes through keeps a positive vy.
            EXPECT_EQ(b->vy() < 0 && vyBefore > 0, c.ballBounced);
        }
        for (auto& s : fakes.shots->shots) EXPECT_FALSE(s.active);  // every laser that reached it is used up
        // The solid block isn't counted among the blocks left to clear. One laser on a 2x block
        // leaves the total at 1, while on BL_SD_1 it is 0 though the block still stands.
        const bool breakable = std::string(c.kind) != "BL_SD_1";
        EXPECT_EQ(Config::hitBlcLvlTot, (breakable && !c.broken) ? 1 : 0);
    }
}

TEST_F(BlockTest, ExplodingBlockRaisesItsExplosionAtItsCentre) {
    withBlock("BL_Exploding");
    laser();
    frameOfBlocks();
    EXPECT_EQ(fakes.log.back(), "explosions.create:3");
    // Layout (300, 300) is stage (300, 396), and the centre lies 36 to the right and 12 below that
    // corner.
    EXPECT_EQ(Config::exploTempPoint, (Point{336, 408}));
}

TEST_F(BlockTest, PhoenixReturnsAfterItsTimeOfPlayWithNoItem) {
    // The second block keeps the level from being cleared, so the total can go from 2 to 1 and
    // back to 2.
    start(fx::block("BL_Phoenix", 300, 300) + fx::block("BL_CL_Normal_1", 0, 0), "12.5");
    EXPECT_EQ(Config::phoenixLimit, 12500);
    // Kept across the break and the rebirth: the last check wants the very same object back, not a
    // new one.
    GBlockBase* phoenix = game->blocks()->blocks()[0].get();
    phoenix->bnsID = 105;
    laser();
    Config::fDf = 1;
    frameOfBlocks();
    fakes.shots->shots.clear();
    EXPECT_EQ(Config::hitBlcLvlTot, 1);
    ASSERT_EQ(Config::phoenixVec.size(), 1u);
    // 12499 ms after the break the block is still gone; 1 ms more makes 12500, the limit, and it
    // returns.
    Config::fDf = 12499;
    frameOfBlocks();
    EXPECT_EQ(Config::hitBlcLvlTot, 1);
    Config::fDf = 1;
    frameOfBlocks();
    EXPECT_EQ(Config::hitBlcLvlTot, 2);
    EXPECT_TRUE(Config::phoenixVec.empty());
    EXPECT_EQ(phoenix->bnsID, 0);
    EXPECT_EQ(phoenix->hits, 1);
    // The reborn block is appended, so it no longer has its old place at index 0.
    EXPECT_EQ(game->blocks()->blocks().back().get(), phoenix);
}

TEST_F(BlockTest, SetPowerUpMovesTheBlocksOwnItemToTheFirstFreeBlock) {
    // The list order matters: ice comes before the normal block, so it would receive the item if
    // the search did not pass over it.
    start(fx::block("BL_CL_Normal_1", 300, 300) + fx::block("BL_CL_ice", 0, 0) + fx::block("BL_CL_Normal_2", 100, 0));
    GBlockBase* breaking = game->blocks()->blocks()[0].get();
    GBlockBase* ice = game->blocks()->blocks()[1].get();
    GBlockBase* normal = game->blocks()->blocks()[2].get();
    breaking->bnsID = 101;  // the fireball skips ice
    // Item 4 after the first broken block. It appears as bonus 104, created at the centre of the
    // block that broke.
    Config::setBonuses = {SetBonusObj(4, 1)};
    laser();
    frameOfBlocks();
    EXPECT_EQ(ice->bnsID, 0);
    EXPECT_EQ(normal->bnsID, 101);
    EXPECT_EQ(fakes.log.back(), "bonuses.create:104");
    EXPECT_EQ(Config::bnsTempX, 336);
    EXPECT_EQ(Config::bnsTempY, 408);
}

TEST_F(BlockTest, DisplacedItemFallsFromAboveWhenNoBlockIsFree) {
    start(fx::block("BL_CL_Normal_1", 300, 300) + fx::block("BL_CL_Normal_2", 100, 0));
    game->blocks()->blocks()[0]->bnsID = 1001;
    // The only other block already carries an item, so 1001 has nowhere to move.
    game->blocks()->blocks()[1]->bnsID = 102;
    Config::setBonuses = {SetBonusObj(4, 1)};
    laser();
    frameOfBlocks();
    auto displaced = std::find(fakes.log.begin(), fakes.log.end(), "bonuses.create:1001");
    auto scheduled = std::find(fakes.log.begin(), fakes.log.end(), "bonuses.create:104");
    ASSERT_NE(displaced, fakes.log.end());
    // Compares positions in the log. A missing 104 would sit at end() and still pass, which is why
    // the last entry is checked as well.
    EXPECT_LT(displaced, scheduled);
    EXPECT_EQ(fakes.log.back(), "bonuses.create:104");
}

TEST_F(BlockTest, LastBlockKeepsItsItemButASetPowerUpStillFalls) {
    withBlock("BL_CL_Normal_1");
    // With no other block left, breaking this one clears the level, and its own item must not be
    // created.
    theBlock()->bnsID = 1002;
    laser();
    frameOfBlocks();
    EXPECT_EQ(std::count(fakes.log.begin(), fakes.log.end(), "bonuses.create:1002"), 0);
    // The second half needs a new game, as the first has lost its only block.
    TearDown();
    withBlock("BL_CL_Normal_1");
    Config::setBonuses = {SetBonusObj(6, 1)};
    laser();
    frameOfBlocks();
    EXPECT_EQ(fakes.log.back(), "bonuses.create:106");
}

// Ice can't carry the fireball. With a normal block present the event puts 101 on that block; with
// ice alone the item is created at once; without ice nothing happens.
TEST_F(BlockTest, FireballGuarantee) {
    struct Case {
        std::string blocks;
        std::string expected;  // the bonus created, or "" for none
        bool placed;
    } cases[] = {
        {fx::block("BL_CL_ice", 0, 0) + fx::block("BL_CL_Normal_1", 100, 0), "", true},
        {fx::block("BL_CL_ice", 0, 0), "bonuses.create:101", false},
        {fx::block("BL_CL_Normal_1", 100, 0), "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocks);
        TearDown();
        start(c.blocks);
        events::raiseGame(game.get(), "FireballCheck");
        bool placed = false;
        for (auto& b : game->blocks()->blocks()) placed |= b->bnsID == 101;
        EXPECT_EQ(placed, c.placed);
        // back() on an empty vector is undefined, hence the test for emptiness first.
        const bool created = !fakes.log.empty() && fakes.log.back() == "bonuses.create:101";
        EXPECT_EQ(created, !c.expected.empty());
        if (created) {
            // The middle of the 768 wide playfield.
            EXPECT_EQ(Config::bnsTempX, Config::padLeft + 384);
        }
    }
}

TEST_F(BlockTest, RebuiltBlockReturnsWithOneHit) {
    withBlock("BL_CL_2x_1");
    // Two shots in one pass take both hits of the 2x block, which then waits in rebuildBlocksVec.
    laser();
    laser();
    frameOfBlocks();
    ASSERT_EQ(Config::rebuildBlocksVec.size(), 1u);
    // Hands the block over as the event expects it: taken out of the waiting list and named in
    // Config::rebuildBlock before Rebuild is raised.
    Config::rebuildBlock = Config::rebuildBlocksVec[0];
    Config::rebuildBlocksVec.clear();
    events::raiseGame(game.get(), "Rebuild");
    EXPECT_EQ(Config::hitBlcLvlTot, 1);
    ASSERT_NE(theBlock(), nullptr);
    // It comes back with 1 hit, not the 2 it started with, yet counts as a block to clear again.
    EXPECT_EQ(theBlock()->hits, 1);
}

}  // namespace

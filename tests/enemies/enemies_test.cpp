// The enemy layer and the simple enemies: building a level, appearance and
// respawn, the three hit tests with their responses, patrols, the bomber's
// drop timer and the restorer's round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "EnemyTestSupport.h"
#include "engine/core/Random.h"
#include "helpers/LevelsHolder.h"
#include "parts/game/blocks/GBlockBase.h"
#include "parts/game/enemies/DrBrain.h"
#include "parts/game/enemies/EnemyBomb.h"
#include "parts/game/enemies/EnemyLaser.h"
#include "parts/game/enemies/EnemyMirror.h"
#include "parts/game/enemies/EnemyRebuild.h"

using enemytest::Field;

namespace {

// 70 levels sharing one Enemies element.
void loadLevels(const std::string& enemiesXml) {
    // The lambda captures enemiesXml by value, so it owns its copy of the text and stays valid
    // after loadLevels returns, whenever a level is asked for.
    LevelsHolder::setLevels(
        [enemiesXml](const std::string& name) -> std::optional<std::string> {
            // Names that begin with LvlStg get the settings document; any other name gets the
            // layout, whatever the level number in it. A difference between levels in a test
            // therefore comes from the enemy layer and not from the data.
            if (name.rfind("LvlStg", 0) == 0) {
                return "<lvlConfig><settings><startBallSpd>0.3</startBallSpd><maxBallSpd>0.6</maxBallSpd>"
                       "<phoenixTime>60</phoenixTime></settings></lvlConfig>";
            }
            return "<level><Blocks><BL_CL_Normal_1 x=\"0\" y=\"0\"/></Blocks><Enemies>" + enemiesXml +
                "</Enemies></level>";
        },
        70);
}

}  // namespace

using Enemies = Field;

// The layout lists kinds 3, 1, 9, 1 on purpose out of order: the layer must group them by kind as
// 1, 1, 3. From level 60 the 9 is added, followed by a 7 that the layout does not contain.
TEST_F(Enemies, LevelBuildsKindsInOrderAndTheBossOnlyFromLevel60) {
    loadLevels(
        "<Enemy_3 x=\"10\" y=\"20\"/><Enemy_1 x=\"30\" y=\"40\"/><Enemy_9 x=\"5\" y=\"6\"/>"
        "<Enemy_1 x=\"50\" y=\"60\"/>");
    struct Case {
        std::uint32_t level;
        std::vector<std::int32_t> kinds;
    };
    for (const Case& c :
         {Case{1, {1, 1, 3}}, Case{59, {1, 1, 3}}, Case{60, {1, 1, 3, 9, 7}}, Case{70, {1, 1, 3, 9, 7}}}) {
        links::setCurrentLevel(c.level);
        enemies->resetPt();
        std::vector<std::int32_t> kinds;
        for (const auto& e : enemies->enemies()) kinds.push_back(e->enID);
        EXPECT_EQ(kinds, c.kinds) << "level " << c.level;
        // Of the two kind 1 entries the one at (30, 40) comes first in the layout and must stay
        // first. Its start point is shifted by (20, 96), giving (50, 136).
        EXPECT_EQ(enemies->enemies()[0]->startPt(), (Point{30 + 20, 40 + 96}));
        if (c.level >= 60) {
            const auto& boss = enemies->enemies().back();
            EXPECT_NE(dynamic_cast<DrBrain*>(boss.get()), nullptr);
            EXPECT_EQ(boss->startPt(), (Point{100 + 20, 200 + 96}));
        }
    }
    // With no enemies in the layout, only the boss that the layer adds by itself can be left.
    loadLevels("");
    links::setCurrentLevel(65);
    enemies->resetPt();
    ASSERT_EQ(enemies->enemies().size(), 1u) << "an empty layout still gets the boss";
    // The levels are held statically and would otherwise carry over into later tests.
    LevelsHolder::clear();
}

TEST_F(Enemies, NothingShowsBeforeItsFirstDelayAndAllShowWithin4000ms) {
    for (int k = 1; k <= 6; ++k) enemies->addEnemy(GEnemies::createEnemy(k), 100, 100);
    for (const auto& e : enemies->enemies()) EXPECT_LT(e->activationDelay(), 4000);
    EXPECT_EQ(enemies->describe().size(), 0u);
    // At 60 frames a second 4000 ms is about 240 frames; two more cover the truncation and the
    // frame on which the last delay runs out.
    step(static_cast<int>(4000 / enemytest::FRAME_MS) + 2);
    // Kind 4 is the only one allowed to be still inactive at this point.
    for (const auto& e : enemies->enemies()) EXPECT_TRUE(e->enmActive || e->enID == 4) << e->enID;
}

TEST_F(Enemies, RespawnDelayByKindAndLevel) {
    struct Case {
        std::int32_t kind;
        std::uint32_t level;
        double lo, hi;
    };
    // Above level 50 the delays are an eighth of the long ones: kind 1 goes from 10000-22000 ms at
    // level 50 to 1250-2750 ms at level 51. The pairs at 50 and 51 pin the switch to that exact
    // step. The lower bound is inclusive, the upper one exclusive.
    const Case cases[] = {{1, 50, 10000, 22000}, {1, 51, 1250, 2750},  {2, 1, 10000, 22000},  {3, 10, 14000, 28000},
                          {3, 60, 1750, 3500},   {4, 1, 20000, 38000}, {5, 50, 24000, 42000}, {6, 51, 3000, 5250},
                          {7, 1, 50000, 60000},  {8, 70, 6250, 7500}};
    for (const Case& c : cases) {
        links::setCurrentLevel(c.level);
        auto e = GEnemies::createEnemy(c.kind);
        double lo = 1e9, hi = 0;
        for (int i = 0; i < 300; ++i) {
            // Each deactivation draws a fresh delay, even for an enemy that was not active, so 300
            // calls sample the range without any frames being run.
            e->deactivateEnm();
            lo = std::min(lo, e->activationDelay());
            hi = std::max(hi, e->activationDelay());
        }
        EXPECT_GE(lo, c.lo) << c.kind << " @" << c.level;
        EXPECT_LT(hi, c.hi) << c.kind << " @" << c.level;
        // Guards against a constant or narrowed draw that would still lie within the bounds. For
        // kind 1 at level 51 the 300 samples must spread over more than 1200 of the 1500 ms.
        EXPECT_GT(hi - lo, (c.hi - c.lo) * 0.8) << "the whole range is drawn";
        e->destroyEnm();
    }
}

TEST_F(Enemies, BallResponseByKind) {
    struct Case {
        std::int32_t kind;
        bool hit;
        bool downward;  // mirror: sent down; others reversed
    };
    for (const Case& c :
         {Case{1, true, false}, Case{2, true, false}, Case{3, true, true}, Case{4, true, false}, Case{5, true, false},
          Case{6, true, false}, Case{7, true, false}, Case{8, true, false}, Case{9, false, false}}) {
        // The hit test runs over the whole vector, so the previous kind's ball must not remain in
        // it.
        Config::ballsVec.clear();
        auto e = GEnemies::createEnemy(c.kind);
        e->setPosition(300, 300);
        const Point top = e->topCorner(), btm = e->btmCorner();
        const double midX = (top.x + btm.x) / 2;
        // Rising into the box from below.
        auto ball = ballStep({midX, btm.y + 5}, {midX, btm.y - 5}, -std::numbers::pi / 2);
        // The velocity is saved before the test because a hit rewrites it on the ball itself.
        const double vx0 = ball->vx(), vy0 = ball->vy();
        EXPECT_EQ(e->hitTestBallEnm(Config::ballsVec), c.hit) << c.kind;
        if (!c.hit) {
            EXPECT_DOUBLE_EQ(ball->vy(), vy0) << "left alone";
        } else if (c.downward) {
            EXPECT_GT(ball->vy(), 0) << "sent downwards";
            // The mirror's new direction must lie within 0.4 pi (72 degrees) of straight down.
            // That leaves at least 18 degrees to the horizontal, so the ball cannot end up
            // travelling flat.
            EXPECT_LE(std::abs(std::atan2(ball->vy(), ball->vx()) - std::numbers::pi / 2),
                      0.4 * std::numbers::pi + 1e-9);
        } else {
            EXPECT_DOUBLE_EQ(ball->vx(), -vx0);
            EXPECT_DOUBLE_EQ(ball->vy(), -vy0);
        }
        e->destroyEnm();
    }
}

TEST_F(Enemies, PopInLetsEverythingThroughThenAHitDestroysWithItsEffect) {
    auto e = GEnemies::createEnemy(1);
    enemies->addEnemy(e, 300, 300);
    e->activateEnm();
    const Point top = e->topCorner(), btm = e->btmCorner();
    const double midX = (top.x + btm.x) / 2;
    shots.shots.push_back({});
    // The shot crosses the lower edge and the explosion sits in the middle of the box, so either
    // would count if the enemy could already be hit.
    shots.shots[0].from = {midX, btm.y + 20};
    shots.shots[0].to = {midX, btm.y - 20};
    explosions.list.push_back({});
    explosions.list[0].centre = {midX, (top.y + btm.y) / 2};
    explosions.list[0].radius = 10;
    step();
    EXPECT_TRUE(e->enmActive);
    EXPECT_FALSE(e->canHit);
    EXPECT_TRUE(shots.shots[0].active) << "a shot flies on during the pop-in";
    // The loop is capped at 40 frames so that a pop-in that does not finish fails the assertion
    // below and does not hang the test.
    for (int i = 0; i < 40 && !e->canHit; ++i) step();
    ASSERT_TRUE(e->canHit);
    // The flyer moved: aim at its box now.
    const Point t2 = e->topCorner(), b2 = e->btmCorner();
    shots.shots[0] = {};
    shots.shots[0].from = {(t2.x + b2.x) / 2, b2.y + 20};
    shots.shots[0].to = {(t2.x + b2.x) / 2, t2.y - 20};
    // With the explosion gone, the shot is the only thing left that can destroy the enemy.
    explosions.list.clear();
    // Read before the step that destroys it. The enemy still moves in that step, hence the 3 px
    // tolerance on the effect's place.
    const double x = e->x(), y = e->y();
    step();
    EXPECT_FALSE(e->enmActive);
    EXPECT_FALSE(shots.shots[0].active) << "the shot is used up";
    ASSERT_EQ(effects.size(), 1u);
    // The effect is raised where the enemy stood after this frame's move.
    EXPECT_EQ(effects[0].id, 201);
    EXPECT_NEAR(effects[0].x, x, 3);
    EXPECT_NEAR(effects[0].y, y, 3);
}

TEST_F(Enemies, ShotsBeforeBallsAndEveryCrossingShotIsUsed) {
    auto e = eng::make<EnemyMirror>();
    e->setPosition(300, 300);
    popIn(*e);
    const Point top = e->topCorner(), btm = e->btmCorner();
    const double midX = (top.x + btm.x) / 2;
    auto ball = ballStep({midX, btm.y + 5}, {midX, btm.y - 5}, -std::numbers::pi / 2);
    const double vy0 = ball->vy();
    shots.shots.resize(3);
    // All three paths run from 30 px below the box to 30 px above it, so each crosses it
    // completely. The test must not stop at the first hit: both plain shots have to be used up.
    for (auto& s : shots.shots) {
        s.from = {midX, btm.y + 30};
        s.to = {midX, top.y - 30};
    }
    shots.shots[2].kind = 2;  // a missile
    ASSERT_TRUE(e->hitTestShotEnm(hits()));
    EXPECT_FALSE(shots.shots[0].active);
    EXPECT_FALSE(shots.shots[1].active);
    EXPECT_EQ(shots.shots[2].detonations, 1) << "the missile goes off there";
    EXPECT_DOUBLE_EQ(ball->vy(), vy0) << "the ball test did not run";

    // A missile alone sets off but does not count.
    for (auto& s : shots.shots) s.active = true, s.kind = 2;
    // The return value reports a destroying hit. Missiles only detonate here, their damage being
    // left to the explosion test, so the result is false.
    EXPECT_FALSE(e->hitTestShotEnm(hits()));
    e->destroyEnm();
}

TEST_F(Enemies, TheKind9BossUsesShotsUpButIsNeverHit) {
    auto boss = eng::make<DrBrain>(9);
    boss->setPosition(300, 300);
    popIn(*boss);
    const Point top = boss->topCorner(), btm = boss->btmCorner();
    shots.shots.resize(2);
    shots.shots[0].from = {top.x + 30, btm.y + 10};
    shots.shots[0].to = {top.x + 30, top.y - 10};
    // The second shot takes the same path as the first and differs only in kind, so the different
    // outcomes come from the kind alone.
    shots.shots[1] = shots.shots[0];
    shots.shots[1].kind = 2;
    explosions.list.push_back({});
    // The centre lies 30 px inside the box's corner, so the explosion certainly overlaps it and
    // false can only mean that this boss ignores it.
    explosions.list[0].centre = {top.x + 30, top.y + 30};
    explosions.list[0].radius = 50;
    EXPECT_FALSE(boss->hitTestShotEnm(hits()));
    EXPECT_FALSE(shots.shots[0].active);
    EXPECT_EQ(shots.shots[1].detonations, 1);
    EXPECT_FALSE(boss->hitTestExploEnm(hits()));
    boss->destroyEnm();
}

TEST_F(Enemies, PatrolTurnsAndClampsAtTheWalls) {
    struct Case {
        std::int32_t kind;
        double speed;
        int width;
    };
    for (const Case& c : {Case{3, 0.15, 128}, Case{5, 0.12, 59}, Case{6, 0.12, 56}}) {
        auto e = GEnemies::createEnemy(c.kind);
        // Start against the right wall.
        e->setPosition(768 - c.width - 1, 300);
        popIn(*e);
        // The starting direction is not fixed, so it is read and both outcomes are handled below.
        // Kinds 5 and 6 are both read through EnemyBomb; the static_cast relies on kind 6 deriving
        // from it.
        const int dir0 =
            c.kind == 3 ? static_cast<EnemyMirror&>(*e).direction() : static_cast<EnemyBomb&>(*e).direction();
        const double x0 = e->x();
        // A frame time of 100 makes each move long: 0.15 * 100 = 15 px for kind 3, well past the 1
        // px gap. Moving right, it must stop at 20 + 768 - 128 = 660.
        Config::fDf = 100;
        e->moveEnm();
        if (dir0 > 0) {
            EXPECT_DOUBLE_EQ(e->x(), 20 + 768 - c.width) << "clamped to the right wall";
        } else {
            EXPECT_NEAR(e->x(), x0 - c.speed * 100, 1e-9);
        }
        EXPECT_DOUBLE_EQ(e->y(), 300 + 96) << "never moves vertically";
        // For kind 3, 200 moves of 15 px add up to 3000 px over a course of 640 px, so both walls
        // are reached and the turn is tested at each.
        for (int i = 0; i < 200; ++i) {
            e->moveEnm();
            EXPECT_GE(e->x(), 20);
            EXPECT_LE(e->x(), 20 + 768 - c.width);
        }
        e->destroyEnm();
    }
}

TEST_F(Enemies, FlyersStayNearTheirZone) {
    auto e = GEnemies::createEnemy(2);
    enemies->addEnemy(e, 300, 100);
    popIn(*e);
    // The zone is two thirds of the height: 876 / 3 * 2 = 584 px. A flyer may overshoot its edges
    // by less than 40 px, so its lower edge stays above 96 + 584 + 40 = 720 during this simulated
    // minute.
    const double depth = std::round((1152 - 96 - 180) / 3.0 * 2);
    for (int i = 0; i < 60 * 60; ++i) {
        step();
        ASSERT_GT(e->x(), 20 - 40);
        ASSERT_LT(e->x() + e->enmW, 20 + 768 + 40);
        ASSERT_GT(e->y(), 96 - 40);
        ASSERT_LT(e->y() + e->enmH, 96 + depth + 40);
    }
}

TEST_F(Enemies, BomberDropsAtItsCentreAndKeepsItsTimerAcrossAHit) {
    auto e = eng::make<EnemyBomb>(5);
    enemies->addEnemy(e, 300, 200);
    popIn(*e);
    const double interval = e->dropInterval();
    EXPECT_GE(interval, 5000);
    EXPECT_LE(interval, 10000);
    // Stops about 1000 ms before the drop, so the hit falls late in the interval and a timer that
    // restarted would show clearly. An interval of 5000 ms gives about 240 frames.
    const int framesToLeave = static_cast<int>((interval - 1000) / enemytest::FRAME_MS);
    step(framesToLeave);
    EXPECT_EQ(count("CreateBomb"), 0);
    const double elapsed = e->dropElapsed();
    e->deactivateEnm();
    step(100);  // away: the timer stands still
    EXPECT_DOUBLE_EQ(e->dropElapsed(), elapsed);
    popIn(*e);
    const double x = e->x(), y = e->y();
    int frames = 0;
    while (count("CreateBomb") == 0 && frames < 200) {
        step();
        ++frames;
    }
    // Only the time left over from before the hit may pass: with 4000 of 5000 ms elapsed, the bomb
    // falls about 60 frames later, give or take one frame.
    EXPECT_NEAR(frames * enemytest::FRAME_MS, interval - elapsed, enemytest::FRAME_MS + 1e-6);
    ASSERT_EQ(bombs->bombs().size(), 1u);
    // Centre of the base box at the drop (the bomber patrols 2 px per frame).
    EXPECT_NEAR(Config::bombTempY, static_cast<int>(y + 57 / 2.0), 1);
    // x was read before the loop, so the tolerance grows by the 2 px the bomber may patrol on each
    // frame since. Its height does not change, so y needs only 1 px for the truncation to int.
    EXPECT_NEAR(Config::bombTempX, x + 59 / 2.0, 2 + frames * 2);
}

class Rebuild : public Field {
protected:
    eng::Ref<GBlockHit> block(double x, double y) {
        auto b = eng::make<GBlockHit>(GBlockBase::NORMAL_1);
        b->setPosition(x, y);
        blocks.push_back(b);
        return b;
    }
    // Config refers to blocks through weak references that have to be locked; this vector owns
    // them and keeps them alive for the whole test.
    std::vector<eng::Ref<GBlockHit>> blocks;
};

TEST_F(Rebuild, FliesToTheBlockAndRaisesRebuildThere) {
    auto target = block(400, 500);
    Config::rebuildBlocksVec.push_back(target);
    auto e = eng::make<EnemyRebuild>();
    enemies->addEnemy(e, 100, 100);
    // Activation claims a block from the list and fixes the destination, so the list has to be
    // filled before this call.
    e->activateEnm();
    EXPECT_TRUE(Config::rebuildBlocksVec.empty()) << "taken out of the list";
    EXPECT_EQ(e->destination(), (Point{400 + 27, 500 - 18}));
    int frames = 0;
    while (count("Rebuild") == 0 && frames < 60 * 60) {
        step();
        ++frames;
    }
    ASSERT_EQ(count("Rebuild"), 1);
    EXPECT_EQ(Config::rebuildBlock.lock(), target);
    // The enemy arrives at the destination asserted above, (427, 482), and not at the block's own
    // position; it may stop up to 10 px away.
    EXPECT_LT(std::hypot(Config::rebuildEnPt.x - 427, Config::rebuildEnPt.y - 482), 10);
    EXPECT_FALSE(e->enmActive);
    EXPECT_FALSE(e->holdsBlock());
    EXPECT_TRUE(Config::rebuildBlocksVec.empty()) << "a delivered block is not given back";
    EXPECT_EQ(count("PlayEffect"), 0) << "no destruction effect, no sound on arrival";
    // Arrival raises only the Rebuild event. The effect is a separate call, made by hand here,
    // which is why no effect was counted before it.
    enemies->rebuildEffect();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].id, 204);
}

TEST_F(Rebuild, DestroyedOnItsWayGivesTheBlockBackAtTheEnd) {
    auto first = block(100, 400), second = block(300, 400);
    Config::rebuildBlocksVec = {first};
    auto e = eng::make<EnemyRebuild>();
    enemies->addEnemy(e, 100, 100);
    e->activateEnm();
    // Added after the first block was claimed, so the list holds only the second one. The returned
    // block must go behind it, giving second, first.
    Config::rebuildBlocksVec.push_back(second);
    e->deactivateEnm();
    ASSERT_EQ(Config::rebuildBlocksVec.size(), 2u);
    EXPECT_EQ(Config::rebuildBlocksVec[1].lock(), first);
}

TEST_F(Rebuild, WithNothingToRestoreItStaysAway) {
    auto e = eng::make<EnemyRebuild>();
    enemies->addEnemy(e, 100, 100);
    links::setCurrentLevel(60);
    e->activateEnm();
    EXPECT_FALSE(e->enmActive);
    // At least 2500 ms must pass before the next try, so an enemy with an empty list does not
    // retry on every frame.
    EXPECT_GE(e->activationDelay(), 10000 / 4.0) << "a new respawn delay";
}

TEST_F(Enemies, IdlePicksLaserGunnersByClassNotTheBoss) {
    auto gunner = eng::make<EnemyLaser>();
    auto boss = eng::make<DrBrain>(7);
    enemies->addEnemy(gunner, 100, 200);
    enemies->addEnemy(boss, 300, 200);
    popIn(*gunner);
    popIn(*boss);
    step();  // the gunner begins to shake, the boss spawns
    ASSERT_EQ(gunner->state(), "shake");
    // Both enemies are active and in a state other than idle here, so the call could affect
    // either; only the gunner may change.
    enemies->idle();
    EXPECT_EQ(gunner->state(), "idle");
    EXPECT_EQ(boss->state(), "spawn");
    EXPECT_TRUE(enemies->endCheck());
}

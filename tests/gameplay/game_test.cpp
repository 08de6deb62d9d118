// The running game: frame order, end-of-frame arbitration, pause, the
// game-event routing table, and a whole level played by a ball-following paddle.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "GameFixture.h"
#include "parts/game/GameState.h"

namespace {

constexpr double PI = std::numbers::pi;
using fx::Log;

class RunningGame : public fx::GameTest {};

// The log holds one level start, because start cleared it. appEvents was not cleared and so has a
// ShopTouch from the start in the fixture as well.
TEST_F(RunningGame, LevelStartResetsInOrderAndAsksForTheShop) {
    start(fx::block("BL_CL_Normal_1", 0, 0));
    game->startLevel();
    const Log expected{"bg.set",           "enemies.reset", "bonuses.reset", "shots.reset",
                       "explosions.reset", "bombs.reset",   "gui.complete",  "gui.slider"};
    EXPECT_EQ(fakes.log, expected);
    EXPECT_EQ(appEvents, std::vector<std::string>({"ShopTouch", "ShopTouch"}));
    EXPECT_TRUE(Config::gRun);
    ASSERT_EQ(game->balls()->count(), 1u);
    EXPECT_TRUE(ball(0).padLocked);
    EXPECT_DOUBLE_EQ(ball(0).x(), Config::padLeft + 384);
    // The ball rests 7 above the paddle line: on this stage it waits at (384, 965).
    EXPECT_DOUBLE_EQ(ball(0).y(), Config::padY - 7);
}

TEST_F(RunningGame, FrameRunsTheLayersInOrder) {
    start(fx::block("BL_CL_Normal_1", 0, 0));
    step();
    const Log expected{"bg.update",   "gui.slider",  "shots.uPt", "explosions.uPt",
                       "enemies.uPt", "bonuses.uPt", "bombs.uPt"};
    EXPECT_EQ(fakes.log, expected);  // a block stands: the end test stops before the enemies
    // The time went from milliseconds to seconds and back, so a tiny rounding error is allowed.
    EXPECT_NEAR(Config::fDf, 1000.0 / 60, 1e-9);
}

TEST_F(RunningGame, NothingMovesWhileStopped) {
    start(fx::block("BL_CL_Normal_1", 0, 0));
    game->tryPauseGame(true);
    EXPECT_EQ(appEvents.back(), "ShowPauseMenu");
    // A second pause request while already paused must not open the menu again.
    game->tryPauseGame(true);
    EXPECT_EQ(std::count(appEvents.begin(), appEvents.end(), "ShowPauseMenu"), 1);
    // Long enough to pass a level second if time were running; the clock and the log must both
    // stay untouched.
    step(2500);
    EXPECT_TRUE(fakes.log.empty());
    EXPECT_EQ(Config::lvlTime, 0);
    EXPECT_FALSE(game->touchable());
    game->tryUnPauseGame();
    EXPECT_TRUE(game->touchable());
}

TEST_F(RunningGame, LongFrameCountsOneLevelSecondAndTimedItemsFallAboveTheField) {
    start(fx::block("BL_CL_Normal_1", 0, 0));
    // The first item is due at second 1 and becomes bonus 105; the other, at second 50, is out of
    // reach.
    Config::timedBonuses = {TimedBonusObj(5, 1), TimedBonusObj(6, 50)};
    step(2500);
    EXPECT_EQ(Config::lvlSec, 1);
    // Only one second is taken off per frame: 2.5 s counts as second 1, and 1.5 s is carried over.
    EXPECT_DOUBLE_EQ(Config::lvlTime, 1.5);
    EXPECT_NE(std::find(fakes.log.begin(), fakes.log.end(), "bonuses.create:105"), fakes.log.end());
    // The item lands at random in the middle half of the field, from 192 to 576, and 50 to 100
    // above its top, so the checks use ranges.
    EXPECT_GE(Config::bnsTempX, Config::padLeft + 192);
    EXPECT_LE(Config::bnsTempX, Config::padLeft + 576);
    EXPECT_GE(Config::bnsTempY, Config::padTop - 100);
    EXPECT_LE(Config::bnsTempY, Config::padTop - 50);
}

TEST_F(RunningGame, SlowBallRecoversOnlyWithAFreeBall) {
    start(fx::block("BL_CL_Normal_1", 0, 0));
    Config::spdSlowVal = 0.5;
    // A second of frames with the ball still held on the paddle must leave the slowdown as it is.
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(Config::spdSlowVal, 0.5);
    game->balls()->tryReleaseBalls(game->paddle()->x());
    // 1049 frames are about 17483 ms, and the speed is still below 1. Two more bring it to about
    // 17517 ms, by which time it must be exactly 1, not above.
    for (int i = 0; i < 1049; ++i) step();
    EXPECT_LT(Config::spdSlowVal, 1);
    step();
    step();
    EXPECT_EQ(Config::spdSlowVal, 1);
}

// The ball falls out in the frame that a laser takes the last block.
TEST_F(RunningGame, LastLifeAndLastBlockInOneFrameIsGameOver) {
    start(fx::block("BL_CL_Normal_1", 300, 300));
    Config::lives = 1;
    ball(0).padLocked = false;
    // Already 99 below the paddle line and heading down, so it is lost within one step.
    ball(0).setPosition(300, Config::padY + 99);
    ball(0).setBRot(PI / 2);
    fx::FakeShot s;
    s.pos = {336, 410};
    s.end = {336, 440};
    fakes.shots->shots.push_back(s);
    step();
    EXPECT_EQ(Config::hitBlcLvlTot, 0);
    // Both endings are due in this frame; the lost life must win over the cleared level.
    EXPECT_EQ(appEvents.back(), "GameOver");
    EXPECT_FALSE(Config::gRun);
}

// An extra life caught in the frame that lost the last ball on the last life.
TEST_F(RunningGame, ALifeCaughtAfterTheLastBallFellPutsANewBallOnThePaddle) {
    // Stands in for catching an extra life. Its condition holds only if the loss has been booked
    // before the bonus layer runs, so the test also pins that order.
    struct LifeCatcher : fx::FakeBonuses {
        using FakeBonuses::FakeBonuses;
        int uPt(double) override {
            if (Config::lives == 0 && Config::ballsVec.empty()) Config::lives += 1;
            return 0;
        }
    };
    start(fx::block("BL_CL_Normal_1", 300, 300));
    auto catcher = eng::make<LifeCatcher>(&fakes.log);
    // Swapped in after start, because start builds the game with the layers from fakes.
    game->layers.bonuses = catcher;
    Config::lives = 1;
    ball(0).padLocked = false;
    ball(0).setPosition(300, Config::padY + 99);
    ball(0).setBRot(PI / 2);
    step();
    // The count went from 1 to 0 with the lost ball and back to 1 with the caught life. The game
    // therefore has to decide about game over after the bonus layer has run.
    EXPECT_EQ(Config::lives, 1);
    ASSERT_EQ(game->balls()->count(), 1u);
    EXPECT_TRUE(ball(0).padLocked);
    EXPECT_TRUE(Config::gRun);
}

// bonus goes into Config::tempUseBonus and matters only to UseBonus. expected is the whole log for
// the event, so an extra call fails the row too.
struct EventCase {
    const char* name;
    std::int32_t bonus;
    Log expected;
};

// The rows share one game, so state left by one carries into the next. Big lasers and guided
// missiles are handed on to the enemies, a fire laser is not; an empty list means that no fake
// layer is called.
TEST_F(RunningGame, GameEventRouting) {
    const EventCase cases[] = {
        {"UseBonus", 0, {"gui.lives"}},
        {"UseBonus", 2, {"hint:2", "gui.shotsIcos"}},
        {"UseBonus", 3, {"gui.shotsIcos"}},
        {"UseBonus", 10, {"gui.shotsIcos"}},
        {"UseBonus", 11, {"hint:3", "gui.shotsIcos"}},
        {"UseBonus", 5, {}},
        {"UseBonus", 16, {}},
        {"GuiUpdateScore", 0, {"gui.score"}},
        {"GuiUpdateLives", 0, {"gui.lives"}},
        {"PlayEffect", 0, {"effects.play:0"}},
        {"CreateExplosion", 0, {"explosions.create:0"}},
        {"CanonUpdate", 0, {}},
        {"Rebuild", 0, {"enemies.rebuildEffect"}},
        {"CreateBomb", 0, {"bombs.bomb"}},
        {"CreateLaser", 0, {"bombs.laser:big", "enemies.takeLaser"}},
        {"CreateFireLaser", 0, {"bombs.laser:fire"}},
        {"CreateGuidedMissile", 0, {"bombs.missile", "enemies.takeMissile"}},
        {"DisablePaddle", 0, {"effects.play:1", "gui.lives", "enemies.idle"}},
        {"GameOverContinue", 0, {"shots.reset(empty)", "gui.laserCount", "gui.shotsIcos", "gui.lives"}},
        {"NoSuchEvent", 0, {}},
    };
    start(fx::block("BL_CL_Normal_1", 0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bonus));
        fakes.log.clear();
        Config::tempUseBonus = c.bonus;
        // Zeroed so the logged ids show what the event itself sets: PlayEffect logs 0, while
        // DisablePaddle chooses effect 1.
        Config::effectTempID = 0;
        Config::exploTempID = 0;
        events::raiseGame(game.get(), c.name);
        EXPECT_EQ(fakes.log, c.expected);
    }
}

TEST_F(RunningGame, BonusEffectsOnTheGameLayers) {
    start(fx::block("BL_CL_Normal_1", 0, 0));
    Config::tempUseBonus = 7;
    events::raiseGame(game.get(), "UseBonus");
    EXPECT_TRUE(Config::barrierEnabled);
    Config::tempUseBonus = 1;
    events::raiseGame(game.get(), "UseBonus");
    EXPECT_TRUE(ball(0).isFireball());
    Config::tempUseBonus = 4;
    events::raiseGame(game.get(), "UseBonus");
    // Bonus 4 turns the single ball into three.
    EXPECT_EQ(game->balls()->count(), 3u);
    Config::bnsTempID = 1001;
    events::raiseGame(game.get(), "CreateBonus");
    EXPECT_EQ(fakes.log.back(), "bonuses.create:1001");
    Config::bnsTempID = 104;
    events::raiseGame(game.get(), "CreateBonus");
    // Searched for rather than read from the end, as the hint need not be the last entry.
    EXPECT_NE(std::find(fakes.log.begin(), fakes.log.end(), "hint:1"), fakes.log.end());
    // Going on after game over throws the extra balls away and leaves one, held on the paddle.
    events::raiseGame(game.get(), "GameOverContinue");
    EXPECT_EQ(game->balls()->count(), 1u);
    EXPECT_TRUE(ball(0).padLocked);
}

TEST_F(RunningGame, TouchesAboveTheTopWallDoNothing) {
    start(fx::block("BL_CL_Normal_1", 0, 0));
    // The border itself belongs to the dead area: a touch at y 96 does nothing, while one at 146
    // fires.
    game->touchBegan(300, Config::topBorder);
    game->touchEnded();
    EXPECT_TRUE(fakes.log.empty());
    EXPECT_TRUE(ball(0).padLocked);
    game->touchBegan(300, Config::topBorder + 50);  // fires, releases, paddle stays
    game->touchEnded();
    EXPECT_EQ(fakes.log, (Log{"shots.create:1", "gui.shotsIcos"}));
    EXPECT_FALSE(ball(0).padLocked);
    // The touch was at x 300, but the paddle's goal is still the middle.
    EXPECT_DOUBLE_EQ(game->paddle()->goalX(), Config::padLeft + 384);
}

// A seeded level, played on a headless stage by a paddle that follows ball 0.
TEST_F(RunningGame, BallFollowingPaddleClearsALevel) {
    std::string blocks;
    // Four columns at x 168, 288, 408 and 528. The lower row alternates phoenix and 2x blocks,
    // making eight blocks to clear.
    for (int col = 0; col < 4; ++col) {
        blocks += fx::block("BL_CL_Normal_1", 168 + col * 120, 200);
        blocks += fx::block(col % 2 ? "BL_CL_2x_1" : "BL_Phoenix", 168 + col * 120, 260);
    }
    blocks += fx::block("BL_SD_1", 0, 400);
    // Phoenix blocks return after 5 s, so the level ends only when both are down while nothing
    // else breakable stands.
    start(blocks, "5");
    // Must follow start, which seeds with 1.
    eng::Random::game().seed(7);
    game->touchBegan(Config::padLeft + 384, Config::stageH - 10.0);
    game->touchEnded();
    int frames = 0;
    // 36000 frames are ten minutes of play. The limit turns a level that is never cleared into a
    // failed check instead of an endless loop.
    while (Config::gRun && frames < 60 * 60 * 10) {
        const double target = ball(0).x() + 9;  // off-centre, so the ball does not bounce straight
        game->touchMoved(target, Config::stageH - 10.0);
        // After a lost life the new ball waits on the paddle; without this touch it would never
        // leave it.
        if (ball(0).padLocked) {
            game->touchBegan(target, Config::stageH - 10.0);
            game->touchEnded();
        }
        step();
        ++frames;
    }
    // Stops the test here, since back() on an empty vector is undefined.
    ASSERT_FALSE(appEvents.empty());
    EXPECT_EQ(appEvents.back(), "LvlComplete");
    EXPECT_EQ(Config::hitBlcLvlTot, 0);
    const eng::Value st = describeGame();
    EXPECT_EQ(st["config"]["gRun"], false);
    EXPECT_EQ(st["blocks"].size(), 1u);  // the solid block
    EXPECT_EQ(st["blocks"][0]["kind"], 100);
    EXPECT_TRUE(st["paddle"]["visible"].get<bool>());
}

}  // namespace

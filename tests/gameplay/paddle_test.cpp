// Paddle: the drag zone's mapping, easing, widening and its timer, the ghost.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/app/Clock.h"
#include "engine/display/filters/GlowFilter.h"

namespace {

// Starts each test on a level holding one block, then moves the paddle and its ghost by touches,
// events or direct calls, and reads the outcome back. One uPaddle call is one frame, and
// Config::fDf is the milliseconds that frame takes off a widening or the ghost's life. Paddle and
// ghost keep separate timers but share Config::paddleWidth. God mode runs on eng::Timers instead,
// so frames do not end it.
class PaddleTest : public fx::GameTest {
protected:
    void SetUp() override { start(fx::block("BL_CL_Normal_1", 0, 0)); }
};

TEST_F(PaddleTest, DragZoneMapsTouchesToClampedGoals) {
    struct Case {
        double x, y;
        double goal;
    } cases[] = {
        {Config::padLeft + 10.0, Config::stageH - 10.0, Config::padLeft + 50.0},
        {Config::padLeft + 760.0, Config::stageH - 10.0, Config::padLeft + 718.0},
        {300, Config::stageH - double(Config::dragZone), 300},
        {200, Config::stageH - Config::dragZone - 1.0, Config::padLeft + 384.0},  // above the zone: stays
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.x);
        // Puts the goal back to padLeft + 384, halfway between the two clamped ends of 50 and 718.
        // The last case relies on this: its touch is ignored, so without the reset it would still
        // read 300 from the case before.
        game->paddle()->resetPt();
        game->touchBegan(c.x, c.y);
        EXPECT_DOUBLE_EQ(game->paddle()->goalX(), c.goal);
        game->touchEnded();
    }
}

TEST_F(PaddleTest, EasesAQuarterPerFrameAndSnapsUnderHalfAPixel) {
    GPaddle& p = *game->paddle();
    p.updateX(p.x() + 100, true);
    const double start = p.x();
    p.uPaddle();
    EXPECT_DOUBLE_EQ(p.x(), start + 25);
    p.uPaddle();
    EXPECT_DOUBLE_EQ(p.x(), start + 25 + 18.75);
    // The gap after n frames is 100 * 0.75^n: 0.56 px at the 18th and 0.42 at the 19th, where it
    // snaps. The cap of 40 ends the loop if it never does.
    for (int i = 0; i < 40 && !p.snapped(); ++i) p.uPaddle();
    EXPECT_TRUE(p.snapped());
    EXPECT_DOUBLE_EQ(p.x(), start + 100);
    // A move without the snap flag on a snapped paddle jumps at once.
    p.updateX(start, false);
    p.uPaddle();
    EXPECT_DOUBLE_EQ(p.x(), start);
}

TEST_F(PaddleTest, WideningAddsUpAndShrinksTo116) {
    GPaddle& p = *game->paddle();
    EXPECT_EQ(Config::paddleWidth, 100);
    // enlargePaddle adds this value to the time left when it is called, so it must be set first.
    Config::paddleEnlargeTime = 10000;
    Config::fDf = 1000;
    p.enlargePaddle(true);
    for (int i = 0; i < 3; ++i) p.uPaddle();
    p.enlargePaddle(true);
    EXPECT_EQ(Config::paddleWidth, 160);
    EXPECT_EQ(p.enlargeTimeLeft(), 17000);  // 20000 from the first
    // 17 frames of 1000 ms bring 17000 to exactly 0, which already ends the widening.
    for (int i = 0; i < 17; ++i) p.uPaddle();
    EXPECT_FALSE(p.enlarged());
    EXPECT_EQ(Config::paddleWidth, 116);
    game->startLevel();
    EXPECT_EQ(Config::paddleWidth, 116);
}

TEST_F(PaddleTest, WideningAtSixtyFramesASecondLastsAbout9800Ms) {
    // Each 1000/60 ms frame leaves the truncated difference: 10000, 9983, 9966, ...
    GPaddle& p = *game->paddle();
    Config::paddleEnlargeTime = 10000;
    Config::fDf = 1000.0 / 60;
    p.enlargePaddle(true);
    for (int i = 0; i < 588; ++i) p.uPaddle();
    EXPECT_TRUE(p.enlarged());
    // Each frame's fraction is cut off, so 16.67 ms costs 17: 588 * 17 = 9996 of the 10000. The
    // next frame gives 4 - 16.67 = -12.67, cut towards zero to -12.
    EXPECT_EQ(p.enlargeTimeLeft(), 4);
    p.uPaddle();
    EXPECT_FALSE(p.enlarged()) << "589 frames, 9817 ms";
    EXPECT_EQ(p.enlargeTimeLeft(), -12) << "the overshoot is kept for the next widening";
}

TEST_F(PaddleTest, ShrinkKeepsTheRemainderAndShopSumsDoNotOverflow) {
    GPaddle& p = *game->paddle();
    Config::paddleEnlargeTime = 10000;
    Config::fDf = 1000;
    p.enlargePaddle(true);
    for (int i = 0; i < 3; ++i) p.uPaddle();
    // Shrinking by hand leaves the 7000 ms in place, and the next widening adds its 10000 to them.
    p.enlargePaddle(false);
    p.enlargePaddle(true);
    EXPECT_EQ(p.enlargeTimeLeft(), 17000);
    Config::paddleEnlargeTime = 1503238552;
    p.enlargePaddle(true);
    p.enlargePaddle(true);
    // Twice the time is 3006477104, beyond a 32-bit int's 2147483647. The cast keeps the expected
    // sum itself from overflowing.
    EXPECT_EQ(p.enlargeTimeLeft(), 17000 + 2 * std::int64_t(1503238552));
    p.uPaddle();
    EXPECT_TRUE(p.enlarged());
}

TEST_F(PaddleTest, GhostNeverShrinksTheSharedWidth) {
    Config::paddleEnlargeTime = 10000;
    Config::fDf = 1000;
    game->ghost()->enlargePaddle(true);
    for (int i = 0; i < 5; ++i) game->ghost()->uPaddle();
    game->paddle()->enlargePaddle(true);  // the ghost has 5000 left, the paddle 10000
    EXPECT_EQ(Config::paddleWidth, 160);
    // Just the ghost's frames run here: its 5000 ms are gone after five, while the paddle's 10000
    // stand still.
    for (int i = 0; i < 6; ++i) game->ghost()->uPaddle();
    EXPECT_FALSE(game->ghost()->enlarged());
    EXPECT_TRUE(game->paddle()->enlarged());
    EXPECT_EQ(Config::paddleWidth, 160);
}

TEST_F(PaddleTest, GhostLastsTenSecondsFromItsLastActivationAndFollowsBallZero) {
    Config::tempUseBonus = 8;
    events::raiseGame(game.get(), "UseBonus");
    GGhostPaddle& g = *game->ghost();
    EXPECT_TRUE(g.isActive());
    EXPECT_DOUBLE_EQ(g.x(), ball(0).x());
    Config::fDf = 1000;
    for (int i = 0; i < 9; ++i) g.uPaddle();
    events::raiseGame(game.get(), "UseBonus");
    // A second activation restarts the ten seconds. Had it added to the 1000 ms left, the ghost
    // would outlive the tenth frame; had it done nothing, the ghost would be gone after the first.
    for (int i = 0; i < 9; ++i) g.uPaddle();
    EXPECT_TRUE(g.isActive());
    g.uPaddle();
    EXPECT_FALSE(g.isActive());
}

TEST_F(PaddleTest, GodModeTimersEndAtTheEarlierOne) {
    // The timer list is shared, so the count is compared with the one taken before godMode.
    const std::size_t before = eng::Timers::main().size();
    game->paddle()->godMode();
    game->paddle()->godMode();
    EXPECT_TRUE(Config::godmode);
    EXPECT_EQ(game->paddle()->pendingGodTimers(), 2u);
    game->destroy();  // the timers end with the paddle: nothing runs on freed memory
    EXPECT_EQ(eng::Timers::main().size(), before);
    game.reset();
}

TEST_F(PaddleTest, InvulnerablePaddleGlowsCyanUntilItsTimerEnds) {
    GPaddle& p = *game->paddle();
    EXPECT_EQ(p.filter(), nullptr);
    p.godMode();
    auto* glow = dynamic_cast<eng::GlowFilter*>(p.filter().get());
    ASSERT_NE(glow, nullptr) << "a glow around the paddle, not a tint of it";
    EXPECT_EQ(glow->color(), 0x00FFFFu);
    EXPECT_GT(glow->blur(), 0);
    // Passing a later time fires the timer at once, without waiting for the clock.
    eng::Timers::main().runDue(eng::Clock::main().nowMs() + GPaddle::GODMODE_MS + 1);
    EXPECT_FALSE(Config::godmode);
    EXPECT_EQ(p.filter(), nullptr);
}

}  // namespace

// Ball rules: walls, barrier, paddle, loss, anti-stuck, loop breaker, speed steps.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "GameFixture.h"

namespace {

constexpr double PI = std::numbers::pi;

class BallTest : public fx::GameTest {
protected:
    void SetUp() override {
        start(fx::block("BL_SD_1", 0, 0));  // one solid block far from the play
        Config::bSpd = 0.5;
        Config::bLvSpdLim = 0.8;
        Config::fDf = 10;
    }
    // A free ball at (x, y) with a heading.
    eng::Ref<GBall> freeBall(double x, double y, double heading) {
        // Start points are cut to whole pixels. Headings are radians with y growing downward, so
        // PI / 2 falls and -PI / 2 climbs.
        auto b = eng::make<GBall>(false, int(x), int(y));
        game->balls()->addChild(b);
        b->setBRot(heading);
        return b;
    }
};

TEST_F(BallTest, SideWallMirrorsAndTopWallNeverTurnsAtRandom) {
    auto b = freeBall(10, 500, PI * 0.75);  // up-left
    b->moveBall({});
    EXPECT_GT(b->vx(), 0);
    EXPECT_GE(b->x(), Config::padLeft + 7);
    EXPECT_EQ(b->hits, 1);

    // 0.01 rad off the vertical leaves vx at about 0.005. Its size must survive the bounce, so a
    // random turn at the top wall would fail here.
    auto t = freeBall(300, Config::topBorder + 8, -PI / 2 + 0.01);
    t->moveBall({});
    EXPECT_GT(t->vy(), 0);
    EXPECT_NEAR(std::abs(t->vx()), std::abs(std::cos(-PI / 2 + 0.01) * 0.5), 1e-12);
}

// The limit lies between 0.0499999 and 0.06 rad on the downward side, and between 0.03 and 0.06 on
// the upward side. Within it a plain mirror would leave a nearly flat ball going back and forth
// between the side walls.
TEST_F(BallTest, AntiStuckTurnsOnlyWithinTolerance) {
    // Into the left wall at `offset` rad from the horizontal (negative: upward).
    struct Case {
        double offset;
        bool turned;
    } cases[] = {{0.0499999, true}, {0.06, false}, {-0.03, true}, {-0.06, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.offset);
        auto b = freeBall(8, 500, PI - c.offset);
        b->moveBall({});
        // A plain mirror flips vx and keeps vy: for 0.06 that is about (0.499, 0.030). A random
        // turn shows up as a mismatch, so its angle need not be known.
        const double mirroredVx = -std::cos(PI - c.offset) * 0.5, vy = std::sin(PI - c.offset) * 0.5;
        const bool mirrored = std::abs(b->vx() - mirroredVx) < 1e-9 && std::abs(b->vy() - vy) < 1e-9;
        EXPECT_EQ(mirrored, !c.turned);
        EXPECT_NEAR(std::hypot(b->vx(), b->vy()), 0.5, 1e-12);
    }
}

TEST_F(BallTest, BarrierTurnsOneBallBackAtItsLine) {
    int hits = 0;
    auto sub = stage->on<GameEvent>(GameEvent::GAME_EVT, [&](GameEvent& e) { hits += e.eventName == "BarrierHit"; });
    game->barrier()->enableBarrier(true);
    auto b = freeBall(300, Config::padY + 20, PI / 2);
    // Both balls are made while the barrier stands and then moved in turn, so the second meets the
    // state that the first hit left behind.
    auto c = freeBall(200, Config::padY + 20, PI / 2);
    // The argument is the paddle's x; -1000 keeps the paddle away from the ball.
    b->moveBall({-1000});
    EXPECT_DOUBLE_EQ(b->y(), Config::padY + 23);
    EXPECT_LT(b->vy(), 0);
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(Config::barrierEnabled);  // the game took it away
    c->moveBall({-1000});
    EXPECT_GT(c->vy(), 0);  // the second ball falls through
}

// The heading leaves the vertical by offset / half width * 0.4 PI: at width 100, offset 25 gives
// -0.5 PI + 0.2 PI = -0.3 PI. Offset 53 would give 0.424 PI and is held at 0.4 PI.
TEST_F(BallTest, PaddleAimsByLandingPoint) {
    struct Case {
        double offset, heading;
    } cases[] = {{0, -PI / 2}, {-25, -0.7 * PI}, {25, -0.3 * PI}, {-53, -0.9 * PI}, {53, -0.1 * PI}};
    for (auto c : cases) {
        SCOPED_TRACE(c.offset);
        Config::paddleWidth = 100;
        auto b = freeBall(400 + c.offset, Config::padY - 12, PI / 2);
        b->moveBall({400});
        EXPECT_NEAR(std::atan2(b->vy(), b->vx()), c.heading, 1e-9);
        EXPECT_EQ(b->lastPt(), b->actPt());  // zero-length step in the hit frame
    }
}

TEST_F(BallTest, LossCostsALifeOnlyForTheLastBallAndWithoutGodMode) {
    struct Case {
        int balls;
        bool god;
        double lives, livesAfter;
        std::size_t ballsAfter;
    } cases[] = {{3, false, 3, 3, 2}, {1, false, 3, 2, 1}, {1, true, 3, 3, 1}, {1, false, 1, 0, 0}};
    for (auto c : cases) {
        SCOPED_TRACE(c.balls * 10 + c.god);
        game->balls()->resetPt();
        for (int i = 1; i < c.balls; ++i) game->balls()->addBall(false, 300, 300);
        Config::lives = c.lives;
        Config::godmode = c.god;
        GBall& b = ball(0);
        // The ball left by resetPt() is freed by hand, so that the update moves it past the
        // paddle.
        b.padLocked = false;
        b.setPosition(300, Config::padY + 99);
        b.setBRot(PI / 2);
        game->balls()->uPt({-1000});
        EXPECT_EQ(Config::lives, c.livesAfter);
        EXPECT_EQ(game->balls()->count(), c.ballsAfter);
        EXPECT_EQ(Config::ballsVec.size(), c.ballsAfter);
        // A lost sole ball is replaced by a held one, with god mode too. With three balls, ball 0
        // is only a survivor.
        if (c.balls == 1 && c.ballsAfter == 1) {
            EXPECT_TRUE(ball(0).padLocked);
        }
    }
}

TEST_F(BallTest, LoopBreakerAfter300BlockBouncesWithoutReaim) {
    auto b = freeBall(300, 300, PI / 4);
    // 299 equal bounces: one sets the reference and 298 repeat it. The second bounce after this
    // loop is the 300th repeat, which redirects the ball and clears the count.
    for (int i = 1; i < 300; ++i) b->ballBounce(MathFc::SIDE_TOP, {0, 1000}, {1, 1001});
    EXPECT_EQ(b->angRepeats(), 298);  // the first bounce only sets the reference
    const double vyBefore = b->vy();
    b->ballBounce(MathFc::SIDE_TOP, {0, 1000}, {1, 1001});
    EXPECT_EQ(b->angRepeats(), 299);
    b->ballBounce(MathFc::SIDE_TOP, {0, 1000}, {1, 1001});
    EXPECT_EQ(b->angRepeats(), 0);
    EXPECT_GT(b->vy(), 0);  // sent downward
    (void)vyBefore;
}

TEST_F(BallTest, SpeedStepsRoundToTwoDecimalsAndApplyAtTheNextHeading) {
    Config::bSpd = 0.45;
    Config::bSpdU = 0.004;
    auto b = freeBall(300, 300, -PI / 2);
    // 0.45 + 0.004 = 0.454 reads as 0.45, then 0.458 as 0.46. The unrounded sum has to be kept, or
    // steps this small would never add up.
    b->spdIncrease();
    EXPECT_DOUBLE_EQ(b->speed(), 0.45);
    b->spdIncrease();
    EXPECT_DOUBLE_EQ(b->speed(), 0.46);
    EXPECT_NEAR(std::hypot(b->vx(), b->vy()), 0.45, 1e-12);
    b->setHitAngle(b->x());
    EXPECT_NEAR(std::hypot(b->vx(), b->vy()), 0.46, 1e-12);
    Config::bLvSpdLim = 0.46;
    for (int i = 0; i < 20; ++i) b->spdIncrease();
    EXPECT_DOUBLE_EQ(b->speed(), 0.46);
}

TEST(BallSpeedStep, SpreadsOverThreeQuartersAndNeverDividesByZero) {
    Config::bSpd = 0.45;
    Config::bLvSpdLim = 0.8;
    // The range 0.8 - 0.45 = 0.35 is spread over 80 * 3 / 4 = 60 steps. Counts 0, 1 and 2 give 0,
    // 0.75 and 1.5, which must all end as a divisor of 1.
    EXPECT_NEAR(GBlocksCont::speedStep(80), 0.35 / 60, 1e-15);
    EXPECT_NEAR(GBlocksCont::speedStep(1), 0.35, 1e-15);
    EXPECT_NEAR(GBlocksCont::speedStep(0), 0.35, 1e-15);
    EXPECT_NEAR(GBlocksCont::speedStep(2), 0.35, 1e-15);
}

TEST_F(BallTest, ReleaseAndMultiBall) {
    game->balls()->activateBallsBonus();  // held ball 0: two more held balls
    ASSERT_EQ(game->balls()->count(), 3u);
    // Passing ball 0's own x as the paddle position makes its offset zero, so it leaves straight
    // up; the other two fan out by 0.1 PI to either side.
    game->balls()->tryReleaseBalls(ball(0).x());
    EXPECT_NEAR(std::atan2(ball(0).vy(), ball(0).vx()), -PI / 2, 1e-9);
    EXPECT_NEAR(std::atan2(ball(1).vy(), ball(1).vx()), -0.4 * PI, 1e-9);
    EXPECT_NEAR(std::atan2(ball(2).vy(), ball(2).vx()), -0.6 * PI, 1e-9);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(ball(i).padLocked);
    game->balls()->activateBallsBonus();
    EXPECT_EQ(game->balls()->count(), 3u);
}

TEST_F(BallTest, MultiBallWithoutAnyBallDoesNothing) {
    // On the last life the lost ball is not replaced, which is how the list gets empty for the two
    // calls below.
    Config::lives = 1;
    ball(0).padLocked = false;
    ball(0).setPosition(300, Config::padY + 150);
    game->balls()->uPt({-1000});
    ASSERT_EQ(game->balls()->count(), 0u);
    game->balls()->activateBallsBonus();
    game->balls()->tryReleaseBalls(300);
    EXPECT_EQ(game->balls()->count(), 0u);
}

TEST_F(BallTest, FireballCopiesToNewBallsAndResetsHits) {
    game->balls()->activateFireballs();
    EXPECT_EQ(ball(0).hits, 2);
    game->balls()->activateBallsBonus();
    EXPECT_TRUE(ball(1).isFireball());
    EXPECT_TRUE(ball(2).isFireball());
    ball(0).setFireball(false);
    EXPECT_TRUE(ball(0).isFireball());
}

}  // namespace

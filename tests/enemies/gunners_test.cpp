// The laser gunner's frame timeline, the fire gunner's bolt and the boss's
// spawn and missiles.
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "parts/game/bombs/EnLaser.h"
#include "parts/game/enemies/DrBrain.h"
#include "parts/game/enemies/EnemyFire.h"
#include "parts/game/enemies/EnemyLaser.h"

using enemytest::Field;
using Gunners = Field;

namespace {
// Frames until pred holds (at most limit).
template <class F>
int framesUntil(F pred, int limit, const std::function<void()>& stepFn) {
    // The condition is tested before each step, so 0 means it already held. A result equal to
    // limit can mean that it never held or that it held only after the last step, so callers check
    // the state or the bound afterwards.
    int n = 0;
    while (!pred() && n < limit) {
        stepFn();
        ++n;
    }
    return n;
}
}  // namespace

TEST_F(Gunners, LaserGunnerShakesFiresAndEndsItsBeam) {
    auto g = eng::make<EnemyLaser>();
    enemies->addEnemy(g, 200, 200);
    g->activateEnm();
    EXPECT_EQ(g->state(), "idle");
    step();
    EXPECT_EQ(g->state(), "shake") << "the first active frame, still popping in";
    EXPECT_FALSE(g->canHit);
    EXPECT_TRUE(g->gathering());
    const double x = g->x();
    // 5 frames at 10 fps: the last frame shows about 6 display frames a loop,
    // so ten counts fall in the second showing.
    const int shakeFrames = framesUntil([&] { return g->state() == "shoot"; }, 400, [&] { step(); });
    // One loop is 30 display frames, so the last picture shows around frames 24 to 30 and again
    // around 54 to 60. Six counts come from the first showing and the other four from the second,
    // hence the lower bound of 50. A timeout would return 400 and break the upper bound.
    EXPECT_GT(shakeFrames, 50);
    EXPECT_LT(shakeFrames, 110);
    EXPECT_DOUBLE_EQ(g->x(), x) << "no patrol while shaking";
    // Beam on shot timer 30, the 31st shoot frame.
    step(30);
    // The wait above stopped on the frame that entered the shoot state, so these 30 steps end just
    // before the beam and the next single step must create it.
    EXPECT_EQ(count("CreateLaser"), 0);
    step();
    ASSERT_EQ(count("CreateLaser"), 1);
    // The spawn point passes through shared Config values, so it is read right after the shot. The
    // casts cut off the fraction, as whole pixels are expected.
    EXPECT_EQ(Config::bombTempX, static_cast<int>(x + 26));
    EXPECT_EQ(Config::bombTempY, static_cast<int>(g->y() + 73));
    // This reference is kept because the gunner lets go of its beam when it goes idle, and the
    // test still has to ask the beam whether it was destroyed.
    eng::Ref<EnLaser> beam = g->laser();
    ASSERT_TRUE(beam);
    EXPECT_TRUE(beam->isBig());
    // Idle again on shot timer 180: 150 frames after the beam.
    step(149);
    EXPECT_EQ(g->state(), "shoot");
    EXPECT_FALSE(beam->destroyed());
    step();
    EXPECT_EQ(g->state(), "idle");
    EXPECT_TRUE(beam->destroyed());
    EXPECT_FALSE(g->gathering());
    EXPECT_FALSE(g->laser());
    EXPECT_EQ(bombs->armedLasers().size(), 0u) << "dropped from the armed list when next seen";
    step();
    EXPECT_NE(g->x(), x) << "patrols again";
}

TEST_F(Gunners, PaddleHitEndsTheBeamAndAShortShakeIsResumed) {
    auto g = eng::make<EnemyLaser>();
    enemies->addEnemy(g, 200, 200);
    g->activateEnm();
    step(20);
    ASSERT_EQ(g->state(), "shake");
    // Twenty frames is well short of the 50 or more a full shake takes, so the count read here
    // belongs to an unfinished shake.
    const int counted = g->shakeCount();
    enemies->idle();
    EXPECT_EQ(g->state(), "idle");
    EXPECT_FALSE(g->gathering());
    EXPECT_EQ(g->shakeCount(), counted) << "a cut shake leaves its count";

    // Destroyed while firing: the beam goes with it.
    auto g2 = eng::make<EnemyLaser>();
    enemies->addEnemy(g2, 400, 200);
    g2->activateEnm();
    // The frame count is dropped here. If no beam appears within 400 frames, the assertion on the
    // beam reference stops the test.
    framesUntil([&] { return count("CreateLaser") > 0; }, 400, [&] { step(); });
    eng::Ref<EnLaser> beam = g2->laser();
    ASSERT_TRUE(beam);
    g2->deactivateEnm();
    EXPECT_TRUE(beam->destroyed());
    EXPECT_FALSE(g2->gathering());
}

TEST_F(Gunners, FireGunnerDropsOneBoltOnThe41stFrameAndPatrolsAfter) {
    auto g = eng::make<EnemyFire>();
    enemies->addEnemy(g, 200, 200);
    g->activateEnm();
    step();
    EXPECT_EQ(g->state(), "shoot");
    const double x = g->x(), y = g->y();
    // One step has already run, so this reaches the 40th active frame with no bolt, and the next
    // step is the 41st.
    step(39);
    EXPECT_EQ(count("CreateFireLaser"), 0);
    step();
    ASSERT_EQ(count("CreateFireLaser"), 1);
    EXPECT_EQ(Config::bombTempX, static_cast<int>(x + 13));
    EXPECT_EQ(Config::bombTempY, static_cast<int>(y + 58));
    EXPECT_DOUBLE_EQ(g->x(), x) << "still while it attacks";
    framesUntil([&] { return g->state() == "idle"; }, 120, [&] { step(); });
    EXPECT_EQ(g->state(), "idle") << "the attack look played to its end";
    step(60);
    EXPECT_EQ(count("CreateFireLaser"), 1) << "one bolt per attack";
    EXPECT_NE(g->x(), x);
}

TEST_F(Gunners, BossSpawnsUnseenFor120FramesButCanBeHitFrom600ms) {
    auto boss = eng::make<DrBrain>(7);
    enemies->addEnemy(boss, 100, 200);
    boss->activateEnm();
    // -1 marks "not hittable yet", so the loop records just the first frame with canHit set. If
    // that never happens, -1 lies outside the range of 35 to 37 checked at the end (600 ms is 36
    // frames at 60 fps).
    int hittableAt = -1;
    for (int f = 1; f <= 120; ++f) {
        step();
        if (hittableAt < 0 && boss->canHit) hittableAt = f;
        if (f < 120) {
            ASSERT_FALSE(boss->visible()) << f;
        }
        if (f == 60) {
            EXPECT_FALSE(boss->spawnEmitterShown());
        }
        if (f == 61) {
            EXPECT_TRUE(boss->spawnEmitterShown()) << "particles from the 61st spawn frame";
        }
    }
    EXPECT_TRUE(boss->visible());
    EXPECT_EQ(boss->state(), "idle");
    EXPECT_NEAR(hittableAt, 36, 1) << "the hit box is live after the pop-in";
    EXPECT_EQ(count("CreateGuidedMissile"), 0);
}

TEST_F(Gunners, BossLaunchesOneMissilePerAttackAndFliesOtherwise) {
    auto boss = eng::make<DrBrain>(7);
    enemies->addEnemy(boss, 100, 200);
    boss->activateEnm();
    step(120);
    // First missile 0 to 1000 ms after it shows.
    const int wait = framesUntil([&] { return count("CreateGuidedMissile") > 0; }, 200, [&] { step(); });
    // 1000 ms is 60 frames, and one more is allowed for the frame that acts on it. A timeout would
    // give 200 and fail.
    EXPECT_LE(wait, 61);
    ASSERT_EQ(bombs->missiles().size(), 1u);
    EXPECT_EQ(boss->missile(), bombs->missiles()[0]) << "handed to the boss";
    step(60 * 20);
    // The 1 in both bounds is the missile already launched. Twenty seconds hold three more attacks
    // at 6 s spacing and six at 3 s, and the upper bound leaves room for one extra.
    const int shots = count("CreateGuidedMissile");
    // 20 s at one attack every 3 to 6 s.
    EXPECT_GE(shots, 1 + 3);
    EXPECT_LE(shots, 1 + 7);
}

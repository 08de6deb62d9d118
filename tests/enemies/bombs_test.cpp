// Enemy projectiles: bombs and bolts against the paddle and its
// invulnerability, the beam's zone, the arming delay, the guided missile's
// homing and its destruction by balls and laser shots.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "EnemyTestSupport.h"
#include "engine/core/Random.h"

namespace {
void spawnAt(double x, double y) {
    Config::bombTempX = static_cast<int>(x);
    Config::bombTempY = static_cast<int>(y);
}

class Bombs : public enemytest::Field {
protected:
    // Two missiles in flight for `frames` steps: each step, both where and
    // as turned as the other.
    void expectFlyAlike(const eng::Ref<EnGuidedMissile>& a, const eng::Ref<EnGuidedMissile>& b, int frames) {
        for (int i = 0; i < frames; ++i) {
            step();
            ASSERT_EQ(bombs->missiles().size(), 2u) << i;
            EXPECT_EQ(a->x(), b->x()) << i;
            EXPECT_EQ(a->y(), b->y()) << i;
            EXPECT_EQ(a->heading(), b->heading()) << i;
            EXPECT_EQ(a->aimCountdown(), b->aimCountdown()) << i;
            EXPECT_EQ(a->getChildAt(0)->rotation(), b->getChildAt(0)->rotation()) << i;
        }
    }
};
}  // namespace

TEST_F(Bombs, BombFallsIntoThePaddleAndTakesOneLife) {
    spawnAt(404, Config::padY - 40);
    bombs->createBomb();
    step();
    // 0.12 px per ms makes 2 px per frame, so the bomb is at 934 after one.
    EXPECT_NEAR(bombs->bombs()[0]->y(), Config::padY - 40 + 0.12 * enemytest::FRAME_MS, 1e-9);
    // The hit zone begins 11 px above padY, about 15 frames from the start, so 30 more are plenty.
    step(30);
    EXPECT_EQ(Config::lives, 2);
    EXPECT_EQ(count("DisablePaddle"), 1);
    EXPECT_TRUE(bombs->bombs().empty());
}

TEST_F(Bombs, InvulnerablePaddleLetsProjectilesThroughAndThoseBelowGo) {
    Config::godmode = true;
    spawnAt(404, Config::padY - 40);
    bombs->createBomb();
    bombs->createLaser("fire");
    step(18);  // armed
    // Long enough for both: the bomb needs about 116 frames to fall from 932 past 1164, and the
    // faster bolt about 35.
    step(60 * 5);
    EXPECT_EQ(Config::lives, 3);
    EXPECT_EQ(count("DisablePaddle"), 0);
    EXPECT_TRUE(bombs->bombs().empty()) << "removed below the field";
    EXPECT_TRUE(bombs->armedLasers().empty());
}

TEST_F(Bombs, TwoAtOnceTakeOneLifeAndNoneIsTakenAtZero) {
    // 5 px above padY is already inside the hit zone, so both bombs touch the paddle in the same
    // frame. The first raises DisablePaddle, and route sets godmode before the second is tested.
    spawnAt(404, Config::padY - 5);
    bombs->createBomb();
    bombs->createBomb();
    step();
    EXPECT_EQ(Config::lives, 2);
    EXPECT_EQ(count("DisablePaddle"), 1);
    EXPECT_EQ(bombs->bombs().size(), 1u) << "the other passes through";

    // The first hit left the paddle invulnerable; without this the zero-lives case would pass for
    // the wrong reason.
    Config::godmode = false;
    Config::lives = 0;
    spawnAt(404, Config::padY - 5);
    bombs->createBomb();
    step();
    EXPECT_EQ(Config::lives, 0);
}

// A bomb gone below the field is the next one dropped, from the top of its
// course: where it is dropped, unturned, its look growing from nothing.
TEST_F(Bombs, AFallenBombFallsAgainAsTheNextOneFromTheStart) {
    Config::godmode = true;
    spawnAt(200, Config::padY - 40);
    bombs->createBomb();
    const eng::Ref<EnBomb> first = bombs->bombs()[0];
    step(60 * 5);
    ASSERT_TRUE(bombs->bombs().empty());
    EXPECT_TRUE(first->destroyed());
    EXPECT_FALSE(first->parent());
    ASSERT_EQ(first->numChildren(), 1);
    const double grown = first->getChildAt(0)->scaleX();
    EXPECT_EQ(grown, 1);

    spawnAt(300, 500);
    bombs->createBomb();
    ASSERT_EQ(bombs->bombs().size(), 1u);
    const eng::Ref<EnBomb>& again = bombs->bombs()[0];
    EXPECT_EQ(again, first);
    EXPECT_FALSE(again->destroyed());
    EXPECT_TRUE(again->parent());
    EXPECT_EQ(again->rotation(), 0);
    EXPECT_EQ(again->getChildAt(0)->scaleX(), 0);
    step();
    EXPECT_NEAR(again->y(), 500 + 0.12 * enemytest::FRAME_MS, 1e-9);
    EXPECT_GT(again->getChildAt(0)->scaleX(), 0);
    EXPECT_LT(again->getChildAt(0)->scaleX(), 0.1);
    spawnAt(310, 500);
    bombs->createBomb();  // none spare now: a new one
    EXPECT_NE(bombs->bombs()[1], first);
}

TEST_F(Bombs, PaddleAndBeamZones) {
    struct Case {
        double dx, dy;
        bool paddle, beam;
    };
    // Half the 100 px paddle plus a 12 px margin. The edge itself counts: 62 px from the centre is
    // a hit, 63 is not.
    const double edge = 50 + 12;
    // Heights from -11 to 27 around padY are inside the paddle zone, while -12 and 28 are outside.
    // The beam zone takes no height at all, so even -600 is in.
    for (const Case& c : {Case{edge, 0, true, true}, Case{edge + 1, 0, false, false}, Case{-edge, 0, true, true},
                          Case{0, -11, true, true}, Case{0, -12, false, true}, Case{0, 27, true, true},
                          Case{0, 28, false, true}, Case{0, -600, false, true}}) {
        EXPECT_EQ(GBombs::inPaddleZone(404 + c.dx, Config::padY + c.dy, 404), c.paddle) << c.dx << "," << c.dy;
        EXPECT_EQ(GBombs::inBeamZone(404 + c.dx, 404), c.beam) << c.dx;
    }
    // Strictly more than 12 px below the 1152 px stage counts as gone, so 1164 is still in the
    // field.
    EXPECT_FALSE(GBombs::hasLeftField(1152 + 12));
    EXPECT_TRUE(GBombs::hasLeftField(1152 + 12.5));
}

TEST_F(Bombs, FireBoltWaits300msThenFalls) {
    spawnAt(300, 300);
    bombs->createLaser("fire");
    // 17 frames are about 283 ms, just short of the delay.
    step(17);
    EXPECT_EQ(bombs->pendingLasers(), 1u);
    step();
    ASSERT_EQ(bombs->armedLasers().size(), 1u) << "armed 18 frames (300 ms) later";
    // Still at its starting height, since the timer arms it after the layer's update of that
    // frame.
    EXPECT_DOUBLE_EQ(bombs->armedLasers()[0]->y(), 300);
    step(10);
    // 0.4 px per ms is about 6.67 px per frame, so ten frames bring it to about 366.7.
    EXPECT_NEAR(bombs->armedLasers()[0]->y(), 300 + 10 * 0.4 * enemytest::FRAME_MS, 1e-6);
}

TEST_F(Bombs, BigBeamHitsAtAnyHeightAndEndsAfter150ArmedFrames) {
    // 296 px from the beam, well beyond its 62 px reach, so the beam runs its full time.
    padX = 700;
    spawnAt(404, 200);
    auto beam = std::dynamic_pointer_cast<EnLaser>(bombs->createLaser("big"));
    // 18 frames to arm and 149 armed ones; the next step is the 150th.
    step(18 + 149);
    EXPECT_FALSE(beam->destroyed());
    step();
    EXPECT_TRUE(beam->destroyed());
    EXPECT_TRUE(bombs->armedLasers().empty());
    EXPECT_EQ(Config::lives, 3);

    padX = 404 + 62;
    spawnAt(404, 200);
    bombs->createLaser("big");
    // The delay plus the first armed frame, which is enough for the hit.
    step(19);
    EXPECT_EQ(Config::lives, 2) << "12 px beyond the paddle's edge still hits";
}

TEST_F(Bombs, ResetLeavesNothingNotEvenALaserAboutToArm) {
    spawnAt(300, 300);
    bombs->createBomb();
    bombs->createGuidedMissile();
    bombs->createLaser("big");
    // Arms the beam, so the reset meets a bomb, a missile, an armed beam and, from the next lines,
    // a bolt still waiting.
    step(18);
    bombs->createLaser("fire");
    step(5);
    bombs->resetPt();
    // The waiting bolt had 13 frames left, so 30 would show it if its timer had survived the
    // reset.
    step(30);
    EXPECT_TRUE(bombs->bombs().empty());
    EXPECT_TRUE(bombs->armedLasers().empty());
    EXPECT_TRUE(bombs->missiles().empty());
    EXPECT_EQ(bombs->pendingLasers(), 0u);
    EXPECT_EQ(bombs->describe().size(), 0u);
}

TEST_F(Bombs, GuidedMissileReAimsEvery31stMove) {
    spawnAt(404, 300);
    auto m = std::dynamic_pointer_cast<EnGuidedMissile>(bombs->createGuidedMissile());
    // Straight below the missile, so its first course is vertical and x stays at 404.
    padX = 404;
    step();
    EXPECT_NEAR(m->x(), 404, 1e-9);
    EXPECT_NEAR(m->y(), 305, 1e-9) << "5 px per frame";
    padX = 104;  // the paddle moves away
    // Moves 2 to 31 keep the course set on the first move, although the paddle is now 300 px to
    // the left.
    for (int i = 0; i < 30; ++i) {
        step();
        EXPECT_NEAR(m->x(), 404, 1e-9) << "keeps its course, move " << i + 2;
    }
    step();
    EXPECT_LT(m->x(), 404) << "turned on the 32nd move";
    // The aim is 13 px below the stage, at 1165. Before its 32nd move the missile is at 305 + 150
    // = 455, so dy is 710 and dx is -300, a heading of about 113 degrees, down and to the left.
    const double dy = Config::padTop + 1152 + 13 - (305 + 30 * 5);
    const double theta = std::atan2(dy, 104 - 404.0);
    EXPECT_NEAR(m->heading(), theta, 1e-9);
}

// A missile that hit the paddle is the next one launched, and flies from
// then on exactly as a new one launched beside it.
TEST_F(Bombs, AGuidedMissileThatHitFliesAgainAsANewOneWould) {
    padX = 404;
    spawnAt(404, Config::padY - 60);
    const auto first = std::dynamic_pointer_cast<EnGuidedMissile>(bombs->createGuidedMissile());
    for (int i = 0; i < 60 && !bombs->missiles().empty(); ++i) step();
    ASSERT_TRUE(bombs->missiles().empty());
    EXPECT_EQ(Config::lives, 2);
    EXPECT_TRUE(first->destroyed());
    EXPECT_FALSE(first->parent());

    spawnAt(150, 300);
    const auto again = std::dynamic_pointer_cast<EnGuidedMissile>(bombs->createGuidedMissile());
    const auto fresh = std::dynamic_pointer_cast<EnGuidedMissile>(bombs->createGuidedMissile());
    EXPECT_EQ(again, first);
    EXPECT_NE(fresh, first);
    EXPECT_FALSE(again->destroyed());
    EXPECT_TRUE(again->parent());
    padX = 600;
    expectFlyAlike(again, fresh, 40);
}

// Bombs and missiles made ahead take no draw and fly off nowhere; taken,
// each flies as a new one would, with the same draw, beside a new one.
TEST_F(Bombs, PreparedBombsAndMissilesFlyAsNewOnes) {
    eng::Random::game().seed(21);
    const double unshifted = eng::Random::game().next();
    eng::Random::game().seed(21);
    bombs->prepare({.bombs = 1, .missiles = 1});
    bombs->prepare({.bombs = 1, .missiles = 0});  // already that many
    EXPECT_EQ(eng::Random::game().next(), unshifted) << "making them draws nothing";
    EXPECT_EQ(bombs->numChildren(), 4) << "only the kinds' groups";
    for (int i = 0; i < bombs->numChildren(); ++i)
        EXPECT_EQ(std::dynamic_pointer_cast<eng::Container>(bombs->getChildAt(i))->numChildren(), 0);

    Config::godmode = true;
    spawnAt(300, 500);
    bombs->createBomb();
    bombs->createBomb();  // the one spare taken: a new one
    ASSERT_EQ(bombs->bombs().size(), 2u);
    const eng::Ref<EnBomb> made = bombs->bombs()[0], fresh = bombs->bombs()[1];
    EXPECT_NE(made, fresh);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(made->y(), fresh->y()) << i;
        EXPECT_EQ(made->rotation(), fresh->rotation()) << i;
        EXPECT_EQ(made->getChildAt(0)->scaleX(), fresh->getChildAt(0)->scaleX()) << i;
        step();
    }
    EXPECT_EQ(made->getChildAt(0)->scaleX(), 1) << "grown";

    spawnAt(150, 300);
    eng::Random::game().seed(5);
    const auto taken = std::dynamic_pointer_cast<EnGuidedMissile>(bombs->createGuidedMissile());
    const double afterTaken = eng::Random::game().next();
    eng::Random::game().seed(5);
    const auto newOne = std::dynamic_pointer_cast<EnGuidedMissile>(bombs->createGuidedMissile());
    EXPECT_EQ(eng::Random::game().next(), afterTaken) << "the same draw as a new one";
    ASSERT_TRUE(taken && newOne);
    EXPECT_NE(taken, newOne);
    padX = 600;
    expectFlyAlike(taken, newOne, 40);
}

TEST_F(Bombs, BallsAndLaserShotsDestroyGuidedMissilesMissilesDoNot) {
    spawnAt(200, 300);
    auto first = std::dynamic_pointer_cast<EnGuidedMissile>(bombs->createGuidedMissile());
    spawnAt(600, 300);
    auto second = std::dynamic_pointer_cast<EnGuidedMissile>(bombs->createGuidedMissile());
    padX = 200;
    step();  // takes the hit boxes

    // A held ball crossing does nothing.
    Point b1 = first->topCorner(), b2 = first->btmCorner();
    // Crosses the missile's lower edge upwards, from 3 px below it to 3 px above; y grows
    // downwards, so the heading is minus a quarter turn.
    auto held = ballStep({b1.x + 10, b2.y + 3}, {b1.x + 10, b2.y - 3}, -std::numbers::pi / 2);
    held->padLocked = true;
    EXPECT_FALSE(first->checkHitBall(Config::ballsVec));

    // A player missile explodes on it without destroying it.
    shots.shots.resize(1);
    shots.shots[0].kind = 2;
    shots.shots[0].from = {b1.x + 10, b2.y + 20};
    shots.shots[0].to = {b1.x + 10, b1.y - 20};
    EXPECT_FALSE(first->checkhitShot(hits()));
    EXPECT_EQ(shots.shots[0].detonations, 1);

    // A laser shot is used up and destroys it; the other flies on.
    shots.shots[0] = {};
    shots.shots[0].from = {b1.x + 10, b2.y + 20};
    shots.shots[0].to = {b1.x + 10, b1.y - 20};
    // Goes through the layer's own update this time, which also takes the destroyed missile out of
    // the list. The shot reaches 20 px past the box on both sides, so the missile's 5 px move
    // doesn't matter.
    step();
    EXPECT_FALSE(shots.shots[0].active);
    ASSERT_EQ(bombs->missiles().size(), 1u);
    EXPECT_EQ(bombs->missiles()[0], second);

    // A free ball bounces back off it and destroys it.
    shots.shots.clear();
    // Moves the remaining missile once more, so the corners read next are current.
    step();
    b1 = second->topCorner();
    b2 = second->btmCorner();
    // Drops the held ball, leaving only the free one to be tested.
    Config::ballsVec.clear();
    auto ball = ballStep({b1.x + 10, b2.y + 3}, {b1.x + 10, b2.y - 3}, -std::numbers::pi / 2);
    const double vy0 = ball->vy();
    EXPECT_TRUE(second->checkHitBall(Config::ballsVec));
    EXPECT_DOUBLE_EQ(ball->vy(), -vy0);
}

// The trail's name carries a drawn number below 1000; two bolts alive at once
// can draw the same one, and must still not share (and free) one emitter.
TEST_F(Bombs, TwoTrailsNeverShareAnEmitterName) {
    // A bound of 1 leaves 0 as the only number to draw, so the clash happens on each run rather
    // than by chance.
    const std::string a = enemylooks::addEmitter("laser_", 1, enemylooks::Particles::FireTrail);
    const std::string b = enemylooks::addEmitter("laser_", 1, enemylooks::Particles::FireTrail);
    // rfind from position 0 returns 0 only if the name begins with the prefix.
    EXPECT_EQ(a.rfind("laser_", 0), 0u);
    EXPECT_NE(a, b) << "both drew 0 below 1";
}

// A laser that ended is the next of its kind fired, and flies from then on
// exactly as a new one fired beside it: position, growth, arming delay, its
// frame count, its beam; a holder of the old flight no longer reaches it.
TEST_F(Bombs, AnEndedLaserFliesAgainAsANewOneWould) {
    Config::godmode = true;
    padX = 100;  // out of the beams' reach
    for (const char* kind : {"big", "fire"}) {
        SCOPED_TRACE(kind);
        spawnAt(600, 200);
        const auto first = std::dynamic_pointer_cast<EnLaser>(bombs->createLaser(kind));
        const EnLaser::Flight held(first);
        // Ends as in play: a beam after its armed frames, a bolt below the field.
        for (int i = 0; i < 60 * 10 && !first->destroyed(); ++i) step();
        ASSERT_TRUE(first->destroyed());
        EXPECT_FALSE(first->parent());
        EXPECT_FALSE(first->beam());
        step();  // dropped from the armed list

        spawnAt(300, 400);
        const auto again = std::dynamic_pointer_cast<EnLaser>(bombs->createLaser(kind));
        const auto fresh = std::dynamic_pointer_cast<EnLaser>(bombs->createLaser(kind));
        EXPECT_EQ(again, first);
        EXPECT_NE(fresh, first);
        EXPECT_FALSE(again->destroyed());
        EXPECT_TRUE(again->parent());
        EXPECT_EQ(bool(again->beam()), std::string(kind) == "big");
        EXPECT_FALSE(held.lock()) << "the old flight ended";
        EXPECT_EQ(EnLaser::Flight(again).lock(), again);
        EXPECT_EQ(bombs->pendingLasers(), 2u);
        for (int i = 0; i < 40; ++i) {
            step();
            EXPECT_EQ(again->y(), fresh->y()) << i;
            EXPECT_EQ(again->framesShown(), fresh->framesShown()) << i;
            EXPECT_EQ(again->getChildAt(0)->scaleX(), fresh->getChildAt(0)->scaleX()) << i;
        }
        EXPECT_EQ(bombs->armedLasers().size(), 2u);
        EXPECT_GT(again->getChildAt(0)->scaleX(), 0.5) << "grew from nothing";
        bombs->resetPt();
    }
}

// A laser fired again draws from the game's generator as a new one does, so
// the game's later draws stay the same.
TEST_F(Bombs, AnotherFlightDrawsAsANewLaser) {
    for (const char* kind : {"big", "fire"}) {
        SCOPED_TRACE(kind);
        const auto ended = std::dynamic_pointer_cast<EnLaser>(bombs->createLaser(kind));
        bombs->resetPt();  // ends it: the next of its kind is this one
        eng::Random::game().seed(11);
        EXPECT_EQ(bombs->createLaser(kind), ended);
        const double afterAgain = eng::Random::game().next();
        eng::Random::game().seed(11);
        EXPECT_NE(bombs->createLaser(kind), ended);
        EXPECT_EQ(eng::Random::game().next(), afterAgain);
        bombs->resetPt();
    }
}

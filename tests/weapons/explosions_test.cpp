// Explosions: radius growth, turn at the limit, shrink below 0 while the blast
// still plays, the frames in which a box is damaged; effects by id.
#include "WeaponsFixture.h"
#include "helpers/MathFc.h"
#include "parts/game/effects/EffectBase.h"
#include "parts/game/effects/GEffects.h"
#include "parts/game/explosions/GExplosions.h"

namespace {

class ExplosionsTest : public wfx::WeaponsTest {
protected:
    eng::Ref<GExplosions> layer;
    void SetUp() override {
        WeaponsTest::SetUp();
        layer = eng::make<GExplosions>();
        stage->addChild(layer);
    }
    // createExplosion reads its id and centre from Config, and the newest entry is returned. An id
    // that makes nothing would return an older explosion, so the check of id 7 calls the layer
    // directly.
    ExplosionBase& create(std::int32_t id, Point at = {300, 400}) {
        Config::exploTempID = id;
        Config::exploTempPoint = at;
        layer->createExplosion();
        return *layer->explosionsVec().back();
    }
};

struct KindCase {
    std::int32_t id;
    double limit;
    bool rocket;
};

TEST_F(ExplosionsTest, IdsMakeTheirKinds) {
    for (const KindCase& c : {KindCase{1, 60, true}, KindCase{2, 60, true}, KindCase{3, 50, false}}) {
        SCOPED_TRACE(c.id);
        ExplosionBase& e = create(c.id);
        EXPECT_EQ(e.exploRadiusLimit, c.limit);
        EXPECT_EQ(dynamic_cast<ExplosionRocket*>(&e) != nullptr, c.rocket);
        EXPECT_EQ(e.exploRadius, 0);
        EXPECT_EQ(e.exploCentre(), (Point{300, 400}));
    }
    EXPECT_EQ(layer->explosionCount(), 3u);
    Config::exploTempID = 7;
    layer->createExplosion();
    EXPECT_EQ(layer->explosionCount(), 3u);
}

TEST_F(ExplosionsTest, RadiusGrowsToItsLimitThenShrinksToZero) {
    Config::fDf = 10;
    for (const KindCase& c : {KindCase{1, 60, true}, KindCase{3, 50, false}}) {
        SCOPED_TRACE(c.id);
        layer->resetPt();
        ExplosionBase& e = create(c.id);
        double peak = 0;
        int peakFrame = 0, frames = 0;
        while (layer->explosionCount() > 0 && frames < 1000) {
            layer->uPt();
            ++frames;
            // uPt may just have removed the explosion, so e is read only while the layer still
            // counts one. The strict comparison keeps the first frame at the peak.
            if (layer->explosionCount() && e.exploRadius > peak) peak = e.exploRadius, peakFrame = frames;
        }
        EXPECT_EQ(peak, c.limit);
        // 0.25 px/ms: the limit after limit / 2.5 frames of 10 ms, back at 0 after twice that.
        EXPECT_EQ(peakFrame, static_cast<int>(c.limit / 2.5));
        // For limit 60 the peak falls on frame 24 and the layer is empty at frame 49; for limit 50
        // the frames are 20 and 41.
        EXPECT_EQ(frames, static_cast<int>(2 * c.limit / 2.5) + 1);
    }
}

TEST_F(ExplosionsTest, BoxIsDamagedOnlyWhileTheCircleReachesIt) {
    Config::fDf = 10;
    ExplosionBase& e = create(1, {300, 400});
    // A box whose left side is 46 px right of the centre.
    const Point box1{346, 380}, box2{418, 404};
    std::vector<int> hitFrames;
    for (int frame = 1; layer->explosionCount() > 0; ++frame) {
        layer->uPt();
        if (layer->explosionCount() && MathFc::hitExplosionRect(e.exploCentre(), e.exploRadiusNow(), box1, box2)) {
            hitFrames.push_back(frame);
        }
    }
    ASSERT_FALSE(hitFrames.empty());
    // The box spans the height of the centre, so only the 46 px to the side count: frame 18 gives
    // 45 px and misses, frame 19 hits.
    EXPECT_EQ(hitFrames.front(), 19);  // 47.5 px
    EXPECT_EQ(hitFrames.back(), 30);   // 47.5 px on the way down
    EXPECT_EQ(hitFrames.size(), 12u);
}

TEST_F(ExplosionsTest, LongBlastKeepsANegativeRadiusUntilItEnds) {
    // Two clocks run here: uPt moves the radius by Config::fDf, animate moves the clip. With
    // frames to play, the explosion has to stay until the clip ends, even after its radius has run
    // out.
    addFrames("mainSheet/explosionMissile", 30);  // 1 s at 30 fps
    Config::fDf = 10;
    ExplosionBase& e = create(1);
    for (int i = 0; i < 60; ++i) layer->uPt();  // 600 ms of play, radius well below 0
    EXPECT_LT(e.exploRadius, 0);
    EXPECT_EQ(layer->explosionCount(), 1u);
    animate(0.5);
    EXPECT_TRUE(e.visible());
    layer->uPt();
    EXPECT_EQ(layer->explosionCount(), 1u);
    // Brings the clip to 1.05 s, past its end. That only hides the explosion; it stays in the
    // layer until the next uPt, after which e is no longer used.
    animate(0.55);
    EXPECT_TRUE(e.animationEnded());
    EXPECT_FALSE(e.visible());
    layer->uPt();
    EXPECT_EQ(layer->explosionCount(), 0u);
}

// A finished blast is handed out again for the next one of its kind, from
// its first frame and a zero radius, and runs the whole course again.
TEST_F(ExplosionsTest, AFinishedBlastComesBackAsTheNextOfItsKindFromTheStart) {
    addFrames("mainSheet/explosionMissile", 30);  // 1 s at 30 fps
    Config::fDf = 10;
    auto runOut = [&](ExplosionBase& e) {
        int frames = 0;
        for (; layer->explosionCount() > 0 && frames < 1000; ++frames) {
            layer->uPt();
            animate(1.0 / 60);
        }
        EXPECT_TRUE(e.animationEnded());
        return frames;
    };
    ExplosionBase& first = create(1, {300, 400});
    const int course = runOut(first);
    EXPECT_EQ(layer->numChildren(), 0);
    ExplosionBase& again = create(2, {120, 200});
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.exploRadius, 0);
    EXPECT_EQ(again.scaleSpd, ExplosionBase::GROWTH);
    EXPECT_EQ(again.exploCentre(), (Point{120, 200}));
    EXPECT_TRUE(again.visible());
    EXPECT_EQ(again.currentFrame(), 0);
    EXPECT_TRUE(again.isPlaying());
    EXPECT_FALSE(again.animationEnded());
    EXPECT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(runOut(again), course);
    ExplosionBase& block = create(3);
    EXPECT_NE(&block, &first);
    EXPECT_EQ(block.exploRadiusLimit, 50);
}

// Blasts made ahead stay off the layer until set off; each then runs its
// whole course beside a new one of its kind, step for step.
TEST_F(ExplosionsTest, PreparedBlastsRunAsNewOnes) {
    addFrames("mainSheet/bombExplosion", 30);
    addFrames("mainSheet/explosionMissile", 30);
    Config::fDf = 10;
    layer->prepare(1, 1);
    layer->prepare(1, 0);  // already that many
    EXPECT_EQ(layer->spares(), 2u);
    EXPECT_EQ(layer->numChildren(), 0);
    for (std::int32_t id : {3, 1}) {
        SCOPED_TRACE(id);
        ExplosionBase& made = create(id, {200, 300});
        ExplosionBase& fresh = create(id, {200, 300});
        EXPECT_NE(&made, &fresh);
        EXPECT_EQ(made.exploRadiusLimit, fresh.exploRadiusLimit);
        for (int frame = 0; layer->explosionCount() > 0 && frame < 1000; ++frame) {
            ASSERT_EQ(layer->explosionCount(), 2u) << frame;
            EXPECT_EQ(made.exploRadius, fresh.exploRadius) << frame;
            EXPECT_EQ(made.currentFrame(), fresh.currentFrame()) << frame;
            EXPECT_EQ(made.visible(), fresh.visible()) << frame;
            layer->uPt();
            animate(1.0 / 60);
        }
        EXPECT_EQ(layer->explosionCount(), 0u);
    }
}

TEST_F(ExplosionsTest, ResetRemovesEveryExplosion) {
    create(1);
    create(3);
    layer->resetPt();
    EXPECT_EQ(layer->explosionCount(), 0u);
    EXPECT_EQ(layer->numChildren(), 0);
}

class EffectsTest : public wfx::WeaponsTest {};

TEST_F(EffectsTest, KnownIdsPlayOnceAndRemoveThemselves) {
    struct Case {
        std::int32_t id;
        const char* prefix;
        double ax, ay;
    };
    const Case cases[] = {{1, "mainSheet/explosionPaddle", 155, 155}, {201, "enemiesSheet/e_1_ex", 52, 52},
                          {202, "enemiesSheet/e_2_ex", 55, 60},       {203, "enemiesSheet/e_3_ex", 6, 99},
                          {204, "enemiesSheet/e_4_ex", 47, 50},       {205, "enemiesSheet/e_5_ex", 30, 23},
                          {206, "enemiesSheet/e_6_ex", 51, 56}};
    auto effects = eng::make<GEffects>();
    stage->addChild(effects);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto look = GEffects::lookOf(c.id);
        ASSERT_TRUE(look);
        EXPECT_STREQ(look->prefix, c.prefix);
        EXPECT_EQ(look->anchorX, c.ax);
        EXPECT_EQ(look->anchorY, c.ay);
        addFrames(c.prefix, 10);
        Config::effectTempID = c.id;
        Config::effectTempX = 100;
        Config::effectTempY = 200;
        effects->playEffect();
        ASSERT_EQ(effects->numChildren(), 1);
        EXPECT_EQ(effects->getChildAt(0)->pivotX(), c.ax);
        animate(0.6);  // 10 frames at 15 fps last 0.667 s
        EXPECT_EQ(effects->numChildren(), 1);
        animate(0.1);
        EXPECT_EQ(effects->numChildren(), 0);
    }
}

// A played effect is the next of its id: put up again where asked, from its
// first frame, for its whole length; another id never gets it.
TEST_F(EffectsTest, APlayedEffectIsTheNextOfItsIdFromItsFirstFrame) {
    addFrames("enemiesSheet/e_1_ex", 10);
    addFrames("enemiesSheet/e_2_ex", 10);
    auto effects = eng::make<GEffects>();
    stage->addChild(effects);
    auto play = [&](std::int32_t id, double x) {
        Config::effectTempID = id;
        Config::effectTempX = x;
        Config::effectTempY = 200;
        effects->playEffect();
        return effects->getChildAt(-1);
    };
    const eng::Ref<eng::DisplayObject> first = play(201, 100);
    animate(0.7);
    ASSERT_EQ(effects->numChildren(), 0);
    const eng::Ref<eng::DisplayObject> other = play(202, 50);
    EXPECT_NE(other, first);
    const eng::Ref<eng::DisplayObject> again = play(201, 300);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->x(), 300);
    EXPECT_EQ(std::dynamic_pointer_cast<EffectBase>(again)->currentFrame(), 0);
    EXPECT_EQ(effects->numChildren(), 2);
    animate(0.6);
    EXPECT_EQ(effects->numChildren(), 2) << "both still playing";
    animate(0.1);
    EXPECT_EQ(effects->numChildren(), 0);
}

// Effects made ahead are what the plays take, one each, and each plays as a
// new one would: off the layer until asked, then from its first frame, where
// asked, for its whole length. An unknown id makes none.
TEST_F(EffectsTest, PreparedEffectsAreTakenOneEachAndPlayAsNewOnes) {
    addFrames("enemiesSheet/e_3_ex", 10);
    auto effects = eng::make<GEffects>();
    stage->addChild(effects);
    effects->prepare(203, 2);
    effects->prepare(203, 1);  // already that many
    effects->prepare(207, 3);
    EXPECT_EQ(effects->spares(203), 2u);
    EXPECT_EQ(effects->spares(207), 0u);
    EXPECT_EQ(effects->numChildren(), 0);
    std::vector<eng::Ref<eng::DisplayObject>> played;
    for (double x : {100.0, 300.0, 500.0}) {
        Config::effectTempID = 203;
        Config::effectTempX = x;
        Config::effectTempY = 200;
        effects->playEffect();
        played.push_back(effects->getChildAt(-1));
        auto clip = std::dynamic_pointer_cast<EffectBase>(played.back());
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->x(), x);
        EXPECT_EQ(clip->pivotX(), 6);
        EXPECT_EQ(clip->pivotY(), 99);
        EXPECT_EQ(clip->currentFrame(), 0);
        EXPECT_TRUE(clip->isPlaying());
    }
    EXPECT_EQ(effects->spares(203), 0u);
    EXPECT_NE(played[0], played[1]);
    EXPECT_NE(played[2], played[0]);
    EXPECT_NE(played[2], played[1]);  // the third was made: both spares were in play
    animate(0.6);
    EXPECT_EQ(effects->numChildren(), 3) << "all still playing";
    animate(0.1);
    EXPECT_EQ(effects->numChildren(), 0);
    EXPECT_EQ(effects->spares(203), 3u);
}

TEST_F(EffectsTest, EnemiesWithoutDestructionArtShowNothing) {
    auto effects = eng::make<GEffects>();
    stage->addChild(effects);
    // For an id without a look, playEffect must return with the layer still empty.
    for (std::int32_t id : {207, 208, 209, 0, 2}) {
        EXPECT_FALSE(GEffects::lookOf(id));
        Config::effectTempID = id;
        effects->playEffect();
        EXPECT_EQ(effects->numChildren(), 0);
    }
}

}  // namespace

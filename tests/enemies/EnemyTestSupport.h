/*
 * Puts the real enemy and bomb layers on a stage and replaces what they would meet there, shots
 * and explosions, with fakes that a test fills by hand. step() moves everything one frame, the
 * layers raise events during it, and route() records and answers them, often by calling the other
 * layer. Much of the state is shared through Config, the main juggler and the main timers, so
 * SetUp() has to set it and TearDown() has to clear it for the next test. Time comes from a frame
 * counter, not the real clock.
 */
#pragma once
// A small stage for the enemy and projectile layers: field metrics, plain
// textures for every look, fake shots and explosions, a frame step in the
// running game's order, and the game-event routing these layers rely on.
#include <map>
#include <string>
#include <vector>

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/app/Timers.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Stage.h"
#include "engine/display/Texture.h"
#include "engine/events/Subscription.h"
#include "events/GameEvent.h"
#include "parts/game/GameLinks.h"
#include "parts/game/balls/GBall.h"
#include "parts/game/bombs/GBombs.h"
#include "parts/game/enemies/EnemyLooks.h"
#include "parts/game/enemies/GEnemies.h"

namespace enemytest {

// The same frame in two units: seconds for enter-frame and the juggler, milliseconds for
// Config::fDf.
constexpr double FRAME_S = 1.0 / 60.0;
constexpr double FRAME_MS = 1000.0 / 60.0;

// Frame counts of the looks (the art's own counts where the behaviour needs them).
inline int framesFor(const std::string& prefix) {
    // Looked up by the exact prefix: "mainSheet/bombClip" gives 4 frames, while a prefix not
    // listed here gets 30.
    static const std::map<std::string, int> counts{{"aliens/laser/alienShooterIdle", 10},
                                                   {"aliens/laser/alienShooterShake", 5},
                                                   {"aliens/laser/alienShooterShot", 6},
                                                   {"aliens/fire/alienShooter02", 10},
                                                   {"aliens/fire/attack/alienShooter02attack", 8},
                                                   {"aliens/brain/drbrain", 12},
                                                   {"mainSheet/bombClip", 4},
                                                   {"anims/rocket1/", 4},
                                                   {"anims/rocket2/", 4}};
    auto it = counts.find(prefix);
    return it == counts.end() ? 30 : it->second;
}

inline enemylooks::Textures plainFrames(const std::string& prefix) {
    enemylooks::Textures out;
    for (int i = 0; i < framesFor(prefix); ++i) out.push_back(eng::Texture::fromBitmap(eng::Bitmap(8, 8), 1));
    return out;
}

// A test sets from and to as the path of the shot's step; shotPosition() is its end. A detonation
// is only counted and leaves the shot active.
struct FakeShot : ShotView {
    std::int32_t kind = 1;
    bool active = true;
    Point from, to;
    int detonations = 0;
    std::int32_t shotKind() const override { return kind; }
    bool isActive() const override { return active; }
    Point shotPosPt() const override { return from; }
    Point shotEndPt() const override { return to; }
    Point shotPosition() const override { return to; }
    void deactivateShot() override { active = false; }
    void detonateMissile(double, double, std::int32_t) override { ++detonations; }
};

// createShot() refuses and adds nothing, so tests put their shots straight into the vector.
// shotAt() returns a reference into it, which a later push_back can invalidate.
struct FakeShots : GShotsLayer {
    std::vector<FakeShot> shots;
    void resetPt(bool) override { shots.clear(); }
    void uPt() override {}
    bool createShot(double, double, const std::vector<double>&) override { return false; }
    std::size_t shotCount() const override { return shots.size(); }
    ShotView& shotAt(std::size_t i) override { return shots[i]; }
    eng::Value describe() const override { return eng::Value::array(); }
};

struct FakeExplosion : ExplosionView {
    Point centre;
    double radius = 0;
    Point exploCentre() const override { return centre; }
    double exploRadiusNow() const override { return radius; }
};

// createExplosion() does nothing here; an explosion exists only once a test adds it to the list,
// with a radius to set, since the default is 0.
struct FakeExplosions : GExplosionsLayer {
    std::vector<FakeExplosion> list;
    void resetPt() override { list.clear(); }
    void uPt() override {}
    void createExplosion() override {}
    std::size_t explosionCount() const override { return list.size(); }
    ExplosionView& explosionAt(std::size_t i) override { return list[i]; }
};

// The field of an 808 x 1152 stage: 20 px margins, the top wall at 96.
class Field : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Juggler::main().purge();
        // Runs before the assignments below, so that the field's own values are the ones that
        // stand.
        Config::init();
        Config::stageW = 808;
        Config::stageH = 1152;
        Config::padLeft = 20;
        Config::padRight = 20;
        Config::padTop = 0;
        Config::padBtm = 0;
        Config::topBorder = 96;
        Config::padOffY = 180;
        // Stage height less padOffY, 1152 - 180 = 972; the three values have to change together.
        Config::padY = 1152 - 180;
        Config::paddleWidth = 100;
        Config::lives = 3;
        Config::godmode = false;
        Config::bSpd = 0.5;
        Config::spdSlowVal = 1;
        Config::fDf = FRAME_MS;
        Config::ballsVec.clear();
        Config::rebuildBlocksVec.clear();
        links::setCurrentLevel(1);
        enemylooks::setSource(plainFrames);
        eng::Timers::main().clearAll();
        // The timers read this fixture's clock through a captured this, so TearDown() has to take
        // the function away before the fixture is gone.
        eng::Timers::main().setNow([this] { return nowMs; });
        stage->addChild(bombs);
        stage->addChild(enemies);
        sub = stage->on<GameEvent>(GameEvent::GAME_EVT, [this](GameEvent& e) { route(e.eventName); });
    }
    void TearDown() override {
        // Goes first, so that events raised while the layers are taken down no longer reach
        // route().
        sub.reset();
        enemies->removeFromParent(true);
        bombs->removeFromParent(true);
        eng::Timers::main().clearAll();
        eng::Timers::main().setNow(nullptr);
        enemylooks::setSource(nullptr);
        Config::ballsVec.clear();
        Config::rebuildBlocksVec.clear();
        // Config's members are static and would carry an enemy of this test into the next.
        Config::currentEnemy.reset();
        eng::Juggler::main().purge();
    }

    // The running game's answers to the events these layers raise.
    void route(const std::string& name) {
        // Noted before it is answered, so an event raised by the answer comes later in the list.
        // Names without an answer below are kept too, for count().
        events.push_back(name);
        // The effect's data travels in Config, not in the event, and the next effect overwrites
        // it, so it is copied at once.
        if (name == "PlayEffect") effects.push_back({Config::effectTempID, Config::effectTempX, Config::effectTempY});
        if (name == "CreateBomb") bombs->createBomb();
        // The bombs layer makes the laser and the enemies layer is handed it; the guided missile
        // goes the same way, but the fire laser stays with the bombs alone.
        if (name == "CreateLaser") enemies->takeLaser(bombs->createLaser("big"));
        if (name == "CreateFireLaser") bombs->createLaser("fire");
        if (name == "CreateGuidedMissile") enemies->takeMissile(bombs->createGuidedMissile());
        if (name == "DisablePaddle") {
            // Stays on until the next SetUp() puts it back to false.
            Config::godmode = true;
            enemies->idle();
        }
    }

    HitSources hits() { return HitSources{Config::ballsVec, shots, explosions}; }

    // One display frame: the game's update, frame scripts, then the clock and the timers.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Config::fDf = FRAME_MS;
            // Built once a frame, so both layers see the same balls, shots and explosions,
            // including those a test added since the last step.
            const HitSources h = hits();
            // Before the bombs, so that a bomb created in answer to an enemy's event is there for
            // the bombs' update of the same frame.
            enemies->uPt(h);
            bombs->uPt(padX, h);
            stage->broadcastEnterFrame(FRAME_S);
            eng::Juggler::main().advanceTime(FRAME_S);
            ++frame;
            // Worked out from the frame count instead of added up, so rounding doesn't pile up:
            // frame 60 is at 1000 ms. The timers run after this, against the new time.
            nowMs = frame * 1000.0 / 60.0;
            eng::Timers::main().runDue(nowMs);
        }
    }

    // Takes an enemy to the end of its pop-in, at its start point.
    void popIn(EnemyBase& e) {
        // Only enter-frame and the juggler advance here. Without uPt() the layer's update doesn't
        // run, and the clock and timers stand still. The loop gives up after 40 frames, about 0.67
        // s, without a failure, so canHit may still be false.
        e.activateEnm();
        for (int i = 0; i < 40 && !e.canHit; ++i) {
            stage->broadcastEnterFrame(FRAME_S);
            eng::Juggler::main().advanceTime(FRAME_S);
        }
    }

    // A ball whose step of this frame runs from `from` to `to`.
    eng::Ref<GBall> ballStep(Point from, Point to, double heading) {
        // Made at from and then moved to to, which gives the step its two ends. The start is cut
        // to whole pixels, so 100.7 becomes 100.
        auto ball = eng::make<GBall>(false, static_cast<int>(from.x), static_cast<int>(from.y));
        ball->setPosition(to.x, to.y);
        ball->setBRot(heading);
        balls.push_back(ball);
        // The ball stays in play for later steps until TearDown() empties the list.
        Config::ballsVec.push_back(ball);
        return ball;
    }

    // Counts exact matches since the start of the test, not since the last step.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e == name;
        return n;
    }

    struct Effect {
        std::int32_t id, x, y;
    };

    // The size has to match stageW and stageH in SetUp().
    eng::Ref<eng::Stage> stage = eng::make<eng::Stage>(808, 1152);
    eng::Ref<GEnemies> enemies = eng::make<GEnemies>();
    eng::Ref<GBombs> bombs = eng::make<GBombs>();
    FakeShots shots;
    FakeExplosions explosions;
    std::vector<eng::Ref<GBall>> balls;
    std::vector<std::string> events;
    std::vector<Effect> effects;
    eng::Subscription sub;
    // padX is the paddle position that step() passes to the bombs; 404 is the middle of the 808 px
    // stage. A test moves the paddle by changing it.
    double padX = 404, nowMs = 0;
    long frame = 0;
};

}  // namespace enemytest

/*
 * Puts a real GameMain on a stage, feeds it an XML level from memory and gives it fake layers that
 * write their calls to one shared log. A test calls start, which loads the level, sets up Config,
 * listens for app events, builds the game and clears the log. From then on step drives frames, and
 * the test compares the log, appEvents and Config with what it expects. Config, the level store
 * and the game's random source are global, so start sets them afresh for each game and TearDown
 * empties the store.
 */
#pragma once
// A running game on a headless stage, with recording stand-ins for the
// layers other parts provide, and a one-level store whose layout a test picks.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Config.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "events/AppEvent.h"
#include "events/Dispatch.h"
#include "events/GameEvent.h"
#include "helpers/LevelsHolder.h"
#include "helpers/MathFc.h"
#include "parts/game/GameLinks.h"
#include "parts/game/GameMain.h"
#include "parts/game/NbxGame.h"

namespace fx {

using Log = std::vector<std::string>;

// The playfield is 768 by 720 in layout units and the enemy list stays empty, so only the given
// blocks decide how a level plays.
inline std::string level(const std::string& blocks) {
    return "<level width=\"768\" height=\"720\"><Blocks>" + blocks + "</Blocks><Enemies/></level>";
}
inline std::string block(const char* kind, int x, int y) {
    return std::string("<") + kind + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
}
// phoenix is text in seconds that goes straight into the settings XML; "12.5" ends up as a
// Config::phoenixLimit of 12500 ms.
inline void loadLevel(const std::string& layout, const std::string& phoenix = "12.5") {
    std::map<std::string, std::string> files{
        {"Lvl1", layout},
        {"LvlStg1",
         "<lvlConfig><settings><startBallSpd>0.3</startBallSpd><maxBallSpd>0.5</maxBallSpd>"
         "<phoenixTime>" +
             phoenix + "</phoenixTime></settings></lvlConfig>"}};
    // The lambda copies the map, so the store can still read the texts after this function has
    // returned. A name other than the two above gives nullopt instead of an empty string.
    LevelsHolder::setLevels(
        [files](const std::string& n) -> std::optional<std::string> {
            auto it = files.find(n);
            if (it == files.end()) return std::nullopt;
            return it->second;
        },
        1);
}

// A shot as plain data. Deactivating it only clears the flag and leaves it in the list, so a test
// can check afterwards that a laser was used up.
struct FakeShot : ShotView {
    std::int32_t kind = 1;
    bool active = true;
    Point pos, end;
    std::int32_t shotKind() const override { return kind; }
    bool isActive() const override { return active; }
    Point shotPosPt() const override { return pos; }
    Point shotEndPt() const override { return end; }
    Point shotPosition() const override { return pos; }
    void deactivateShot() override { active = false; }
    void detonateMissile(double, double, std::int32_t) override {}
};

struct FakeExplosion : ExplosionView {
    Point c;
    double r = 0;
    Point exploCentre() const override { return c; }
    double exploRadiusNow() const override { return r; }
};

// The shots live by value in a vector that tests fill directly. Adding one may move the others, so
// a reference from shotAt must not be kept across a push_back. createShot logs how many x
// positions it got but adds nothing to the list.
struct FakeShots : GShotsLayer {
    Log* log;
    std::vector<FakeShot> shots;
    explicit FakeShots(Log* l) : log(l) {}
    void resetPt(bool empty) override { log->push_back(empty ? "shots.reset(empty)" : "shots.reset"); }
    void uPt() override { log->push_back("shots.uPt"); }
    bool createShot(double, double, const std::vector<double>& xs) override {
        log->push_back("shots.create:" + std::to_string(xs.size()));
        return true;
    }
    std::size_t shotCount() const override { return shots.size(); }
    ShotView& shotAt(std::size_t i) override { return shots[i]; }
    eng::Value describe() const override { return eng::Value::array(); }
};

struct FakeExplosions : GExplosionsLayer {
    Log* log;
    std::vector<FakeExplosion> list;
    explicit FakeExplosions(Log* l) : log(l) {}
    void resetPt() override { log->push_back("explosions.reset"); }
    void uPt() override { log->push_back("explosions.uPt"); }
    // The id is read from Config at the moment of the call, because the event that leads here
    // passes its data through Config. Nothing joins list, so a raised explosion can't hit blocks
    // unless the test adds one.
    void createExplosion() override { log->push_back("explosions.create:" + std::to_string(Config::exploTempID)); }
    std::size_t explosionCount() const override { return list.size(); }
    ExplosionView& explosionAt(std::size_t i) override { return list[i]; }
};

struct FakeGui : GameGUILayer {
    Log* log;
    explicit FakeGui(Log* l) : log(l) {}
    void updateTopGuiComplete() override { log->push_back("gui.complete"); }
    void updateSlider(double) override { log->push_back("gui.slider"); }
    void updateTopGuiLives() override { log->push_back("gui.lives"); }
    void updateTopGuiScore() override { log->push_back("gui.score"); }
    void updateShotsIcos() override { log->push_back("gui.shotsIcos"); }
    void updateLaserCount() override { log->push_back("gui.laserCount"); }
    void playShopBtnAnim() override { log->push_back("gui.shopBtnAnim"); }
};

struct FakeHints : GHintLayer {
    Log* log;
    explicit FakeHints(Log* l) : log(l) {}
    void showHintTxt(int n) override { log->push_back("hint:" + std::to_string(n)); }
};

struct FakeBg : GBgLayer {
    Log* log;
    explicit FakeBg(Log* l) : log(l) {}
    void setBg() override { log->push_back("bg.set"); }
    void bgUpdate() override { log->push_back("bg.update"); }
};

struct FakeEffects : GEffectsLayer {
    Log* log;
    explicit FakeEffects(Log* l) : log(l) {}
    // As with explosions, the logged number is whatever Config::effectTempID holds when the call
    // arrives.
    void playEffect() override { log->push_back("effects.play:" + std::to_string(Config::effectTempID)); }
};

struct FakeEnemies : GEnemiesLayer {
    Log* log;
    bool sawMovedBalls = false;
    explicit FakeEnemies(Log* l) : log(l) {}
    void resetPt() override { log->push_back("enemies.reset"); }
    void uPt(const HitSources&) override { log->push_back("enemies.uPt"); }
    // Answers true, so the enemies never hold back the end of a level; the log entry shows whether
    // the end test got this far.
    bool endCheck() override {
        log->push_back("enemies.end");
        return true;
    }
    void rebuildEffect() override { log->push_back("enemies.rebuildEffect"); }
    void idle() override { log->push_back("enemies.idle"); }
    void takeLaser(const eng::Ref<eng::DisplayObject>&) override { log->push_back("enemies.takeLaser"); }
    void takeMissile(const eng::Ref<eng::DisplayObject>&) override { log->push_back("enemies.takeMissile"); }
    eng::Value describe() const override { return eng::Value::array(); }
};

struct FakeBombs : GBombsLayer {
    Log* log;
    explicit FakeBombs(Log* l) : log(l) {}
    void resetPt() override { log->push_back("bombs.reset"); }
    void uPt(double, const HitSources&) override { log->push_back("bombs.uPt"); }
    void createBomb() override { log->push_back("bombs.bomb"); }
    // Returns a null ref after logging. That is enough here because the enemies' takeLaser and
    // takeMissile fakes ignore their argument.
    eng::Ref<eng::DisplayObject> createLaser(const std::string& kind) override {
        log->push_back("bombs.laser:" + kind);
        return nullptr;
    }
    eng::Ref<eng::DisplayObject> createGuidedMissile() override {
        log->push_back("bombs.missile");
        return nullptr;
    }
    eng::Value describe() const override { return eng::Value::array(); }
};

struct FakeBonuses : GBonusesLayer {
    Log* log;
    // Result of endCheck; a test can set it to false to act as if items were still falling.
    bool done = true;
    explicit FakeBonuses(Log* l) : log(l) {}
    void resetPt() override { log->push_back("bonuses.reset"); }
    int uPt(double) override {
        log->push_back("bonuses.uPt");
        return 0;
    }
    bool endCheck() override {
        log->push_back("bonuses.end");
        return done;
    }
    void createBonus() override { log->push_back("bonuses.create:" + std::to_string(Config::bnsTempID)); }
    eng::Value describe() const override { return eng::Value::array(); }
};

// Owns the log and the layers that write to it. The log is declared first, so it is destroyed
// after the refs below it.
struct Fakes {
    Log log;
    eng::Ref<FakeShots> shots;
    eng::Ref<FakeExplosions> explosions;
    eng::Ref<FakeGui> gui;
    eng::Ref<FakeHints> hints;
    eng::Ref<FakeBg> bg;
    eng::Ref<FakeEffects> effects;
    eng::Ref<FakeEnemies> enemies;
    eng::Ref<FakeBombs> bombs;
    eng::Ref<FakeBonuses> bonuses;
    Fakes() { renew(); }
    // The layers keep the address of this object's log; a copy would have layers that write into
    // the original's log.
    Fakes(const Fakes&) = delete;
    // Fresh layers: a destroyed game disposes the ones it held.
    void renew() {
        // The log itself is not cleared here, only the layers are replaced. startLayout clears it
        // once the new game is on the stage.
        shots = eng::make<FakeShots>(&log);
        explosions = eng::make<FakeExplosions>(&log);
        gui = eng::make<FakeGui>(&log);
        hints = eng::make<FakeHints>(&log);
        bg = eng::make<FakeBg>(&log);
        effects = eng::make<FakeEffects>(&log);
        enemies = eng::make<FakeEnemies>(&log);
        bombs = eng::make<FakeBombs>(&log);
        bonuses = eng::make<FakeBonuses>(&log);
    }
    // The values are matched by position, so this order has to follow the member order of
    // GameLayerSet.
    GameLayerSet set() { return {bg, bonuses, bombs, enemies, explosions, effects, shots, gui, hints}; }
};

// Config laid out for a stage, the level store holding `layout` as level 1.
inline void prepare(double w = 768, double h = 1152) {
    // A fixed seed makes random choices repeat from run to run. A test that wants another sequence
    // must seed again after start.
    eng::Random::game().seed(1);
    // Runs before the layout and the settings below, so that it can't overwrite them. For the same
    // reason a test changes Config only after start.
    Config::init();
    NbxGame::layOut(w, h);
    Config::lives = 3;
    Config::godmode = false;
    Config::CHALLENGE_MODE = false;
    links::setCurrentLevel(1);
}

// Members are destroyed in reverse order, so the subscription goes before the appEvents vector its
// handler fills, and the game ref goes before the fakes and the stage.
class GameTest : public ::testing::Test {
protected:
    eng::Ref<eng::Stage> stage = eng::make<eng::Stage>(768, 1152);
    Fakes fakes;
    eng::Ref<GameMain> game;
    std::vector<std::string> appEvents;
    eng::Subscription appSub;

    // Starts level 1 with the given blocks; the fakes stand in for the other layers.
    void start(const std::string& blocks, const std::string& phoenix = "12.5") { startLayout(level(blocks), phoenix); }
    void startLayout(const std::string& layout, const std::string& phoenix = "12.5") {
        // The level has to be in the store before the game is built, since the game plays from it.
        loadLevel(layout, phoenix);
        prepare(stage->stageWidth(), stage->stageHeight());
        appEvents.clear();
        // Listening starts before the game joins the stage, so events raised on the way in are
        // recorded too. Unlike the log, appEvents is not cleared at the end.
        appSub = stage->on<AppEvent>(AppEvent::APP_EVT, [this](AppEvent& e) { appEvents.push_back(e.eventName); });
        fakes.renew();
        GameMain::Setup setup;
        setup.loadAtlases = false;
        // Captures the fixture and asks for the layers only when the game calls it; renew must
        // therefore have run by then.
        setup.layers = [this] { return fakes.set(); };
        game = eng::make<GameMain>(setup);
        stage->addChild(game);
        // Drops the calls made while the game was set up, so a test sees only what its own actions
        // cause.
        fakes.log.clear();
    }
    // Also called by tests in mid-run to get a fresh game. The null check lets it run before the
    // first start and again after the game is gone.
    void TearDown() override {
        if (game) game->destroy();
        game.reset();
        LevelsHolder::clear();
    }
    GBall& ball(std::size_t i = 0) { return *game->balls()->ballAt(i); }
    // Takes milliseconds, while frame wants seconds: the default of about 16.67 ms is passed as
    // about 0.01667.
    void step(double ms = 1000.0 / 60) { game->frame(ms / 1000); }
};

}  // namespace fx

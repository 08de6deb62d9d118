/*
 * Runs one game from loading to disposal. The constructor starts the atlas load, and once that is
 * done and the object is on the stage, build() creates the layers, subscribes to frames, touches
 * and game events, and starts the level. From then on frame() moves the actors in a fixed order
 * and decides whether the game is lost or won, while touches move the paddle, fire shots and
 * release balls. Actors talk to the layers through named events, whose parameters travel in shared
 * Config fields that must be filled before the event is raised. Config::gRun gates both play and
 * touches, so pausing, winning and losing all clear it.
 */
#include "parts/game/GameMain.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Config.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "events/AppEvents.h"
#include "events/Dispatch.h"
#include "events/GameEvent.h"
#include "events/GameEvents.h"
#include "helpers/BonusHelper.h"
#include "helpers/LevelsHolder.h"
#include "parts/game/GameLinks.h"
#include "vo/PowerUp.h"

namespace {
// The paddle's explosion.
constexpr std::int32_t PADDLE_EFFECT = 1;
// Upper limit and fixed count for the explosions made ready before a level, used by
// prepareExplosions().
constexpr std::size_t MAX_BLOCK_BLASTS = 8, ROCKET_BLASTS = 3;

// Holds the current game weakly, so that looking it up through running() never keeps a finished
// game alive.
eng::Weak<GameMain>& runningGame() {
    static eng::Weak<GameMain> g;
    return g;
}

}  // namespace

GameMain::GameMain() : GameMain(Setup{}) {}

GameMain::GameMain(Setup setup) : setup_(std::move(setup)) {
    // Both vectors hold at most two columns, the paddle's and the ghost's, so they never need to
    // grow during play.
    shotsXVec_.reserve(2);
    padXVec_.reserve(2);
    setVisible(false);
    // A new game withdraws the previous one at once; running() stays empty until build() registers
    // this one.
    runningGame().reset();
    challenge_ = std::make_unique<GameChallenge>([this](const std::string& line) {
        // A peer's score may come in while the game atlases still load.
        if (layers.gui) layers.gui->updateChallengerData(line);
    });
    if (!setup_.loadAtlases) {
        onAssetsLoaded();
        return;
    }
    links::showLoader();
    links::killMenu();
    // The load can finish after this game has been released. The life token tells the callback so,
    // and without that check it would call into a dead object.
    links::loadGame([this, life = lifeToken()] {
        if (!life.expired()) onAssetsLoaded();
    });
}

GameMain::~GameMain() = default;

eng::Ref<GameMain> GameMain::running() { return runningGame().lock(); }

// Does nothing when the game was destroyed during the load or is already built, so a late or
// repeated call is harmless.
void GameMain::onAssetsLoaded() {
    if (destroyed_ || built_) return;
    if (setup_.loadAtlases) {
        links::hideLoader();
        links::initAssetsHolder();
    }
    // The layers and the first level need the stage (metrics, event routing).
    if (stage()) {
        build();
    } else {
        // Not on the stage yet, so building waits for that event. The subscription is dropped when
        // it fires, since one build is enough.
        addedSub_ = on("addedToStage", [this] {
            addedSub_.reset();
            build();
        });
    }
}

// Layers come before the subscriptions because the frame, touch and event handlers use them
// without null checks. The game stays hidden until startLevel() has put everything in place.
void GameMain::build() {
    if (built_ || destroyed_) return;
    built_ = true;
    setVisible(false);
    buildLayers();
    frameSub_ = on<eng::EnterFrameEvent>("enterFrame", [this](eng::EnterFrameEvent& e) { frame(e.passedTime); });
    touchSub_ = on<eng::TouchEvent>("touch", [this](eng::TouchEvent& e) { onTouch(e); });
    gameEvtSub_ = stage()->on<GameEvent>(GameEvent::GAME_EVT, [this](GameEvent& e) { routeGameEvent(e.eventName); });
    runningGame() = std::static_pointer_cast<GameMain>(ref());
    // startLevel() resets only the level's variables, so the values that span a whole game must be
    // reset here first.
    Config::resetGameVars();
    startLevel();
}

// Skips a null layer, as the shared particle layer may be.
void GameMain::add(const eng::Ref<eng::DisplayObject>& layer) {
    if (layer) addChild(layer);
}

void GameMain::buildLayers() {
    // A custom factory may leave layers out. The default factory is handed to completeWith so that
    // the rest of the class can rely on each layer being there.
    layers = setup_.layers ? setup_.layers() : makeGameLayers();
    layers.completeWith(makeGameLayers);
    // A full-field catcher under everything, so that touches anywhere reach the game.
    touchArea_ = eng::make<eng::Quad>(std::max(1, Config::stageW), std::max(1, Config::stageH), 0x000000);
    touchArea_->setAlpha(0);
    addChild(touchArea_);
    blocks_ = eng::make<GBlocksCont>();
    barrier_ = eng::make<GBarrier>();
    ghost_ = eng::make<GGhostPaddle>();
    paddle_ = eng::make<GPaddle>();
    balls_ = eng::make<GBalls>();
    particles_ = links::particleLayer();

    // Children added later are drawn above earlier ones, so this list runs from back to front:
    // blocks lie under the paddles, balls pass over both, and the HUD and hints stay on top.
    // Moving a line changes what covers what.
    add(layers.bg);
    add(blocks_);
    add(layers.bonuses);
    add(layers.bombs);
    add(layers.enemies);
    add(particles_);
    add(layers.explosions);
    add(layers.effects);
    add(barrier_);
    add(ghost_);
    add(paddle_);
    add(layers.shots);
    add(balls_);
    add(layers.gui);
    add(layers.hints);
}

void GameMain::setTouches(bool on) { setTouchable(on); }

// Serves the first level, the next one and a retry alike: the layers are reset, not rebuilt. The
// level variables must be reset first, and the blocks must be laid out before prepareExplosions()
// counts them and before the items are hidden in them.
void GameMain::startLevel() {
    if (!built_) return;
    Config::resetLevelVars(links::currentLevel());
    layers.bg->setBg();
    blocks_->resetPt();
    layers.enemies->resetPt();
    layers.enemies->prepareFor(*layers.effects, *layers.bombs);
    layers.effects->prepare(PADDLE_EFFECT, 1);
    prepareExplosions();
    ghost_->resetPt();
    paddle_->resetPt();
    // After the blocks: the item layer hides the level's items in them.
    layers.bonuses->resetPt();
    balls_->resetPt();
    // False for a fresh level; continueAfterGameOver() passes true, which also empties the shot
    // stocks.
    layers.shots->resetPt(false);
    layers.explosions->resetPt();
    layers.bombs->resetPt();
    layers.gui->updateTopGuiComplete();
    layers.gui->updateSlider(paddle_->x());
    barrier_->enableBarrier(false);
    Config::gRun = true;
    setTouches(true);
    setVisible(true);
    // A one-time flag, set by NbxGame when a level is started directly; clearing it here keeps the
    // animation from playing again on the next level.
    if (Config::playShipAnim && !Config::CHALLENGE_MODE) {
        Config::playShipAnim = false;
        layers.gui->playShopBtnAnim();
    }
    tryHint(0);
    // Raised last on purpose. NbxGame answers by pausing the game and opening the shop, and
    // tryPauseGame() does nothing unless gRun is already true. A normal level therefore opens in
    // the shop and starts moving after the countdown.
    if (!Config::CHALLENGE_MODE) events::raiseApp(this, appevt::ShopTouch);
}

void GameMain::prepareExplosions() {
    // A chain can set off several exploding blocks at once; a volley of
    // missiles blows up a few rockets.
    std::size_t exploding = 0;
    // Adds one for each exploding block, as the comparison counts as 1 or 0.
    for (const auto& b : blocks_->blocks()) exploding += b->blockID == GBlockBase::EXPLODING;
    // With 12 exploding blocks 8 blasts are prepared, with 2 only 2, and with none 0; the rocket
    // count does not depend on the level.
    layers.explosions->prepare(std::min(exploding, MAX_BLOCK_BLASTS), ROCKET_BLASTS);
}

// Unlike a plain startLevel(), this also throws away what was carried over from earlier levels.
void GameMain::restartGame() {
    Config::resetGameVars();
    startLevel();
}

// Ignored when play is already stopped, so a pause click after a win or a loss cannot open the
// pause menu over the result.
void GameMain::tryPauseGame(bool showPauseMenu) {
    if (!Config::gRun) return;
    Config::gRun = false;
    setTouches(false);
    if (showPauseMenu) events::raiseApp(this, appevt::ShowPauseMenu);
}

void GameMain::tryUnPauseGame() {
    if (Config::gRun) return;
    Config::gRun = true;
    setTouches(true);
}

void GameMain::tryHint(int n) {
    // Numbers outside the list are ignored. The hint is marked as done before it is shown, so each
    // one appears once.
    if (n < 0 || n >= static_cast<int>(Config::hintsDone.size()) || Config::hintsDone[static_cast<std::size_t>(n)])
        return;
    Config::hintsDone[static_cast<std::size_t>(n)] = true;
    layers.hints->showHintTxt(n);
}

// Keeps the whole paddle inside the field, not just its centre. With padLeft 20 and a paddle 100
// wide, x stays between 70 and GAME_W - 30. The paddle must not be wider than the field, since
// std::clamp needs the lower bound to be no greater than the upper.
double GameMain::clampToField(double x) const {
    const double half = Config::paddleWidth / 2.0;
    return std::clamp(x, Config::padLeft + half, Config::padLeft + Config::GAME_W - half);
}

// The ghost follows the first ball by itself. With no ball in play it keeps its place, and the
// count must be checked before ballAt(0).
void GameMain::placeGhost() {
    if (!ghost_->isActive() || balls_->count() == 0) return;
    ghost_->setX(clampToField(balls_->ballAt(0)->x()));
}

HitSources GameMain::hitSources() const { return HitSources{Config::ballsVec, *layers.shots, *layers.explosions}; }

// Input moves first, then shots, explosions and balls, and only then the things they can hit, so
// that blocks, enemies and bombs test against this frame's positions. The end of the game is
// judged last.
void GameMain::frame(double t) {
    if (!Config::gRun || !built_) return;
    // Milliseconds for the actors: a frame of 0.016 s gives 16.
    Config::fDf = t * 1000;
    Config::lvlTime += t;
    if (Config::lvlTime >= 1 && !Config::timedBonuses.empty()) {
        // Subtracts one second instead of zeroing, so the remainder carries over: 1.02 becomes
        // 0.02 and the seconds do not drift.
        Config::lvlTime -= 1;
        Config::lvlSec += 1;
        // Zero means that no item is due in this second.
        if (std::int32_t v = BonusHelper::tryGetTimedBonus()) {
            Config::bnsTempID = v;
            // For a random value between 0 and 1 the item appears from padLeft + 192 to padLeft +
            // 576, and from 50 to 100 above padTop. A draw of 0.5 for both gives padLeft + 384 and
            // padTop - 75.
            Config::bnsTempX = Config::padLeft + 192 + static_cast<int>(std::lround(eng::Random::game().next() * 384));
            Config::bnsTempY = Config::padTop - 50 - static_cast<int>(std::lround(eng::Random::game().next() * 50));
            events::raiseGame(this, gameevt::CreateBonus);
        }
    }
    layers.bg->bgUpdate();
    ghost_->uPaddle();
    paddle_->uPaddle();
    layers.gui->updateSlider(paddle_->x());
    // The paddle comes first and the ghost second, if active. The balls get this list as the
    // columns to bounce on.
    padXVec_.clear();
    padXVec_.push_back(paddle_->x());
    if (ghost_->isActive()) {
        // Done before the balls move, so the ghost stands where the first ball was at the end of
        // the last frame.
        placeGhost();
        padXVec_.push_back(ghost_->x());
    }
    // A slowed ball regains its speed gradually, at 1 per 35000 ms: from 0.5 it takes 17.5 s to
    // reach 1. The clock stands still while the first ball is held on the paddle.
    if (Config::spdSlowVal < 1 && balls_->count() > 0 && !balls_->ballAt(0)->padLocked) {
        Config::spdSlowVal += Config::fDf / 35000;
        if (Config::spdSlowVal >= 1) Config::spdSlowVal = 1;
    }
    layers.shots->uPt();
    layers.explosions->uPt();
    balls_->uPt(padXVec_);
    const HitSources hits = hitSources();
    blocks_->uPt(hits);
    layers.enemies->uPt(hits);
    // Zero stands for no hint here, so hint 0 can only come from startLevel().
    if (int hint = layers.bonuses->uPt(paddle_->x())) tryHint(hint);
    layers.bombs->uPt(paddle_->x(), hits);

    // Checked before the win and returns at once, so a frame that loses the last life and clears
    // the last block counts as a loss only.
    if (Config::lives <= 0) {
        gameOver();
        return;
    }
    // A life caught in the frame that lost the last ball: play on with a held ball.
    if (balls_->count() == 0) {
        balls_->addBall(true, static_cast<int>(paddle_->x()), Config::padY - Config::BALL_R);
    }
    // Blocks, enemies and items must all be finished. levelComplete() clears gRun, so the win is
    // reported once.
    if (blocks_->endCheck() && layers.enemies->endCheck() && layers.bonuses->endCheck()) {
        levelComplete();
    }
}

// Unlocks the next level and reports the win, but starts nothing: NbxGame shows the result, and
// the player's button leads on.
void GameMain::levelComplete() {
    Config::gRun = false;
    setTouches(false);
    balls_->stopParticles();
    const std::uint32_t level = links::currentLevel();
    // The last level has no next one to open.
    if (!LevelsHolder::isLastLevel(level)) links::unlockNextLevel(level);
    events::raiseApp(this, appevt::LvlComplete);
}

void GameMain::gameOver() {
    Config::gRun = false;
    setTouches(false);
    events::raiseApp(this, appevt::GameOver);
}

void GameMain::onTouch(eng::TouchEvent& e) {
    e.forEachTouch(this, [this](eng::Touch& t) {
        switch (t.phase) {
            case eng::TouchPhase::Began: touchBegan(t.globalX, t.globalY); break;
            case eng::TouchPhase::Moved: touchMoved(t.globalX, t.globalY); break;
            case eng::TouchPhase::Ended: touchEnded(); break;
            default: break;
        }
    });
}

// Only touches in the bottom zone steer. With stageH 1024 and dragZone 220, a touch at y 800
// leaves the paddle alone and one at 804 moves it. A press passes snap as true, a drag as false.
void GameMain::movePaddle(double x, double y, bool snap) {
    if (y < Config::stageH - Config::dragZone) return;
    paddle_->updateX(clampToField(x), snap);
}

// Presses in the strip down to topBorder are ignored. The paddle is moved before its x is read, so
// the shot leaves from the new place, and an active ghost fires along with it.
void GameMain::touchBegan(double x, double y) {
    if (!Config::gRun || !built_ || y <= Config::topBorder) return;
    tapStart_ = true;
    movePaddle(x, y, true);
    shotsXVec_.clear();
    shotsXVec_.push_back(paddle_->x());
    if (ghost_->isActive()) shotsXVec_.push_back(ghost_->x());
    if (layers.shots->createShot(x, y, shotsXVec_)) {
        layers.gui->updateShotsIcos();
    }
}

void GameMain::touchMoved(double x, double y) {
    if (!Config::gRun || !built_) return;
    movePaddle(x, y, false);
}

// Releases held balls only when the press itself was accepted by touchBegan(). A finger lifted
// after closing a menu does nothing, and the flag is cleared even if the game was paused in
// between.
void GameMain::touchEnded() {
    if (!tapStart_) return;
    tapStart_ = false;
    if (Config::gRun && built_) balls_->tryReleaseBalls(paddle_->x());
}

// Applies the power-up that the sender left in Config::tempUseBonus. The paddle and its ghost are
// always changed together so that their size and canons match.
void GameMain::useBonus() {
    auto canons = [this] {
        ghost_->updateCanon();
        paddle_->updateCanon();
    };
    switch (static_cast<PowerUp>(Config::tempUseBonus)) {
        case PowerUp::ExtraLife: layers.gui->updateTopGuiLives(); break;
        case PowerUp::Fireball: balls_->activateFireballs(); break;
        case PowerUp::Laser:
        case PowerUp::DoubleLaser:
            tryHint(2);
            canons();
            layers.gui->updateShotsIcos();
            break;
        case PowerUp::MultiBall: balls_->activateBallsBonus(); break;
        case PowerUp::WidePaddle:
            ghost_->enlargePaddle(true, true);
            paddle_->enlargePaddle(true, true);
            break;
        case PowerUp::Barrier: barrier_->enableBarrier(true); break;
        case PowerUp::GhostPaddle:
            ghost_->activateGhost(true);
            // Must follow the activation, as placeGhost() ignores an inactive ghost; it puts the
            // ghost under the first ball without waiting for the next frame.
            placeGhost();
            break;
        // Shows its own hint, then shares the rest with the plain missile.
        case PowerUp::GuidedMissile: tryHint(3); [[fallthrough]];
        case PowerUp::Missile:
            canons();
            layers.gui->updateShotsIcos();
            break;
        default: break;  // slow ball and gems: the sender applied them; the blank ids do nothing
    }
}

// When a fireball is needed and addFireball() cannot supply it through the blocks, the item drops
// from above the field instead. The layer is called directly, so the hint tied to the CreateBonus
// event is not shown.
void GameMain::fireballCheck() {
    if (blocks_->needFireball() && !blocks_->addFireball()) {
        Config::bnsTempID = itemValueOf(PowerUp::Fireball);
        Config::bnsTempX = Config::padLeft + 384;
        Config::bnsTempY = Config::padTop - 50;
        layers.bonuses->createBonus();
    }
}

void GameMain::createEnemyLaser(bool big) {
    auto laser = layers.bombs->createLaser(big ? "big" : "fire");
    // Only the laser gunner holds its beam; a fire bolt flies on its own.
    if (big) layers.enemies->takeLaser(laser);
}

void GameMain::disablePaddle() {
    // The event carries only a name, so the effect's id and place must be in Config before it is
    // raised.
    Config::effectTempID = PADDLE_EFFECT;
    Config::effectTempX = static_cast<int>(paddle_->x());
    Config::effectTempY = static_cast<int>(paddle_->y());
    events::raiseGame(this, gameevt::PlayEffect);
    layers.gui->updateTopGuiLives();
    paddle_->disablePaddle();
    ghost_->enlargePaddle(false, false);
    paddle_->enlargePaddle(false, false);
    layers.enemies->idle();
}

// Resumes the same level with its blocks as they stand. Lives are not changed here: if they are
// still zero, the next frame ends the game again. Unpausing comes last, when paddle and balls are
// back in place.
void GameMain::continueAfterGameOver() {
    layers.shots->resetPt(true);
    layers.gui->updateLaserCount();
    layers.gui->updateShotsIcos();  // the emptied stocks show on the gauges too
    paddle_->resetPt();
    ghost_->updateCanon();
    layers.gui->updateTopGuiLives();
    balls_->resetPt();
    tryUnPauseGame();
}

// Captureless lambdas in a static member can reach private members and still be stored as plain
// function pointers. The keys are views, so the names must live as long as the program.
const std::unordered_map<std::string_view, void (*)(GameMain&)>& GameMain::gameEventRoutes() {
    using namespace gameevt;
    static const std::unordered_map<std::string_view, void (*)(GameMain&)> routes{
        {UseBonus, [](GameMain& g) { g.useBonus(); }},
        {GuiUpdateScore,
         [](GameMain& g) {
             g.layers.gui->updateTopGuiScore();
             if (g.challenge_) g.challenge_->scoreChanged(Config::lvlScore);
         }},
        {GuiUpdateLives,
         [](GameMain& g) {
             g.layers.gui->updateTopGuiLives();
             g.paddle_->godMode();
         }},
        {BarrierHit, [](GameMain& g) { g.barrier_->enableBarrier(false); }},
        {PlayEffect, [](GameMain& g) { g.layers.effects->playEffect(); }},
        {CreateBonus,
         [](GameMain& g) {
             // Only item ids below 1000 bring up the hint about items.
             if (Config::bnsTempID < 1000) g.tryHint(1);
             g.layers.bonuses->createBonus();
         }},
        {CreateExplosion, [](GameMain& g) { g.layers.explosions->createExplosion(); }},
        {CanonUpdate,
         [](GameMain& g) {
             g.ghost_->updateCanon();
             g.paddle_->updateCanon();
         }},
        {FireballCheck, [](GameMain& g) { g.fireballCheck(); }},
        {Rebuild,
         [](GameMain& g) {
             g.layers.enemies->rebuildEffect();
             g.blocks_->rebuildBlock();
         }},
        {CreateBomb, [](GameMain& g) { g.layers.bombs->createBomb(); }},
        {CreateLaser, [](GameMain& g) { g.createEnemyLaser(true); }},
        {CreateFireLaser, [](GameMain& g) { g.createEnemyLaser(false); }},
        {CreateGuidedMissile,
         [](GameMain& g) { g.layers.enemies->takeMissile(g.layers.bombs->createGuidedMissile()); }},
        {DisablePaddle, [](GameMain& g) { g.disablePaddle(); }},
        {GameOverContinue, [](GameMain& g) { g.continueAfterGameOver(); }},
    };
    return routes;
}

// Events are dropped before the build and after destroy(), when the layers cannot be used. An
// unknown name is only logged.
void GameMain::routeGameEvent(const std::string& name) {
    if (!built_ || destroyed_) return;
    const auto& routes = gameEventRoutes();
    if (auto it = routes.find(name); it != routes.end()) {
        it->second(*this);
    } else {
        eng::debugOut("UNDEFINED GameEvent - " + name);
    }
}

// Can be called again without effect. The subscriptions go first, so that no frame, touch or event
// reaches a game that is half taken apart.
void GameMain::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    frameSub_.reset();
    touchSub_.reset();
    gameEvtSub_.reset();
    addedSub_.reset();
    if (challenge_) challenge_->stop();
    // Withdraws the entry only if it is this game's own, since another game may have registered
    // meanwhile.
    if (runningGame().lock().get() == this) runningGame().reset();
    if (!built_) {
        removeFromParent(true);
        return;
    }
    if (paddle_) paddle_->destroy();
    // The shared particle layer is borrowed, never disposed.
    if (particles_) removeChild(particles_, false);
    // The array holds its own references, so each layer lives until the loop has removed it,
    // whatever the removal releases.
    const eng::Ref<eng::DisplayObject> order[] = {
        layers.bg, blocks_,      barrier_,          ghost_,     paddle_,      layers.bonuses, layers.enemies,
        balls_,    layers.shots, layers.explosions, layers.gui, layers.bombs, layers.effects, layers.hints};
    for (const auto& layer : order) {
        if (layer) removeChild(layer, true);
    }
    removeFromParent(true);
}

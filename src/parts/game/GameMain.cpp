#include "parts/game/GameMain.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "Config.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "events/Dispatch.h"
#include "events/GameEvent.h"
#include "helpers/BonusHelper.h"
#include "helpers/LevelsHolder.h"
#include "parts/game/GameLinks.h"

namespace {
eng::Weak<GameMain>& runningGame() {
    static eng::Weak<GameMain> g;
    return g;
}

template <class L, class F>
void with(const eng::Ref<L>& layer, F&& fn) {
    if (layer) fn(*layer);
}

}  // namespace

GameMain::GameMain() : GameMain(Setup{}) {}

GameMain::GameMain(Setup setup) : setup_(std::move(setup)) {
    shotsXVec_.reserve(2);
    padXVec_.reserve(2);
    setVisible(false);
    runningGame().reset();
    challenge_ = std::make_unique<GameChallenge>([this](const std::string& line) {
        with(layers.gui, [&](GameGUILayer& l) { l.updateChallengerData(line); });
    });
    if (!setup_.loadAtlases) {
        onAssetsLoaded();
        return;
    }
    links::showLoader();
    links::killMenu();
    std::weak_ptr<bool> alive = alive_;
    links::loadGame([this, alive] {
        if (!alive.expired()) onAssetsLoaded();
    });
}

GameMain::~GameMain() { *alive_ = false; }

eng::Ref<GameMain> GameMain::running() { return runningGame().lock(); }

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
        addedSub_ = on("addedToStage", [this] {
            addedSub_.reset();
            build();
        });
    }
}

void GameMain::build() {
    if (built_ || destroyed_) return;
    built_ = true;
    setVisible(false);
    buildLayers();
    frameSub_ = on<eng::EnterFrameEvent>("enterFrame", [this](eng::EnterFrameEvent& e) { frame(e.passedTime); });
    touchSub_ = on<eng::TouchEvent>("touch", [this](eng::TouchEvent& e) { onTouch(e); });
    gameEvtSub_ = stage()->on<GameEvent>(GameEvent::GAME_EVT, [this](GameEvent& e) { routeGameEvent(e.eventName); });
    runningGame() = std::static_pointer_cast<GameMain>(ref());
    Config::resetGameVars();
    startLevel();
}

void GameMain::add(const eng::Ref<eng::DisplayObject>& layer) {
    if (layer) addChild(layer);
}

void GameMain::buildLayers() {
    layers = setup_.layers ? setup_.layers() : GameLayerSet{};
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

void GameMain::startLevel() {
    if (!built_) return;
    Config::resetLevelVars(links::currentLevel());
    with(layers.bg, [](GBgLayer& l) { l.setBg(); });
    blocks_->resetPt();
    with(layers.enemies, [](GEnemiesLayer& l) { l.resetPt(); });
    ghost_->resetPt();
    paddle_->resetPt();
    // After the blocks: the item layer hides the level's items in them.
    with(layers.bonuses, [](GBonusesLayer& l) { l.resetPt(); });
    balls_->resetPt();
    with(layers.shots, [](GShotsLayer& l) { l.resetPt(false); });
    with(layers.explosions, [](GExplosionsLayer& l) { l.resetPt(); });
    with(layers.bombs, [](GBombsLayer& l) { l.resetPt(); });
    with(layers.gui, [this](GameGUILayer& l) {
        l.updateTopGuiComplete();
        l.updateSlider(paddle_->x());
    });
    barrier_->enableBarrier(false);
    Config::gRun = true;
    setTouches(true);
    setVisible(true);
    if (Config::playShipAnim && !Config::CHALLENGE_MODE) {
        Config::playShipAnim = false;
        with(layers.gui, [](GameGUILayer& l) { l.playShopBtnAnim(); });
    }
    tryHint(0);
    if (!Config::CHALLENGE_MODE) events::raiseApp(this, "ShopTouch");
}

void GameMain::restartGame() {
    Config::resetGameVars();
    startLevel();
}

void GameMain::tryPauseGame(bool showPauseMenu) {
    if (!Config::gRun) return;
    Config::gRun = false;
    setTouches(false);
    if (showPauseMenu) events::raiseApp(this, "ShowPauseMenu");
}

void GameMain::tryUnPauseGame() {
    if (Config::gRun) return;
    Config::gRun = true;
    setTouches(true);
}

void GameMain::tryHint(int n) {
    if (n < 0 || n >= static_cast<int>(Config::hintsDone.size()) || Config::hintsDone[static_cast<std::size_t>(n)]) return;
    Config::hintsDone[static_cast<std::size_t>(n)] = true;
    with(layers.hints, [n](GHintLayer& l) { l.showHintTxt(n); });
}

double GameMain::clampToField(double x) const {
    const double half = Config::paddleWidth / 2.0;
    return std::clamp(x, Config::padLeft + half, Config::padLeft + Config::GAME_W - half);
}

void GameMain::placeGhost() {
    if (!ghost_->isActive() || balls_->count() == 0) return;
    ghost_->setX(clampToField(balls_->ballAt(0)->x()));
}

HitSources GameMain::hitSources() const {
    return HitSources{Config::ballsVec, layers.shots.get(), layers.explosions.get()};
}

void GameMain::frame(double t) {
    if (!Config::gRun || !built_) return;
    Config::fDf = t * 1000;
    Config::lvlTime += t;
    if (Config::lvlTime >= 1 && !Config::timedBonuses.empty()) {
        Config::lvlTime -= 1;
        Config::lvlSec += 1;
        if (std::int32_t v = BonusHelper::tryGetTimedBonus()) {
            Config::bnsTempID = v;
            Config::bnsTempX = Config::padLeft + 192 + static_cast<int>(std::lround(eng::Random::game().next() * 384));
            Config::bnsTempY = Config::padTop - 50 - static_cast<int>(std::lround(eng::Random::game().next() * 50));
            events::raiseGame(this, "CreateBonus");
        }
    }
    with(layers.bg, [](GBgLayer& l) { l.bgUpdate(); });
    ghost_->uPaddle();
    paddle_->uPaddle();
    with(layers.gui, [this](GameGUILayer& l) { l.updateSlider(paddle_->x()); });
    padXVec_.clear();
    padXVec_.push_back(paddle_->x());
    if (ghost_->isActive()) {
        placeGhost();
        padXVec_.push_back(ghost_->x());
    }
    if (Config::spdSlowVal < 1 && balls_->count() > 0 && !balls_->ballAt(0)->padLocked) {
        Config::spdSlowVal += Config::fDf / 35000;
        if (Config::spdSlowVal >= 1) Config::spdSlowVal = 1;
    }
    with(layers.shots, [](GShotsLayer& l) { l.uPt(); });
    with(layers.explosions, [](GExplosionsLayer& l) { l.uPt(); });
    balls_->uPt(padXVec_);
    const HitSources hits = hitSources();
    blocks_->uPt(hits);
    with(layers.enemies, [&](GEnemiesLayer& l) { l.uPt(hits); });
    if (layers.bonuses) {
        if (int hint = layers.bonuses->uPt(paddle_->x())) tryHint(hint);
    }
    with(layers.bombs, [&](GBombsLayer& l) { l.uPt(paddle_->x(), hits); });

    if (Config::lives <= 0) {
        gameOver();
        return;
    }
    // A life caught in the frame that lost the last ball: play on with a held ball.
    if (balls_->count() == 0) {
        balls_->addBall(true, static_cast<int>(paddle_->x()), Config::padY - Config::BALL_R);
    }
    if (blocks_->endCheck() && (!layers.enemies || layers.enemies->endCheck()) &&
        (!layers.bonuses || layers.bonuses->endCheck())) {
        levelComplete();
    }
}

void GameMain::levelComplete() {
    Config::gRun = false;
    setTouches(false);
    balls_->stopParticles();
    const std::uint32_t level = links::currentLevel();
    // The last level has no next one to open.
    if (!LevelsHolder::isLastLevel(level)) links::unlockNextLevel(level);
    events::raiseApp(this, "LvlComplete");
}

void GameMain::gameOver() {
    Config::gRun = false;
    setTouches(false);
    events::raiseApp(this, "GameOver");
}

void GameMain::onTouch(eng::TouchEvent& e) {
    for (eng::Touch* t : e.getTouches(this)) {
        switch (t->phase) {
            case eng::TouchPhase::Began: touchBegan(t->globalX, t->globalY); break;
            case eng::TouchPhase::Moved: touchMoved(t->globalX, t->globalY); break;
            case eng::TouchPhase::Ended: touchEnded(); break;
            default: break;
        }
    }
}

void GameMain::movePaddle(double x, double y, bool snap) {
    if (y < Config::stageH - Config::dragZone) return;
    paddle_->updateX(clampToField(x), snap);
}

void GameMain::touchBegan(double x, double y) {
    if (!Config::gRun || !built_ || y <= Config::topBorder) return;
    tapStart_ = true;
    movePaddle(x, y, true);
    shotsXVec_.clear();
    shotsXVec_.push_back(paddle_->x());
    if (ghost_->isActive()) shotsXVec_.push_back(ghost_->x());
    if (layers.shots && layers.shots->createShot(x, y, shotsXVec_)) {
        with(layers.gui, [](GameGUILayer& l) { l.updateShotsIcos(); });
    }
}

void GameMain::touchMoved(double x, double y) {
    if (!Config::gRun || !built_) return;
    movePaddle(x, y, false);
}

void GameMain::touchEnded() {
    if (!tapStart_) return;
    tapStart_ = false;
    if (Config::gRun && built_) balls_->tryReleaseBalls(paddle_->x());
}

void GameMain::useBonus() {
    const std::int32_t id = Config::tempUseBonus;
    auto canons = [this] {
        ghost_->updateCanon();
        paddle_->updateCanon();
    };
    switch (id) {
        case 0: with(layers.gui, [](GameGUILayer& l) { l.updateTopGuiLives(); }); break;
        case 1: balls_->activateFireballs(); break;
        case 2:
        case 3:
            tryHint(2);
            canons();
            with(layers.gui, [](GameGUILayer& l) { l.updateShotsIcos(); });
            break;
        case 4: balls_->activateBallsBonus(); break;
        case 6:
            ghost_->enlargePaddle(true, true);
            paddle_->enlargePaddle(true, true);
            break;
        case 7: barrier_->enableBarrier(true); break;
        case 8:
            ghost_->activateGhost(true);
            placeGhost();
            break;
        case 11:
            tryHint(3);
            [[fallthrough]];
        case 10:
            canons();
            with(layers.gui, [](GameGUILayer& l) { l.updateShotsIcos(); });
            break;
        default: break;  // slow ball and gems: the sender applied them
    }
}


void GameMain::routeGameEvent(const std::string& name) {
    if (!built_ || destroyed_) return;
    auto hud = [this](auto fn) { with(layers.gui, fn); };
    if (name == "UseBonus") {
        useBonus();
    } else if (name == "GuiUpdateScore") {
        hud([](GameGUILayer& l) { l.updateTopGuiScore(); });
        if (challenge_) challenge_->scoreChanged(Config::lvlScore);
    } else if (name == "GuiUpdateLives") {
        hud([](GameGUILayer& l) { l.updateTopGuiLives(); });
        paddle_->godMode();
    } else if (name == "BarrierHit") {
        barrier_->enableBarrier(false);
    } else if (name == "PlayEffect") {
        with(layers.effects, [](GEffectsLayer& l) { l.playEffect(); });
    } else if (name == "CreateBonus") {
        if (Config::bnsTempID < 1000) tryHint(1);
        with(layers.bonuses, [](GBonusesLayer& l) { l.createBonus(); });
    } else if (name == "CreateExplosion") {
        with(layers.explosions, [](GExplosionsLayer& l) { l.createExplosion(); });
    } else if (name == "CanonUpdate") {
        ghost_->updateCanon();
        paddle_->updateCanon();
    } else if (name == "FireballCheck") {
        if (blocks_->needFireball() && !blocks_->addFireball()) {
            Config::bnsTempID = 101;
            Config::bnsTempX = Config::padLeft + 384;
            Config::bnsTempY = Config::padTop - 50;
            with(layers.bonuses, [](GBonusesLayer& l) { l.createBonus(); });
        }
    } else if (name == "Rebuild") {
        with(layers.enemies, [](GEnemiesLayer& l) { l.rebuildEffect(); });
        blocks_->rebuildBlock();
    } else if (name == "CreateBomb") {
        with(layers.bombs, [](GBombsLayer& l) { l.createBomb(); });
    } else if (name == "CreateLaser" || name == "CreateFireLaser") {
        if (!layers.bombs) return;
        auto laser = layers.bombs->createLaser(name == "CreateLaser" ? "big" : "fire");
        if (name == "CreateLaser") with(layers.enemies, [&](GEnemiesLayer& l) { l.takeLaser(laser); });
    } else if (name == "CreateGuidedMissile") {
        if (!layers.bombs) return;
        auto missile = layers.bombs->createGuidedMissile();
        with(layers.enemies, [&](GEnemiesLayer& l) { l.takeMissile(missile); });
    } else if (name == "DisablePaddle") {
        Config::effectTempID = 1;
        Config::effectTempX = static_cast<int>(paddle_->x());
        Config::effectTempY = static_cast<int>(paddle_->y());
        events::raiseGame(this, "PlayEffect");
        hud([](GameGUILayer& l) { l.updateTopGuiLives(); });
        paddle_->disablePaddle();
        ghost_->enlargePaddle(false, false);
        paddle_->enlargePaddle(false, false);
        with(layers.enemies, [](GEnemiesLayer& l) { l.idle(); });
    } else if (name == "GameOverContinue") {
        with(layers.shots, [](GShotsLayer& l) { l.resetPt(true); });
        hud([](GameGUILayer& l) {
            l.updateLaserCount();
            l.updateShotsIcos();  // the emptied stocks show on the gauges too
        });
        paddle_->resetPt();
        ghost_->updateCanon();
        hud([](GameGUILayer& l) { l.updateTopGuiLives(); });
        balls_->resetPt();
        tryUnPauseGame();
    } else {
        eng::debugOut("UNDEFINED GameEvent - " + name);
    }
}

const std::vector<std::string>& GameMain::gameEventNames() {
    static const std::vector<std::string> names{
        "UseBonus",   "GuiUpdateScore", "GuiUpdateLives", "BarrierHit",      "PlayEffect",
        "CreateBonus", "CreateExplosion", "CanonUpdate",  "FireballCheck",   "Rebuild",
        "CreateBomb", "CreateLaser",    "CreateFireLaser", "CreateGuidedMissile", "DisablePaddle",
        "GameOverContinue"};
    return names;
}

void GameMain::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    frameSub_.reset();
    touchSub_.reset();
    gameEvtSub_.reset();
    addedSub_.reset();
    if (challenge_) challenge_->stop();
    if (runningGame().lock().get() == this) runningGame().reset();
    if (!built_) {
        removeFromParent(true);
        return;
    }
    if (paddle_) paddle_->destroy();
    // The shared particle layer is borrowed, never disposed.
    if (particles_) removeChild(particles_, false);
    const eng::Ref<eng::DisplayObject> order[] = {
        layers.bg, blocks_,  barrier_, ghost_,         paddle_,         layers.bonuses, layers.enemies, balls_,
        layers.shots, layers.explosions, layers.gui, layers.bombs, layers.effects, layers.hints};
    for (const auto& layer : order) {
        if (layer) removeChild(layer, true);
    }
    removeFromParent(true);
}

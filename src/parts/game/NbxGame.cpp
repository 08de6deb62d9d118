/*
 * Connects the menus, the game and the app's screens. Once on the stage it works out the field's
 * margins, then listens there for button and app events and looks each name up in a table of
 * actions. Those actions show an overlay menu, steer the single GameMain or switch the app to
 * another screen. A level runs in a loop: the game pauses or ends and raises an event, a menu
 * opens, and the player's button or the countdown sets the game going again.
 */
#include "parts/game/NbxGame.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "Config.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/display/Stage.h"
#include "events/AppEvent.h"
#include "events/AppEvents.h"
#include "events/ButtonEvent.h"
#include "events/ButtonNames.h"
#include "parts/game/GameLinks.h"
#include "parts/game/GameMain.h"
#include "parts/menus/MenuOvers.h"
#include "states/Home.h"
#include "states/Login.h"
#include "states/Map.h"

namespace {

using Action = std::function<void(NbxGame&)>;
// Pairs an event name with what it does; the tables are searched from top to bottom.
struct Route {
    const char* name;
    Action action;
};

}  // namespace

// The routing tables: each name and what it leads to.
struct NbxGameRoutes {
    // Built on first use and kept for good, so references to the table stay valid.
    static const std::vector<Route>& buttons() {
        static const std::vector<Route> table{
            {btn::MnMenuStart, [](NbxGame& g) { g.changeState(NbxGame::Screen::Map); }},
            {btn::MnMenuHowTo, [](NbxGame& g) { g.showMenu(MenuOvers::HOW_TO_PLAY); }},
            {btn::MnMenuConnect, [](NbxGame& g) { g.changeState(NbxGame::Screen::Login); }},
            {btn::HowToBack, [](NbxGame& g) { g.showMenu(MenuOvers::MAIN_MENU); }},
            {btn::Challenge, [](NbxGame& g) { g.showMenu(MenuOvers::LEVEL_SELECT); }},
            {btn::MnLvlSelectBack, [](NbxGame& g) { g.changeState(NbxGame::Screen::Home); }},
            {btn::LvlSelect, [](NbxGame& g) { g.startLevelPath(); }},
            {btn::GuiPauseClick, [](NbxGame& g) { g.pauseGame(true); }},
            {btn::GuiShopClick,
             [](NbxGame& g) {
                 // False, because the shop opens in place of the pause menu.
                 g.pauseGame(false);
                 g.showMenu(MenuOvers::SHOP);
             }},
            {btn::ShopGameBack,
             [](NbxGame& g) {
                 // The game stays paused behind the countdown; only the CountdownEnd event sets it
                 // going.
                 g.showMenu(MenuOvers::COUNTDOWN);
                 g.updateTopGuiComplete();
             }},
            {btn::ShopUpdate, [](NbxGame& g) { g.shopUpdate(); }},
            {btn::PauseContinue, [](NbxGame& g) { g.showMenu(MenuOvers::COUNTDOWN); }},
            {btn::LvlCompNext,
             [](NbxGame& g) {
                 g.hideMenu();
                 g.nextLevel();
             }},
            {btn::EndAllLevels,
             [](NbxGame& g) {
                 // Both endings share one menu, and this flag tells them apart: true after the
                 // last level, false when the lives ran out.
                 Config::lastLevel = true;
                 g.showMenu(MenuOvers::GAME_OVER);
             }},
            {btn::LvlRetry,
             [](NbxGame& g) {
                 g.hideMenu();
                 g.retryLevel();
             }},
            {btn::GmOverContinue, [](NbxGame& g) { g.hideMenu(); }},
            {btn::LvlCompSelect, [](NbxGame& g) { g.leaveGame(); }},
        };
        return table;
    }
    static const std::vector<Route>& apps() {
        static const std::vector<Route> table{
            {appevt::ShopTouch,
             [](NbxGame& g) {
                 g.pauseGame(false);
                 g.showMenu(MenuOvers::SHOP);
             }},
            {appevt::ShowPauseMenu, [](NbxGame& g) { g.showMenu(MenuOvers::PAUSE); }},
            {appevt::CountdownEnd,
             [](NbxGame& g) {
                 g.hideMenu();
                 g.unpauseGame();
             }},
            {appevt::PauseQuitGame, [](NbxGame& g) { g.leaveGame(); }},
            {appevt::LvlComplete, [](NbxGame& g) { g.showMenu(MenuOvers::RESULT_BOX); }},
            {appevt::GameOver,
             [](NbxGame& g) {
                 Config::lastLevel = false;
                 g.showMenu(MenuOvers::GAME_OVER);
             }},
        };
        return table;
    }
    // The first matching name wins. False means that nothing matched, which the callers log.
    static bool route(NbxGame& g, const std::vector<Route>& table, const std::string& name) {
        for (const Route& r : table) {
            if (name == r.name) {
                r.action(g);
                return true;
            }
        }
        return false;
    }
    static std::vector<std::string> names(const std::vector<Route>& table) {
        std::vector<std::string> out;
        for (const Route& r : table) out.emplace_back(r.name);
        return out;
    }
};

// A start level of 0 opens the main menu, any other number goes straight into that level. Setup
// waits for the stage because its size is needed, and started_ keeps a second adding from starting
// everything twice.
NbxGame::NbxGame(std::uint32_t startLvl) : directStartLvl_(startLvl) {
    addedSub_ = on("addedToStage", [this] {
        if (started_) return;
        started_ = true;
        layOut(stage()->stageWidth(), stage()->stageHeight());
        start();
    });
}

NbxGame::~NbxGame() = default;

// Centres the field on the stage. A stage 101 higher than GAME_H gets 51 above and 50 below, and
// the second margin is computed as the remainder so that the two always add up. On an axis with no
// spare room the margins keep the values they had.
void NbxGame::layOut(double stageWidth, double stageHeight) {
    Config::stageH = static_cast<std::int32_t>(stageHeight);
    Config::stageW = static_cast<std::int32_t>(stageWidth);
    // Half up: an odd margin gives the extra pixel to the top (left) side.
    if (stageHeight != Config::GAME_H) {
        Config::padTop = static_cast<std::int32_t>(std::floor((stageHeight - Config::GAME_H) / 2 + 0.5));
        Config::padBtm = static_cast<std::int32_t>(stageHeight - Config::GAME_H - Config::padTop);
    }
    if (stageWidth != Config::GAME_W) {
        Config::padLeft = static_cast<std::int32_t>(std::floor((stageWidth - Config::GAME_W) / 2 + 0.5));
        Config::padRight = static_cast<std::int32_t>(stageWidth - Config::GAME_W - Config::padLeft);
    }
    Config::topBorder = Config::padTop + 96;
    Config::padOffY = Config::padBtm + 180;
    Config::dragZone = Config::padBtm + 220;
    // The bottom margin is part of padOffY, so the paddle line sits 180 above the field's lower
    // edge on any stage height. The drag zone starts 40 higher, at 220.
    Config::padY = Config::stageH - Config::padOffY;
}

void NbxGame::start() {
    eng::debugOut("GC requested");
    eng::Stage* s = stage();
    // Subscribed before the overlay and the game exist, so that not even their first events are
    // missed.
    appSub_ = s->on<AppEvent>(AppEvent::APP_EVT, [this](AppEvent& e) { routeApp(e.eventName); });
    btnSub_ = s->on<ButtonEvent>(ButtonEvent::BUTTON_EVT, [this](ButtonEvent& e) { routeButton(e.buttonName); });
    menuOvers_ = makeOverlay();
    if (menuOvers_) addChild(menuOvers_);
    if (directStartLvl_ > 0) {
        // Read and cleared by GameMain::startLevel(), so it must be set before the game is made.
        Config::playShipAnim = true;
        links::setCurrentLevel(directStartLvl_);
        startLevelPath();
    } else {
        showMenu(MenuOvers::MAIN_MENU);
    }
}

void NbxGame::routeButton(const std::string& name) {
    if (!NbxGameRoutes::route(*this, NbxGameRoutes::buttons(), name)) {
        eng::debugOut("UNDEFINED ButtonEvent - " + name);
    }
}

void NbxGame::routeApp(const std::string& name) {
    if (!NbxGameRoutes::route(*this, NbxGameRoutes::apps(), name)) {
        eng::debugOut("UNDEFINED AppEvent - " + name);
    }
}

const std::vector<std::string>& NbxGame::buttonNames() {
    // Copied from the table once, in its order, so the list cannot drift from what is really
    // routed.
    static const std::vector<std::string> n = NbxGameRoutes::names(NbxGameRoutes::buttons());
    return n;
}

const std::vector<std::string>& NbxGame::appNames() {
    static const std::vector<std::string> n = NbxGameRoutes::names(NbxGameRoutes::apps());
    return n;
}

eng::Ref<MenuOvers> NbxGame::makeOverlay() { return eng::make<MenuOvers>(); }
eng::Ref<GameMain> NbxGame::makeGame() { return eng::make<GameMain>(); }

void NbxGame::showMenu(int menuID) {
    if (menuOvers_) menuOvers_->showMenu(menuID);
}

void NbxGame::hideMenu() {
    if (menuOvers_) menuOvers_->tryHideMenu();
}

void NbxGame::shopUpdate() {
    if (menuOvers_) menuOvers_->shopUpdate();
}

void NbxGame::connect() {
    if (menuOvers_) menuOvers_->connect();
}

// With a game already there this only hides the menu, so a repeated click cannot create a second
// one.
void NbxGame::startLevelPath() {
    hideMenu();
    if (gameMain_) return;
    gameMain_ = makeGame();
    // A newly added child lies on top, which is why the overlay is added once more right after it.
    addChild(gameMain_);
    // The overlay stays above the game.
    if (menuOvers_) addChild(menuOvers_);
}

void NbxGame::pauseGame(bool showPauseMenu) {
    if (gameMain_) gameMain_->tryPauseGame(showPauseMenu);
}

void NbxGame::unpauseGame() {
    if (gameMain_) gameMain_->tryUnPauseGame();
}

// GameMain takes the level number from the player profile, so the profile must already point at
// the level to play.
void NbxGame::nextLevel() {
    if (gameMain_) gameMain_->startLevel();
}

// Also resets the values that span the whole game, which nextLevel() keeps.
void NbxGame::retryLevel() {
    if (gameMain_) gameMain_->restartGame();
}

void NbxGame::updateTopGuiComplete() {
    // The HUD is null while the atlases are still loading, so both checks are needed.
    if (gameMain_ && gameMain_->gGUI()) gameMain_->gGUI()->updateTopGuiComplete();
}

void NbxGame::changeState(Screen screen) {
    // Without a running app there is no screen to switch, and the request is dropped.
    eng::App* app = eng::App::current();
    if (!app) return;
    switch (screen) {
        case Screen::Home: app->setState(eng::make<Home>()); break;
        case Screen::Map: app->setState(eng::make<Map>()); break;
        case Screen::Login: app->setState(eng::make<Login>()); break;
    }
}

// Order matters: the game and its layers are taken apart before killGame() drops the game atlases
// they draw from. The menu atlases are then loaded behind the loading screen, and the map opens
// when they are ready.
void NbxGame::leaveGame() {
    if (gameMain_) {
        gameMain_->destroy();
        gameMain_.reset();
        links::killGame();
    }
    if (menuOvers_) menuOvers_->setVisible(false);
    links::showLoader();
    // Captures nothing, so it can still run if this object is gone by the time the load ends.
    links::loadMenu([] {
        links::hideLoader();
        if (eng::App* app = eng::App::current()) app->setState(eng::make<Map>());
    });
}

// Stops listening first, so that nothing raised during the teardown is routed. Clearing the
// references makes a second call do nothing. The atlases are left alone here, unlike in
// leaveGame().
void NbxGame::destroy() {
    appSub_.reset();
    btnSub_.reset();
    addedSub_.reset();
    if (menuOvers_) {
        menuOvers_->destroy();
        removeChild(menuOvers_, true);
        menuOvers_.reset();
    }
    if (gameMain_) {
        gameMain_->destroy();
        gameMain_.reset();
    }
}

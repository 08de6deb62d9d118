#pragma once
// The challenge lobby on a headless app: the challenge client over the
// in-memory multiplayer server (the challenge tests' fixture), the message
// popup on top of the stage as the program has it, library notices pumped
// every frame and the timers on the frame clock. The game controller is a
// recording one: it routes for real but records the level start and state
// changes instead of making them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Config.h"
#include "Main.h"
#include "User.h"
#include "challenge/ChallengeFixture.h"
#include "display/Popup.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Bitmap.h"
#include "engine/display/Quad.h"
#include "engine/services/Notices.h"
#include "events/Dispatch.h"
#include "menus/MenuFixture.h"
#include "parts/game/NbxGame.h"
#include "parts/menus/MenuFactory.h"
#include "parts/menus/MenuLevelSelect.h"
#include "parts/menus/MenuOvers.h"

namespace lobby_test {

inline void loadLobbyArt() {
    auto& set = eng::AssetManager::get();
    auto add = [&](const std::string& name, int w, int h) {
        set.addTexture(name, eng::Texture::fromBitmap(eng::Bitmap(w, h), 1));
    };
    for (int i = 1; i <= 3; ++i) add("lvl_select/lvlThumb_" + std::to_string(i), 180, 140);
    add("lvl_select/lvlThumb_lock", 180, 140);
    add("arrow", 60, 60);
    add("login/Box_A", 600, 620);
    add("buttons/x", 64, 64);
}

class RecordingGame : public NbxGame {
public:
    std::vector<std::string> calls;

protected:
    void startLevelPath() override {
        calls.push_back("start level " + std::to_string(User::currentLevel));
        hideMenu();
    }
    void changeState(Screen s) override { calls.push_back(s == Screen::Home ? "state Home" : "state other"); }
};

struct TestHome : eng::State {
    eng::Ref<RecordingGame> game = eng::make<RecordingGame>();
    TestHome() { addChild(game); }
    void destroy() override { game->destroy(); }
    std::string stateName() const override { return "Home"; }
};

class LobbyTest : public challenge_test::ChallengeTest {
protected:
    void SetUp() override {
        static const bool artLoaded = (menutest::loadArt(), loadLobbyArt(), true);
        (void)artLoaded;
        eng::Options o;
        o.headless = true;
        app = std::make_unique<eng::App>(Main::appConfig(), o);
        ASSERT_TRUE(app->init());
        ChallengeTest::SetUp();
        // One clock for everything: the frames'.
        eng::Timers::main().setNow({});
        app->addPoller([] { eng::Notices::pump(); });
        client();  // made on this player's library, its events counted

        Config::init();
        Config::UNLOCK_ALL_LVLS = false;
        Config::CHALLENGE_MODE = false;
        Config::lvlUnlocked.clear();
        Config::lvlUnlocked.set(0, 1);
        Config::lvlUnlocked.set(1, 1);
        Config::lvlUnlocked.set(2, 0);
        User::username = "ann";
        User::currentLevel = 9;
        MenuFactory::restoreDefaults();

        // As the program has it: the background below the states, the popup above.
        app->stage().addChildAt(eng::make<eng::Quad>(808, 1152, 0x000000), 0);
        auto& popup = Popup::getInstance();
        popup.hide();
        popup.setDimension(808, 1152);
        app->stage().addChild(popup.ref());
        driver = std::make_unique<eng::Driver>(*app);

        home = eng::make<TestHome>();
        app->setState(home);
        frames(1);
        game = home->game;
    }
    void TearDown() override {
        if (auto* popup = Popup::existing()) popup->removeFromParent();
        driver.reset();
        game.reset();
        home.reset();
        app.reset();
        Config::CHALLENGE_MODE = false;
        Config::lvlUnlocked.clear();
        User::username.clear();
        MenuFactory::restoreDefaults();
        ChallengeTest::TearDown();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) app->runFrame();
    }
    // Game time passes, frame by frame.
    void wait(double ms) { frames(int(std::ceil(ms * 60 / 1000))); }

    // The controller's own route to the lobby.
    MenuLevelSelect& openLobby() {
        events::raiseButton(game.get(), "btnChallenge");
        frames(1);
        auto* menu = dynamic_cast<MenuLevelSelect*>(game->menuOvers()->actualMenu().get());
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    LevelSelectBtn& level(int n) { return *openedLobby().levelButtons().at(n - 1); }
    MenuLevelSelect& openedLobby() {
        auto* menu = dynamic_cast<MenuLevelSelect*>(game->menuOvers()->menuAt(MenuOvers::LEVEL_SELECT).get());
        if (!menu) return openLobby();
        return *menu;
    }

    // A real tap on the centre of what shows there.
    void tap(double x, double y) { driver->execute("tap " + std::to_string(x) + " " + std::to_string(y)); }
    void tapOn(const eng::DisplayObject& o) {
        const eng::Rect b = o.getBounds(&app->stage());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    bool click(const std::string& nameOrLabel) { return driver->execute("click " + nameOrLabel)["ok"].get<bool>(); }

    // Tap on the level, then on the bet's button: the list is up, the client connecting.
    void chooseBet(int lvl, const std::string& betLabel) {
        tapOn(*level(lvl).face());
        ASSERT_TRUE(level(lvl).betPopup());
        ASSERT_TRUE(click(betLabel));
    }
    // The lobby open, the bet chosen and this player in the room, first list drawn.
    void enterRoom(int lvl, const std::string& betLabel) {
        openLobby();
        chooseBet(lvl, betLabel);
        frames(3);
    }
    // A peer in the room with a level and a bet of its own.
    std::unique_ptr<challenge_test::Peer> peer(const std::string& name, std::vector<eng::UserVariable> vars) {
        auto p = std::make_unique<challenge_test::Peer>(server, name);
        signIn(*p);
        if (!vars.empty()) p->set(vars);
        pump();
        return p;
    }

    const std::vector<std::string>& calls() const { return game->calls; }
    bool waitingShown() const { return popupShows(LevelSelectBtn::WAITING, true); }
    std::optional<std::string> myText(const std::string& name) const {
        auto v = myVariable(name);
        if (!v || !v->is_string()) return std::nullopt;
        return v->get<std::string>();
    }

    std::unique_ptr<eng::App> app;
    std::unique_ptr<eng::Driver> driver;
    eng::Ref<TestHome> home;
    eng::Ref<RecordingGame> game;
};

}  // namespace lobby_test

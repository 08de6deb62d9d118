// The menu cycle through the game controller's own routing: pause →
// CONTINUE → countdown → play, pause → QUIT LEVEL → YES leaving the game,
// NO keeping the pause menu, and the main menu's buttons replacing the state
// from inside their own handlers. The controller's reactions on the running
// game and on the states are recorded instead of performed.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "events/Dispatch.h"
#include "parts/game/NbxGame.h"
#include "parts/menus/MenuOvers.h"
#include "parts/menus/MenuPause.h"

using menutest::MenuTest;

namespace {

class RecordingGame : public NbxGame {
public:
    std::vector<std::string> calls;
    std::function<void(Screen)> onChangeState;

protected:
    void pauseGame(bool showPauseMenu) override {
        calls.push_back(showPauseMenu ? "pause+menu" : "pause");
        // What the running game does when it was running and the menu is asked for.
        if (showPauseMenu) events::raiseApp(this, "ShowPauseMenu");
    }
    void unpauseGame() override { calls.push_back("unpause"); }
    void leaveGame() override { calls.push_back("leave"); }
    void changeState(Screen s) override {
        calls.push_back(s == Screen::Map ? "state Map" : s == Screen::Login ? "state Login" : "state Home");
        if (onChangeState) onChangeState(s);
    }
};

struct TestHome : eng::State {
    eng::Ref<RecordingGame> game = eng::make<RecordingGame>();
    TestHome() { addChild(game); }
    void destroy() override { game->destroy(); }
    std::string stateName() const override { return "Home"; }
};

struct Elsewhere : eng::State {
    std::string stateName() const override { return "Map"; }
};

class MenuCycle : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        home = eng::make<TestHome>();
        app->setState(home);
        frames(1);
        game = home->game;
    }
    int menu() const { return game->menuOvers() ? game->menuOvers()->actualMenuID() : -1; }
    void pause() {
        events::raiseButton(game.get(), "GuiPauseClick");  // the HUD's pause button
        ASSERT_EQ(menu(), MenuOvers::PAUSE);
    }
    bool ok(const eng::Value& answer) { return answer["ok"].get<bool>(); }
    // The controller sets the next state inside the button's own dispatch;
    // the switch waits for the safe point, then the old Home goes with
    // every menu it made and nothing is left to call back into.
    void replaceStateBy(const char* button, const char* route) {
        eng::Weak<MenuOvers> overlay = game->menuOvers();
        eng::Weak<MenuBase> mainMenu = game->menuOvers()->actualMenu();
        game->onChangeState = [this](NbxGame::Screen) { app->setState(eng::make<Elsewhere>()); };
        ASSERT_TRUE(ok(click(button)));
        frames(2);
        EXPECT_EQ(app->currentState()->stateName(), "Map");
        EXPECT_EQ(game->calls, (std::vector<std::string>{route}));
        game.reset();
        home.reset();
        EXPECT_TRUE(overlay.expired());
        EXPECT_TRUE(mainMenu.expired());
        frames(2);
    }

    eng::Ref<TestHome> home;
    eng::Ref<RecordingGame> game;
};

}  // namespace

TEST_F(MenuCycle, HomeOpensOnTheMainMenu) { EXPECT_EQ(menu(), MenuOvers::MAIN_MENU); }

TEST_F(MenuCycle, HowToPlayAndBack) {
    ASSERT_TRUE(ok(click("btnMnMenuHowTo")));
    EXPECT_EQ(menu(), MenuOvers::HOW_TO_PLAY);
    ASSERT_TRUE(ok(click("btnHowToBack")));
    EXPECT_EQ(menu(), MenuOvers::MAIN_MENU);
}

TEST_F(MenuCycle, PauseContinueCountdownPlay) {
    pause();
    EXPECT_EQ(game->calls, (std::vector<std::string>{"pause+menu"}));
    ASSERT_TRUE(ok(click("btnPauseContinue")));
    EXPECT_EQ(menu(), MenuOvers::COUNTDOWN);
    seconds(1.0);
    EXPECT_EQ(game->calls.size(), 1u);  // still paused while it counts
    seconds(0.3);
    EXPECT_EQ(game->calls, (std::vector<std::string>{"pause+menu", "unpause"}));
    EXPECT_EQ(menu(), 0);
    seconds(1);
    EXPECT_EQ(game->calls.size(), 2u);
}

TEST_F(MenuCycle, PauseQuitLevelYesLeavesTheGame) {
    pause();
    ASSERT_TRUE(ok(click("btnPauseQuit")));
    auto pauseMenu = std::dynamic_pointer_cast<MenuPause>(game->menuOvers()->actualMenu());
    ASSERT_TRUE(pauseMenu);
    EXPECT_TRUE(pauseMenu->isConfirming());
    EXPECT_FALSE(ok(click("btnPauseContinue")));  // hidden with its group
    ASSERT_TRUE(ok(click("btnPauseSureYes")));
    EXPECT_EQ(game->calls, (std::vector<std::string>{"pause+menu", "leave"}));
    EXPECT_TRUE(logged("click : btnPauseSureYes"));
    EXPECT_FALSE(logged("UNDEFINED ButtonEvent"));  // the pause buttons raise nothing routed
}

TEST_F(MenuCycle, QuitLevelThenNoLeavesThePauseMenuAsItWas) {
    pause();
    const auto before = buttons();
    click("btnPauseQuit");
    click("btnPauseSureNo");
    EXPECT_EQ(buttons(), before);
    EXPECT_EQ(menu(), MenuOvers::PAUSE);
    EXPECT_EQ(game->calls, (std::vector<std::string>{"pause+menu"}));  // still paused
}

TEST_F(MenuCycle, StartReplacesTheStateFromItsOwnHandler) { replaceStateBy("btnMnMenuStart", "state Map"); }
TEST_F(MenuCycle, ConnectReplacesTheStateFromItsOwnHandler) { replaceStateBy("btnMnMenuConnect", "state Login"); }

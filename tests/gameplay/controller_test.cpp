// The playfield metrics and the controller's two routing tables.
#include <gtest/gtest.h>

#include <algorithm>

#include "Config.h"
#include "engine/display/Stage.h"
#include "events/ButtonEvent.h"
#include "events/Dispatch.h"
#include "parts/game/NbxGame.h"
#include "parts/menus/MenuOvers.h"

namespace {

// Stage size in, playfield numbers out. The rows are filled by position, so the fields must stay
// in this order.
struct MetricsCase {
    double w, h;
    int stageW, stageH, padLeft, padRight, padTop, padBtm, topBorder, padOffY, dragZone, padY;
};

// Space beyond 768 by 1152 is split between opposite sides, an odd unit going left or top: width
// 809 leaves 41, so 21 and 20. Fractions are dropped, 1436.44 giving 1436 and 284 spare, 142 each
// way. topBorder is padTop plus 96, while padOffY and dragZone are padBtm plus 180 and 220. padY
// is the height less padOffY: 1157 - 182 = 975.
TEST(PlayfieldMetrics, FromTheStageSize) {
    const MetricsCase cases[] = {
        {768, 1152, 768, 1152, 0, 0, 0, 0, 96, 180, 220, 972},
        {808, 1436.44, 808, 1436, 20, 20, 142, 142, 238, 322, 362, 1114},
        {808, 1157, 808, 1157, 20, 20, 3, 2, 99, 182, 222, 975},
        {809, 1152, 809, 1152, 21, 20, 0, 0, 96, 180, 220, 972},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        // Starts each row from default settings, so no number can be left over from the row
        // before.
        Config::init();
        NbxGame::layOut(c.w, c.h);
        EXPECT_EQ(Config::stageW, c.stageW);
        EXPECT_EQ(Config::stageH, c.stageH);
        EXPECT_EQ(Config::padLeft, c.padLeft);
        EXPECT_EQ(Config::padRight, c.padRight);
        EXPECT_EQ(Config::padTop, c.padTop);
        EXPECT_EQ(Config::padBtm, c.padBtm);
        EXPECT_EQ(Config::topBorder, c.topBorder);
        EXPECT_EQ(Config::padOffY, c.padOffY);
        EXPECT_EQ(Config::dragZone, c.dragZone);
        EXPECT_EQ(Config::padY, c.padY);
    }
}

// Records what the routes reach instead of doing it.
class RecordingGame : public NbxGame {
public:
    using NbxGame::NbxGame;
    // The reactions in the order they were reached, as one reaction may have several parts.
    std::vector<std::string> calls;

protected:
    void showMenu(int id) override { calls.push_back("menu " + std::to_string(id)); }
    void hideMenu() override { calls.push_back("hide"); }
    void changeState(Screen s) override {
        // A screen other than Map or Login is recorded as Home.
        calls.push_back(s == Screen::Map ? "state Map" : s == Screen::Login ? "state Login" : "state Home");
    }
    void startLevelPath() override { calls.push_back("start"); }
    void leaveGame() override { calls.push_back("leave"); }
    // The two forms are kept apart because opening the shop pauses without the pause menu.
    void pauseGame(bool show) override { calls.push_back(show ? "pause+menu" : "pause"); }
    void unpauseGame() override { calls.push_back("unpause"); }
    void nextLevel() override { calls.push_back("next"); }
    void retryLevel() override { calls.push_back("retry"); }
    void shopUpdate() override { calls.push_back("shopUpdate"); }
    void updateTopGuiComplete() override { calls.push_back("hudComplete"); }
    // No overlay is built, so the routes are tested without real menus.
    eng::Ref<MenuOvers> makeOverlay() override { return nullptr; }
};

// button chooses between a button event and an app event. An empty calls list means that the name
// must be ignored.
struct RouteCase {
    bool button;
    const char* name;
    std::vector<std::string> calls;
};

class RoutingTest : public ::testing::Test {
protected:
    eng::Ref<eng::Stage> stage = eng::make<eng::Stage>(808, 1152);
    eng::Ref<RecordingGame> game;

    // The entry reaction is recorded when the game joins the stage, not in its constructor: a
    // virtual call made while NbxGame is being constructed would not reach the overrides above.
    void enter(std::uint32_t startLvl) {
        Config::init();
        game = eng::make<RecordingGame>(startLvl);
        stage->addChild(game);
    }
};

// The order within a row counts: the shop click pauses first and then opens menu 6.
// btnPauseContinue only shows menu 7; play resumes with CountdownEnd, the one row that unpauses.
TEST_F(RoutingTest, EveryNameLeadsToItsReaction) {
    const RouteCase cases[] = {
        {true, "btnMnMenuStart", {"state Map"}},
        {true, "btnMnMenuHowTo", {"menu 8"}},
        {true, "btnMnMenuConnect", {"state Login"}},
        {true, "btnHowToBack", {"menu 1"}},
        {true, "btnChallenge", {"menu 2"}},
        {true, "btnMnLvlSelectBack", {"state Home"}},
        {true, "LvlSelect", {"start"}},
        {true, "GuiPauseClick", {"pause+menu"}},
        {true, "GuiShopClick", {"pause", "menu 6"}},
        {true, "btnShopGameBack", {"menu 7", "hudComplete"}},
        {true, "ShopUpdate", {"shopUpdate"}},
        {true, "btnPauseContinue", {"menu 7"}},
        {true, "btnLvlCompNext", {"hide", "next"}},
        {true, "EndAllLevels", {"menu 5"}},
        {true, "btnLvlRetry", {"hide", "retry"}},
        {true, "btnGmOverContinue", {"hide"}},
        {true, "btnLvlCompSelect", {"leave"}},
        {true, "", {}},
        {true, "shareButton", {}},
        {false, "ShopTouch", {"pause", "menu 6"}},
        {false, "ShowPauseMenu", {"menu 4"}},
        {false, "CountdownEnd", {"hide", "unpause"}},
        {false, "PauseQuitGame", {"leave"}},
        {false, "LvlComplete", {"menu 3"}},
        {false, "GameOver", {"menu 5"}},
        {false, "Unknown", {}},
    };
    enter(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Entering has already recorded "menu 1", and each row must see only its own calls.
        game->calls.clear();
        if (c.button) events::raiseButton(game.get(), c.name);
        else events::raiseApp(game.get(), c.name);
        EXPECT_EQ(game->calls, c.calls);
    }
    // 17 button rows and 6 app rows above have a reaction. A new route changes these sizes, which
    // is the reminder to add its row.
    EXPECT_EQ(NbxGame::buttonNames().size(), 17u);
    EXPECT_EQ(NbxGame::appNames().size(), 6u);
}

// Both events open menu 5, so lastLevel is what tells the two cases apart. Raising EndAllLevels
// first shows that GameOver clears the flag again.
TEST_F(RoutingTest, GameOverScreenKnowsWhetherTheGameWasFinished) {
    enter(0);
    events::raiseButton(game.get(), "EndAllLevels");
    EXPECT_TRUE(Config::lastLevel);
    events::raiseApp(game.get(), "GameOver");
    EXPECT_FALSE(Config::lastLevel);
}

TEST_F(RoutingTest, StartLevelOrMainMenuOnEntry) {
    enter(12);
    EXPECT_EQ(game->calls, std::vector<std::string>{"start"});
    EXPECT_TRUE(Config::playShipAnim);
    // enter replaces the game ref, so the old game is taken off the stage first; otherwise two
    // would be on it.
    stage->removeChild(game);
    enter(0);
    EXPECT_EQ(game->calls, std::vector<std::string>{"menu 1"});
    EXPECT_FALSE(Config::playShipAnim);
}

TEST_F(RoutingTest, DestroyStopsListening) {
    enter(0);
    game->destroy();
    // Cleared after destroy, so that only a reaction to the event below could fill it.
    game->calls.clear();
    events::raiseApp(game.get(), "LvlComplete");
    EXPECT_TRUE(game->calls.empty());
}

}  // namespace

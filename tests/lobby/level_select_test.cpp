// The challenge level select through the controller's own routes: one page
// of three levels, locked and unlocked taps, the bet popup and BACK.
#include "LobbyFixture.h"

using namespace lobby_test;

TEST_F(LobbyTest, ChallengeButtonShowsThreeLevelsOnOnePageWithoutPager) {
    MenuLevelSelect& menu = openLobby();
    EXPECT_EQ(MenuOvers::menuOnShow(), MenuOvers::LEVEL_SELECT);
    ASSERT_EQ(menu.levelButtons().size(), 3u);
    const double rowY = menu.levelButtons()[0]->y();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu.levelButtons()[i]->levelID, i + 1);
        EXPECT_EQ(menu.levelButtons()[i]->y(), rowY);  // three to a row
        if (i > 0) {
            EXPECT_GT(menu.levelButtons()[i]->x(), menu.levelButtons()[i - 1]->x());
        }
    }
    EXPECT_EQ(MenuLevelSelect::totalPages(), 1);
    EXPECT_FALSE(menu.leftArrow()->visible());
    EXPECT_FALSE(menu.rightArrow()->visible());
    EXPECT_FALSE(menu.pageLabel()->visible());
    EXPECT_EQ(menu.pageLabel()->text(), "1 / 1");
    // A single page does not turn.
    menu.turnPage(1);
    menu.turnPage(-1);
    EXPECT_EQ(menu.currentPage(), 0);
    EXPECT_EQ(menu.levelButtons().size(), 3u);
}

TEST_F(LobbyTest, BackLeadsToANewHome) {
    openLobby();
    ASSERT_TRUE(click("btnMnLvlSelectBack"));
    EXPECT_EQ(calls(), (std::vector<std::string>{"state Home"}));
}

TEST_F(LobbyTest, FacesFollowTheSavedProgress) {
    MenuLevelSelect& menu = openLobby();
    auto texture = [](const std::string& name) { return eng::AssetManager::get().getTexture(name); };
    EXPECT_TRUE(level(1).isUnlocked);
    EXPECT_TRUE(level(2).isUnlocked);
    EXPECT_FALSE(level(3).isUnlocked);
    EXPECT_EQ(level(3).face()->width(), texture("lvl_select/lvlThumb_lock")->width());

    // The menu refreshes its faces each time it is shown.
    Config::UNLOCK_ALL_LVLS = true;
    menu.showMenu();
    EXPECT_TRUE(level(3).isUnlocked);
}

TEST_F(LobbyTest, ALockedLevelOnlyClicks) {
    openLobby();
    tapOn(*level(3).face());
    EXPECT_FALSE(level(3).betPopup());
    EXPECT_FALSE(Config::CHALLENGE_MODE);
    EXPECT_EQ(level(3).step(), LevelSelectBtn::Step::Idle);
    EXPECT_FALSE(mine->isConnected());
}

TEST_F(LobbyTest, AnUnlockedLevelTurnsChallengeModeOnAndAsksForABet) {
    openLobby();
    tapOn(*level(2).face());
    auto bet = level(2).betPopup();
    ASSERT_TRUE(bet);
    EXPECT_TRUE(Config::CHALLENGE_MODE);
    EXPECT_EQ(bet->parent(), &openedLobby());
    EXPECT_EQ(openedLobby().getChildIndex(bet.get()), openedLobby().numChildren() - 1);  // over everything
    std::vector<std::string> labels, bets;
    for (auto& b : bet->betButtons()) {
        labels.push_back(b->label());
        bets.push_back(b->name());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"FREE", "1$", "5$", "10$", "20$"}));
    EXPECT_EQ(bets, (std::vector<std::string>{"free", "1", "5", "10", "20"}));
    bet.reset();

    // The dimmed stage keeps BACK from being pressed: it is out of reach.
    ASSERT_FALSE(click("btnMnLvlSelectBack"));
    EXPECT_TRUE(calls().empty());

    // Closed without a bet: challenge mode stays on, nothing connects.
    ASSERT_TRUE(click("btnBetClose"));
    EXPECT_FALSE(level(2).betPopup());
    EXPECT_TRUE(Config::CHALLENGE_MODE);
    EXPECT_EQ(level(2).step(), LevelSelectBtn::Step::Idle);
    EXPECT_FALSE(mine->isConnected());

    // And the road opens again.
    tapOn(*level(2).face());
    EXPECT_TRUE(level(2).betPopup());
}

TEST_F(LobbyTest, ABetOpensTheListUnderTheLockedWaitingMessageAndConnects) {
    openLobby();
    chooseBet(2, "10$");
    EXPECT_FALSE(level(2).betPopup());
    auto list = level(2).usersPopup();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->parent(), &openedLobby());
    EXPECT_TRUE(waitingShown());
    EXPECT_EQ(level(2).currentBet(), "10");
    EXPECT_FALSE(logged("UNDEFINED ButtonEvent"));  // the bet buttons raise nothing on the stage

    frames(3);  // connected, logged in, in the room
    EXPECT_EQ(mine->currentRoom(), ChallengeServer::ROOM_NAME);
    EXPECT_EQ(myText("bet"), "10");
    EXPECT_EQ(myVariable("level"), eng::Value(2));
    // The first list holds this player's own row, which ends the wait.
    ASSERT_EQ(list->lines().size(), 1u);
    EXPECT_TRUE(list->lines()[0]->user().isItMe());
    EXPECT_EQ(list->lines()[0]->look().color, UserLine::ME.color);
    EXPECT_FALSE(popupUp());
    EXPECT_EQ(level(2).step(), LevelSelectBtn::Step::Waiting);
}

TEST_F(LobbyTest, TheWaitingMessageStaysUntilAListIsDrawn) {
    openLobby();
    chooseBet(1, "FREE");
    // The connection is still under way: no poll yet, nothing drawn.
    EXPECT_TRUE(waitingShown());
    EXPECT_TRUE(level(1).usersPopup()->lines().empty());
}

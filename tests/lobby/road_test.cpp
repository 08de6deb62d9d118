// From a bet to the level: players matched by level and bet, a player
// picked from the list, the 2 s start, closing the list, and the lobby
// going away mid-road.
#include "LobbyFixture.h"

using namespace lobby_test;

namespace {
constexpr double START = LevelSelectBtn::START_DELAY_MS;
}

// This player's poll finds bob first and names him; bob's answer starts both.
TEST_F(LobbyTest, SameLevelAndBetAreMatchedAndStartTwoSecondsAfterTheAnswer) {
    auto bob = peer("bob", {{"level", 1}, {"bet", "5"}});
    enterRoom(1, "5$");
    EXPECT_EQ(myText("challenger"), "bob");
    EXPECT_TRUE(waitingShown());  // a match draws no list: it waits for the answer
    EXPECT_EQ(level(1).step(), LevelSelectBtn::Step::Waiting);

    bob->set({{"challenger", "ann"}});  // what bob's own lobby answers
    frames(2);
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 1u);
    EXPECT_FALSE(popupUp());
    EXPECT_EQ(level(1).step(), LevelSelectBtn::Step::Starting);
    EXPECT_EQ(User::currentLevel, 1u);
    wait(START - 100);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(client().isPlaying());
    wait(200);
    EXPECT_EQ(calls(), (std::vector<std::string>{"start level 1"}));
    EXPECT_TRUE(client().isPlaying());
    EXPECT_EQ(MenuOvers::menuOnShow(), 0);
    EXPECT_TRUE(Config::CHALLENGE_MODE);
    wait(6000);
    EXPECT_EQ(calls().size(), 1u);
}

// bob's poll found this player first: his challenge starts this one.
TEST_F(LobbyTest, BeingChallengedStartsTheLevelTwoSecondsLater) {
    enterRoom(2, "20$");
    auto bob = peer("bob", {});
    bob->set({{"level", 2}, {"bet", "20"}, {"challenger", "ann"}});
    frames(2);
    EXPECT_EQ(myText("challenger"), "bob");  // named back
    EXPECT_FALSE(popupUp());                 // "You have been challenged by bob" hidden at once
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 1u);
    // The list keeps refreshing meanwhile, and nobody else is named.
    auto carl = peer("carl", {{"level", 2}, {"bet", "20"}});
    wait(START + 50);
    EXPECT_EQ(calls(), (std::vector<std::string>{"start level 2"}));
    EXPECT_EQ(myText("challenger"), "bob");
    EXPECT_EQ(level(2).usersPopup()->lines().size(), 3u);
}

TEST_F(LobbyTest, PickingAGreenRowPlaysThatPlayersLevelAndBet) {
    auto bob = peer("bob", {{"level", 2}, {"bet", "10"}});
    enterRoom(1, "FREE");
    auto list = level(1).usersPopup();
    ASSERT_EQ(list->lines().size(), 2u);
    EXPECT_FALSE(popupUp());
    ASSERT_TRUE(click("bob is playing Nimbrax for 10$ and wants to play Level 2"));
    EXPECT_EQ(myText("challenger"), "bob");
    EXPECT_EQ(level(1).currentBet(), "10");
    EXPECT_EQ(level(1).levelID, 2);
    EXPECT_EQ(User::currentLevel, 2u);
    wait(START + 50);
    EXPECT_EQ(calls(), (std::vector<std::string>{"start level 2"}));
}

TEST_F(LobbyTest, OnlyGreenRowsCanBePickedAndAStaleOneIsRefused) {
    auto carl = peer("carl", {{"level", 1}, {"bet", "1"}, {"challenger", "dora"}});
    auto dora = peer("dora", {});
    auto bob = peer("bob", {{"level", 3}, {"bet", "1"}});
    enterRoom(1, "5$");
    auto list = level(1).usersPopup();
    ASSERT_EQ(list->lines().size(), 4u);
    eng::Ref<UserLine> bobRow;
    for (auto& line : list->lines()) {
        SCOPED_TRACE(line->text());
        EXPECT_EQ(line->isChoosable(), line->user().name() == "bob");
        if (line->user().name() == "bob") bobRow = line;
        else tapOn(*line->background());
    }
    EXPECT_FALSE(myVariable("challenger"));  // red, blue and yellow rows did nothing
    EXPECT_EQ(level(1).step(), LevelSelectBtn::Step::Waiting);

    // Drawn before bob got a challenger: his latest record refuses the pick.
    bob->set({{"challenger", "erin"}});
    frames(1);
    ASSERT_TRUE(bobRow);
    tapOn(*bobRow->background());
    EXPECT_TRUE(logged("bob already has a challenger"));
    EXPECT_FALSE(myVariable("challenger"));
    EXPECT_EQ(level(1).levelID, 1);
    EXPECT_EQ(level(1).step(), LevelSelectBtn::Step::Waiting);
    EXPECT_FALSE(bobRow->isChoosable());  // a row is chosen once
    wait(START + 50);
    EXPECT_TRUE(calls().empty());
}

TEST_F(LobbyTest, ClosingTheListDisconnectsAndANewBetConnectsAnew) {
    enterRoom(1, "5$");
    ASSERT_TRUE(mine->isConnected());
    ASSERT_TRUE(click("btnUsersClose"));
    EXPECT_FALSE(mine->isConnected());
    EXPECT_FALSE(level(1).usersPopup());
    EXPECT_EQ(level(1).step(), LevelSelectBtn::Step::Idle);

    // Nothing listens any more: a late challenge starts nothing here.
    auto bob = peer("bob", {{"level", 1}, {"bet", "5"}, {"challenger", "ann"}});
    wait(2 * START + 50);
    EXPECT_TRUE(calls().empty());

    chooseBet(1, "1$");
    EXPECT_TRUE(waitingShown());
    frames(3);
    EXPECT_TRUE(mine->isConnected());
    EXPECT_EQ(mine->currentRoom(), ChallengeServer::ROOM_NAME);
    EXPECT_EQ(myText("bet"), "1");
    EXPECT_FALSE(popupUp());
    ASSERT_TRUE(level(1).usersPopup());
}

TEST_F(LobbyTest, ClosingTheListDuringTheStartCancelsIt) {
    auto bob = peer("bob", {{"level", 2}, {"bet", "free"}});
    enterRoom(1, "FREE");
    ASSERT_TRUE(click("bob is playing Nimbrax for free$ and wants to play Level 2"));
    ASSERT_EQ(level(1).step(), LevelSelectBtn::Step::Starting);
    ASSERT_TRUE(click("btnUsersClose"));
    wait(START + 50);
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(client().isPlaying());
}

// A locked message takes every touch on the stage, the list's X included.
TEST_F(LobbyTest, AMatchThatNeverAnswersStillLetsTheListClose) {
    auto bob = peer("bob", {{"level", 1}, {"bet", "5"}});
    enterRoom(1, "5$");
    ASSERT_TRUE(waitingShown());
    ASSERT_FALSE(click("btnUsersClose"));  // under the locked message: out of reach
    EXPECT_TRUE(mine->isConnected());
    EXPECT_TRUE(waitingShown());

    wait(LevelSelectBtn::MATCH_ANSWER_MS + 100);
    EXPECT_FALSE(popupUp());
    EXPECT_EQ(myText("challenger"), "bob");  // still named at every poll
    EXPECT_EQ(level(1).usersPopup()->lines().size(), 2u);
    ASSERT_TRUE(click("btnUsersClose"));
    EXPECT_FALSE(mine->isConnected());
}

TEST_F(LobbyTest, AFailedConnectionReplacesTheWaitingMessageWithAnUnlockedOne) {
    server->setAcceptConnections(false);
    enterRoom(1, "5$");
    ASSERT_TRUE(popupUp());
    EXPECT_EQ(Popup::existing()->message()->text(), LevelSelectBtn::NO_SERVER);
    EXPECT_FALSE(Popup::existing()->isLocked());
    tapOn(*Popup::existing()->box());
    EXPECT_FALSE(popupUp());
    ASSERT_TRUE(level(1).usersPopup());
    EXPECT_TRUE(level(1).usersPopup()->lines().empty());
    ASSERT_TRUE(click("btnUsersClose"));
    EXPECT_EQ(level(1).step(), LevelSelectBtn::Step::Idle);
}

TEST_F(LobbyTest, ARefusedLogInShowsItsMessageUnlockedAndTheListStays) {
    server->setZones({});
    enterRoom(1, "5$");
    ASSERT_TRUE(popupUp());
    EXPECT_FALSE(Popup::existing()->isLocked());
    EXPECT_NE(Popup::existing()->message()->text(), LevelSelectBtn::WAITING);
    tapOn(*Popup::existing()->box());
    EXPECT_FALSE(popupUp());
    ASSERT_TRUE(click("btnUsersClose"));
    EXPECT_FALSE(mine->isConnected());
}

// The menu goes (a new state) while its start timer runs: no timer runs on
// it afterwards, and the player leaves the room.
TEST_F(LobbyTest, ALobbyGoneMidRoadLeavesNoTimerAndLeavesTheRoom) {
    auto bob = peer("bob", {{"level", 2}, {"bet", "free"}});
    enterRoom(1, "FREE");
    ASSERT_TRUE(click("bob is playing Nimbrax for free$ and wants to play Level 2"));
    eng::Weak<LevelSelectBtn> btn = openedLobby().levelButtons()[0];
    app->setState(eng::make<TestHome>());
    frames(1);
    game.reset();
    home.reset();
    EXPECT_TRUE(btn.expired());
    EXPECT_FALSE(mine->isConnected());
    wait(START + 50);
    bob->set({{"challenger", "ann"}});
    wait(2 * START);
    EXPECT_FALSE(popupUp());
}

TEST_F(LobbyTest, AWaitingLobbyGoneLeavesTheRoom) {
    enterRoom(1, "5$");
    ASSERT_TRUE(mine->isConnected());
    game->menuOvers()->destroy();
    EXPECT_FALSE(mine->isConnected());
    auto bob = peer("bob", {{"level", 1}, {"bet", "5"}, {"challenger", "ann"}});
    wait(2 * START);
    EXPECT_FALSE(popupUp());
}

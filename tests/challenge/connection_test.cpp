// Connecting, logging in to the zone, entering the room, the poll, and the
// ways a session ends.
#include "ChallengeFixture.h"

using namespace challenge_test;

namespace {

// Answers the first roomList() call with no rooms and passes later calls on. The counter is
// mutable because roomList() is const.
class StaleRoomList : public eng::FakeMultiplayerClient {
public:
    using FakeMultiplayerClient::FakeMultiplayerClient;
    // The first answer predates another player's new room.
    std::vector<eng::RoomInfo> roomList() const override {
        if (calls_++ == 0) return {};
        return FakeMultiplayerClient::roomList();
    }

private:
    mutable int calls_ = 0;
};

}  // namespace

TEST_F(ChallengeTest, FirstPlayerCreatesTheRoomAndPublishesTheChosenLevelAndBet) {
    enter("ann", 2, "5");
    const auto rooms = server->rooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].settings.name, "nimbrax");
    EXPECT_EQ(rooms[0].settings.maxUsers, 100);
    EXPECT_TRUE(rooms[0].settings.isGame);
    EXPECT_EQ(rooms[0].userCount, 1);
    EXPECT_EQ(myVariable("score"), eng::Value(0));
    EXPECT_EQ(myVariable("finished"), eng::Value(false));
    // The level is published as a number and the bet as text, so a bet of "5" must be compared
    // with a string value.
    EXPECT_EQ(myVariable("level"), eng::Value(2));
    EXPECT_EQ(myVariable("bet"), eng::Value("5"));
    EXPECT_FALSE(myVariable("challenger").has_value());
    // The first tick runs at the join, before any timer.
    EXPECT_EQ(now, 0);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 1u);
    ASSERT_EQ(client().getUsers().size(), 1u);
    EXPECT_TRUE(client().getUsers()[0].isItMe());
    EXPECT_TRUE(logged("Room joined : nimbrax"));
}

TEST_F(ChallengeTest, NextPlayerJoinsTheExistingRoom) {
    Peer bob(server, "bob");
    signIn(bob);
    enter("ann", 3, "free");
    ASSERT_EQ(server->rooms().size(), 1u);
    EXPECT_EQ(server->rooms()[0].userCount, 2);
    const auto users = client().getUsers();
    ASSERT_EQ(users.size(), 2u);
    auto ann = seenBy(bob, "ann");
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->variable("level"), eng::Value(3));
    EXPECT_EQ(ann->variable("bet"), eng::Value("free"));
}

TEST_F(ChallengeTest, RoomMadeByAnotherPlayerMeanwhileIsJoined) {
    // This must come before the first client() call, since the client is made on whichever library
    // is installed then.
    install(eng::make<StaleRoomList>(server));
    Peer bob(server, "bob");
    signIn(bob);
    enter();
    // The client is told there is no room, while bob has already made it. Two users in the first
    // room show that ann ended up in his, and the missing failure event shows that the clash was
    // not reported as a lost session.
    EXPECT_EQ(server->rooms()[0].userCount, 2);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 1u);
    EXPECT_EQ(count(ChallengeServer::CONNECTION_FAILED), 0u);
}

TEST_F(ChallengeTest, RefusedConnectionIsLoggedAndEndsTheWait) {
    server->setAcceptConnections(false);
    enter();
    EXPECT_TRUE(logged("Connection Failure: connection refused"));
    // Comparing the whole list checks two things at once: the event was sent exactly once, and it
    // carries the reason as its data.
    EXPECT_EQ(dataOf(ChallengeServer::CONNECTION_FAILED), std::vector<eng::Value>{"connection refused"});
    EXPECT_FALSE(popupUp());
    EXPECT_TRUE(server->rooms().empty());
}

TEST_F(ChallengeTest, DesktopLibraryWithoutServerOnlyFails) {
    // Undoes the fake set from SetUp. Both calls come before client(), so the new client is made
    // on the default services and is the one the fixture listens to.
    ChallengeServer::release();
    eng::Services::configure({});
    ChallengeServer& c = client();
    c.init("ann", 1, "free");
    pump();
    EXPECT_TRUE(logged("Connection Failure: not available"));
    EXPECT_EQ(count(ChallengeServer::CONNECTION_FAILED), 1u);
    EXPECT_TRUE(c.getUsers().empty());
    c.updateVariable(10);  // nowhere to send it, and no harm
    c.leaveRoom();
    c.disconnect();
    pump();
}

TEST_F(ChallengeTest, RefusedLogInShowsTheMessageAndAnotherInitLogsInAgain) {
    // The server knows only another zone, so the connection succeeds and the log-in is what fails.
    server->setZones({"Elsewhere"});
    enter("ann", 2, "5");
    EXPECT_TRUE(logged("Login error : unknown zone"));
    EXPECT_TRUE(popupShows("unknown zone", false));
    EXPECT_EQ(count(ChallengeServer::CONNECTION_FAILED), 1u);
    EXPECT_TRUE(server->rooms().empty());

    server->setZones({"BasicExamples"});
    // After a refused log-in, the next init takes the new level and bet, 3 and "10". An init made
    // while logged in keeps the earlier ones instead.
    enter("ann", 3, "10");
    ASSERT_EQ(server->rooms().size(), 1u);
    EXPECT_EQ(myVariable("level"), eng::Value(3));
    EXPECT_EQ(myVariable("bet"), eng::Value("10"));
}

TEST_F(ChallengeTest, LostConnectionShowsOnlyTheIdleReason) {
    struct Case {
        const char* reason;
        bool popup, failed;
    } cases[] = {{"idle", true, true}, {"kick", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // Each pass counts its failures from zero. The log lines are not cleared, but the two
        // reasons differ, so the line from the first pass can't satisfy the second.
        events.clear();
        enter();
        server->dropClient(*mine, c.reason);
        pump();
        EXPECT_TRUE(logged(std::string("Connection was lost, Reason : ") + c.reason));
        EXPECT_EQ(popupShows("Lost Connection : Idle", false), c.popup);
        EXPECT_EQ(count(ChallengeServer::CONNECTION_FAILED), c.failed ? 1u : 0u);
        // The popup outlives the pass, so it is hidden here; otherwise the one left by "idle"
        // would still be up when "kick" expects none.
        if (auto* popup = Popup::existing()) popup->hide();
    }
}

TEST_F(ChallengeTest, OwnDisconnectEndsTheSessionQuietlyAndTheNextInitStartsAfresh) {
    enter("ann", 2, "5");
    // Sets the playing flag, so that finding it false after the next init proves that the
    // disconnect or the new session reset it.
    client().play();
    client().disconnect();
    pump();
    EXPECT_FALSE(mine->isConnected());
    EXPECT_TRUE(logged("Logout"));
    EXPECT_EQ(count(ChallengeServer::CONNECTION_FAILED), 0u);
    EXPECT_FALSE(popupUp());
    // The room itself stays on the server with nobody in it, and the next init enters with the new
    // level and bet.
    EXPECT_EQ(server->rooms()[0].userCount, 0);

    enter("ann", 3, "20");
    EXPECT_FALSE(client().isPlaying());
    EXPECT_EQ(myVariable("level"), eng::Value(3));
    EXPECT_EQ(myVariable("bet"), eng::Value("20"));
}

TEST_F(ChallengeTest, InitWhileConnectedRejoinsWithTheEarlierChoiceAndFlags) {
    enter("ann", 2, "5");
    client().play();
    // Leaves the room but keeps the connection, which sets this case apart from a disconnect: the
    // next init only enters the room again, so level 3 and bet "10" are ignored and the playing
    // flag survives.
    client().leaveRoom();
    pump();
    EXPECT_EQ(server->rooms()[0].userCount, 0);
    enter("ann", 3, "10");
    EXPECT_EQ(server->rooms()[0].userCount, 1);
    EXPECT_EQ(myVariable("level"), eng::Value(2));
    EXPECT_EQ(myVariable("bet"), eng::Value("5"));
    EXPECT_TRUE(client().isPlaying());
}

TEST_F(ChallengeTest, SecondInitBeforeTheAnswerDoesNotConnectTwice) {
    client().init("ann", 2, "5");
    // Nothing is pumped between the two calls, so the first is still waiting for its answer. The
    // second must neither open another session nor replace the chosen level: it stays 2, and there
    // is one first tick, not two.
    client().init("ann", 3, "1");
    pump();
    EXPECT_EQ(server->rooms()[0].userCount, 1);
    EXPECT_EQ(myVariable("level"), eng::Value(2));
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 1u);
}

TEST_F(ChallengeTest, PollTicksEveryTwoSecondsUntilPlayThenOnceMore) {
    enter();
    // The ticks fall at 0, 2000 and 4000 ms. play() at 4000 leaves the timer already set, which
    // gives the fourth tick at 6000; that tick sets no other, so the count is still 4 at 16000.
    advance(1999);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 1u);
    advance(1);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 2u);
    advance(2000);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 3u);
    client().play();
    advance(2000);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 4u);
    advance(10000);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 4u);
}

TEST_F(ChallengeTest, AJoinAfterADisconnectKeepsOnePollChain) {
    enter();
    // The first join ticks at 0 and would tick again at 2000. The disconnect at 1000 must stop
    // that chain, and the new join ticks at once, which makes two.
    advance(1000);
    client().disconnect();
    pump();
    enter();
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 2u);
    // Only the new join's chain is left: one tick per period.
    advance(1000);
    // At 2000 ms a surviving old timer would raise the count to 3. The new chain ticks at 3000 and
    // 5000, giving 3 and then 4.
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 2u);
    advance(1000);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 3u);
    advance(2000);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 4u);
}

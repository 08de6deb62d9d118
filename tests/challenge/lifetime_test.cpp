// Notices and ticks that arrive after the challenge client, or the listener
// that waits on it, has gone.
#include "ChallengeFixture.h"

using namespace challenge_test;

TEST_F(ChallengeTest, AnswersInFlightWhenTheClientGoesFindNobody) {
    client().init("ann", 2, "5");
    ChallengeServer::release();
    pump();
    // The connection answer reached no one: no log-in, no room.
    EXPECT_TRUE(mine->isConnected());
    EXPECT_FALSE(mine->me().has_value());
    EXPECT_TRUE(server->rooms().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(ChallengeTest, PollAndPeerUpdatesAfterTheClientWentDoNothing) {
    Peer bob(server, "bob");
    signIn(bob);
    enter();
    ChallengeServer::release();
    bob.set({{"challenger", "ann"}, {"score", 10}});
    advance(6000);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 1u);
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 0u);
    EXPECT_FALSE(popupUp());
}

TEST_F(ChallengeTest, LibraryGoneWithNoticesInFlight) {
    client().init("ann", 2, "5");
    eng::Ref<eng::FakeMultiplayerClient> other = eng::make<eng::FakeMultiplayerClient>(server);
    // The client keeps its own library alive; a new service set changes nothing for it.
    install(other);
    pump();
    EXPECT_EQ(server->rooms().size(), 1u);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 1u);
}

TEST_F(ChallengeTest, ListenerThatLetsTheClientGoInsideItsHandler) {
    Peer bob(server, "bob");
    signIn(bob);
    auto& c = client();
    auto sub = c.on(ChallengeServer::CHALLENGED, [] { ChallengeServer::release(); });
    auto tickSub = c.on(ChallengeServer::CHECK_USERS, [] {});
    c.init("ann", 2, "5");
    pump();
    bob.set({{"challenger", "ann"}});
    pump();
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 1u);
    advance(4000);  // the poll went with the client
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 1u);
}

TEST_F(ChallengeTest, ATickHandlerThatLetsTheClientGo) {
    auto& c = client();
    auto sub = c.on(ChallengeServer::CHECK_USERS, [] { ChallengeServer::release(); });
    c.init("ann", 2, "5");
    pump();
    advance(4000);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 1u);
}

TEST_F(ChallengeTest, ScoreHandlerThatLetsTheClientGoBeforeTheChallengeCheck) {
    Peer bob(server, "bob");
    signIn(bob);
    enter();
    for (auto& u : client().getUsers())
        if (u.name() == "bob") client().setChallenger(u);
    auto sub = client().on(ChallengeServer::UPDATE_CHALLENGER_DATAS, [] { ChallengeServer::release(); });
    pump();
    // One update carries both: the score first, then the challenger's answer.
    bob.set({{"score", 40}, {"challenger", "ann"}});
    pump();
    EXPECT_EQ(count(ChallengeServer::UPDATE_CHALLENGER_DATAS), 1u);
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 1u);
}

// The challenge variables both ways: what this player publishes, being
// challenged, the challenger's score, bad values from a peer, a peer leaving.
#include <cmath>

#include "ChallengeFixture.h"

using namespace challenge_test;

namespace {

// Puts ann and bob in one room before a test body runs. The bob member is built before SetUp, so
// it relies on server being ready as soon as the base fixture is constructed.
class WithBob : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        signIn(bob);
        enter("ann", 2, "5");
        // Drops what bob heard while the two came in, so the tests look at notices from their own
        // steps.
        bob.heard.clear();
    }
    eng::MultiplayerUser user(const std::string& name) {
        for (auto& u : client().getUsers())
            if (u.name() == name) return u;
        // ADD_FAILURE marks the test failed without returning, which a function with a result
        // needs. The stand-alone record below, with the right name and no variables, lets the
        // caller run on.
        ADD_FAILURE() << name << " not in the room";
        return {name, false, eng::Value::object()};
    }
    // Bob names ann, ann's client answers: the two hold each other.
    void bobChallengesAnn() {
        bob.set({{"challenger", "ann"}});
        // Both halves happen in this one pump: bob's variable reaches ann's client, and its answer
        // goes out.
        pump();
    }
    Peer bob{server, "bob"};
};

}  // namespace

TEST_F(WithBob, ScoreUpdatePublishesTheFourVariablesInOrderWithTheDefaults) {
    client().updateVariable(1234);
    pump();
    ASSERT_FALSE(bob.heard.empty());
    // Arrays compare element by element, so a changed order fails just as a missing name does.
    EXPECT_EQ(bob.heard.back().second["changedVars"], eng::Value::array({"score", "finished", "level", "bet"}));
    auto ann = seenBy(bob, "ann");
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->variable("score"), eng::Value(1234.0));
    EXPECT_EQ(ann->variable("finished"), eng::Value(false));
    EXPECT_EQ(ann->variable("level"), eng::Value(1));
    EXPECT_EQ(ann->variable("bet"), eng::Value("free"));

    // A score that is not a number goes out as 0. The second argument sets finished, which the
    // first call left at its default of false.
    client().updateVariable(std::nan(""), true);
    pump();
    ann = seenBy(bob, "ann");
    EXPECT_EQ(ann->variable("score"), eng::Value(0.0));
    EXPECT_EQ(ann->variable("finished"), eng::Value(true));
}

TEST_F(WithBob, ChosenOpponentSeesTheNameAndTheScoreUpdatesLeaveItAlone) {
    client().setChallenger(user("bob"));
    pump();
    EXPECT_EQ(seenBy(bob, "ann")->variable("challenger"), eng::Value("bob"));
    ASSERT_TRUE(client().challenger());
    EXPECT_EQ(client().challenger()->name(), "bob");
    // A score update sends its four variables and not challenger, so bob still reads the name
    // chosen earlier.
    client().updateVariable(50);
    pump();
    EXPECT_EQ(seenBy(bob, "ann")->variable("challenger"), eng::Value("bob"));
    // Choosing alone raises nothing; CHALLENGED waits until the other side names ann.
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 0u);
}

TEST_F(WithBob, BeingNamedRaisesChallengedOnceAndAnswersWithTheName) {
    bobChallengesAnn();
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 1u);
    EXPECT_TRUE(popupShows("You have been challenged by bob", true));
    EXPECT_TRUE(client().isChallenged());
    EXPECT_EQ(myVariable("challenger"), eng::Value("bob"));
    EXPECT_EQ(client().challenger()->name(), "bob");

    // Ann and bob already hold each other, so two more namings change nothing: cid comes too late,
    // and bob repeats the name beside a new level. The count stays at 1.
    Peer cid(server, "cid");
    signIn(cid);
    cid.set({{"challenger", "ann"}});
    bob.set({{"challenger", "ann"}, {"level", 3}});
    pump();
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 1u);
    EXPECT_EQ(client().challenger()->name(), "bob");
}

TEST_F(WithBob, ChoiceAnsweredByTheOpponentRaisesChallengedAndRepeatsTheName) {
    client().setChallenger(user("bob"));
    pump();
    // Clears the notice of the choice itself, which would satisfy the search below even if ann's
    // client sent no answer.
    bob.heard.clear();
    bob.set({{"challenger", "ann"}});
    pump();
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 1u);
    const bool annSentAgain = std::any_of(bob.heard.begin(), bob.heard.end(), [](const auto& h) {
        return h.second["user"] == "ann" && h.second["changedVars"] == eng::Value::array({"challenger"});
    });
    EXPECT_TRUE(annSentAgain);
}

TEST_F(WithBob, PlayerNamingSomeoneElseDoesNotChallenge) {
    bob.set({{"challenger", "cid"}});
    pump();
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 0u);
    EXPECT_FALSE(client().isChallenged());
    EXPECT_FALSE(popupUp());
}

TEST_F(WithBob, OwnUpdateNeverChallenges) {
    // A name equal to the player's own cannot come from the own record.
    client().setChallenger(mine->me().value());
    // Set on the connection rather than through the client, so that ann's own record names ann:
    // the case where a plain match on the name would raise a challenge.
    mine->setUserVariables({{"challenger", "ann"}});
    pump();
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 0u);
    // Choosing one's own record must leave no opponent either.
    EXPECT_FALSE(client().challenger());
}

// Three updates give two events, because the middle one changes finished alone. Bob has not set
// finished before the first, and it is forwarded as false.
TEST_F(WithBob, ChallengerScoreIsForwardedOnlyWhenTheScoreChanged) {
    bobChallengesAnn();
    bob.set({{"score", 500}});
    pump();
    bob.set({{"finished", true}});
    pump();
    bob.set({{"score", 800}, {"finished", true}});
    pump();
    const auto got = dataOf(ChallengeServer::UPDATE_CHALLENGER_DATAS);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (eng::Value{{"score", 500}, {"finished", false}, {"username", "bob"}}));
    EXPECT_EQ(got[1], (eng::Value{{"score", 800}, {"finished", true}, {"username", "bob"}}));
}

TEST_F(WithBob, ScoreOfAPlayerWhoIsNotTheChallengerIsNotForwarded) {
    Peer cid(server, "cid");
    signIn(cid);
    // Bob is chosen but has not answered yet; cid's score must still not pass for his.
    client().setChallenger(user("bob"));
    cid.set({{"score", 900}});
    pump();
    EXPECT_EQ(count(ChallengeServer::UPDATE_CHALLENGER_DATAS), 0u);
}

TEST_F(WithBob, BadValuesFromThePeerAreLoggedAndReadAsAbsent) {
    bobChallengesAnn();
    // A bad score stops the forwarding, while a bad finished is forwarded as false. Null differs
    // from the other bad values: it counts as absent and leaves no log line.
    struct Case {
        const char* what;
        std::vector<eng::UserVariable> vars;
        bool forwarded;
        eng::Value finished;
    } cases[] = {
        {"score as text", {{"score", "900"}}, false, {}},
        {"score not finite", {{"score", std::nan("")}}, false, {}},
        {"score as object", {{"score", eng::Value{{"n", 1}}}}, false, {}},
        {"finished as text", {{"score", 10}, {"finished", "yes"}}, true, false},
        {"finished as number", {{"score", 11}, {"finished", 1}}, true, false},
        {"finished null", {{"score", 12}, {"finished", nullptr}}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing both, events and log lines from earlier cases would add up and spoil
        // the expected 0 or 1.
        events.clear();
        lines.clear();
        bob.set(c.vars);
        pump();
        const auto got = dataOf(ChallengeServer::UPDATE_CHALLENGER_DATAS);
        // ASSERT leaves the whole test on a mismatch, so got[0] below is not read from an empty
        // list.
        ASSERT_EQ(got.size(), c.forwarded ? 1u : 0u);
        if (c.forwarded) {
            EXPECT_EQ(got[0]["finished"], c.finished);
        }
        // The std::string makes this a comparison of text; two char pointers would compare
        // addresses.
        EXPECT_EQ(logged("Ignored variable"), std::string(c.what) != "finished null");
    }
}

TEST_F(ChallengeTest, ChallengerVariableOfTheWrongTypeNamesNobody) {
    const eng::Value values[] = {42, true, eng::Value::array({"ann"}), nullptr};
    for (const auto& v : values) {
        SCOPED_TRACE(v.dump());
        lines.clear();
        Peer eve(server, "eve");
        signIn(eve);
        // Ann enters in the first round, after eve, and stays connected, so in later rounds eve
        // arrives while ann is already there.
        if (!mine->isConnected()) enter();
        eve.set({{"challenger", v}});
        pump();
        EXPECT_EQ(count(ChallengeServer::CHALLENGED), 0u);
        EXPECT_FALSE(popupUp());
        EXPECT_EQ(logged("Ignored variable challenger of eve"), !v.is_null());
        eve.client->disconnect();
        pump();
    }
}

TEST_F(WithBob, PeerLeavingDropsOutOfTheListAndTheChallengerKeepsItsLastRecord) {
    bobChallengesAnn();
    bob.set({{"score", 300}});
    pump();
    bob.client->leaveRoom(ChallengeServer::ROOM_NAME);
    pump();
    ASSERT_EQ(client().getUsers().size(), 1u);
    EXPECT_TRUE(client().getUsers()[0].isItMe());
    // The opponent is kept apart from the room's list: bob is gone from getUsers(), yet his last
    // score of 300 can still be read.
    ASSERT_TRUE(client().challenger());
    EXPECT_EQ(client().challenger()->name(), "bob");
    EXPECT_EQ(client().challenger()->variable("score"), eng::Value(300));
    // Bob's variables outside the room reach only bob.
    bob.set({{"score", 999}});
    pump();
    EXPECT_EQ(dataOf(ChallengeServer::UPDATE_CHALLENGER_DATAS).size(), 1u);
    // The poll goes on without the opponent: entering brought the first CHECK_USERS, and the
    // second falls within this advance.
    advance(2000);
    EXPECT_EQ(count(ChallengeServer::CHECK_USERS), 2u);
}

TEST_F(WithBob, UpdateNamingAUserOutOfTheRoomIsIgnored) {
    bobChallengesAnn();
    bob.set({{"score", 300}});
    bob.client->disconnect();  // gone before ann's client reads the update
    pump();
    EXPECT_EQ(count(ChallengeServer::UPDATE_CHALLENGER_DATAS), 0u);
    EXPECT_TRUE(logged("Variables of a user out of the room: bob"));
}

TEST_F(WithBob, InAGameOnlyTheChosenOpponentsAnswerCounts) {
    client().setChallenger(user("bob"));
    // From here a naming by anyone but the chosen bob is dropped: no event, no popup, and bob
    // stays the opponent.
    client().play();
    pump();
    Peer cid(server, "cid");
    signIn(cid);
    cid.set({{"challenger", "ann"}});
    pump();
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 0u);
    EXPECT_EQ(client().challenger()->name(), "bob");
    EXPECT_FALSE(popupUp());

    bob.set({{"challenger", "ann"}});
    pump();
    EXPECT_EQ(count(ChallengeServer::CHALLENGED), 1u);
    EXPECT_EQ(client().challenger()->name(), "bob");
    EXPECT_FALSE(popupUp());  // nothing would close a locked box over the game
}

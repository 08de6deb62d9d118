// The running game's half of a challenge, over the in-memory server: it
// listens only in a challenge game of a fully registered player with the
// challenge on, hands the HUD the challenger's line at each score, sends its
// own score, and stops at disposal or when the connection goes.
#include "ChallengeFixture.h"
#include "Config.h"
#include "User.h"
#include "parts/game/GameChallenge.h"

using namespace challenge_test;

namespace {

// Each test starts with ann entered, bob as her challenger and the options on, but no
// GameChallenge yet, so a test can still switch an option off before startGame.
class GameSide : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        Config::MULTIPLAYER = true;
        Config::CHALLENGE_MODE = true;
        User::email = "ann@example.com";
        signIn(bob);
        enter("ann", 1, "5");
        // If bob is not in the client's list the loop does nothing, and the ASSERT_TRUE below then
        // keeps the test body from running.
        for (auto& u : client().getUsers())
            if (u.name() == "bob") client().setChallenger(u);
        pump();
        ASSERT_TRUE(client().challenger());
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so shown would go before game, whose callback
        // writes to it. Resetting here ends the game while both shown and the fixture still stand.
        game.reset();
        Config::MULTIPLAYER = false;
        Config::CHALLENGE_MODE = false;
        User::email.clear();
        ChallengeTest::TearDown();
    }
    // On a second call the new GameChallenge is built before the assignment destroys the previous
    // one.
    void startGame() {
        game = std::make_unique<GameChallenge>([this](const std::string& l) { shown.push_back(l); });
    }
    Peer bob{server, "bob"};
    std::unique_ptr<GameChallenge> game;
    std::vector<std::string> shown;
};

}  // namespace

TEST_F(GameSide, TheChallengersScoresReachTheHudAndOurScoreGoesOut) {
    startGame();
    ASSERT_TRUE(game->active());
    bob.set({{"score", 330.0}, {"finished", false}, {"level", 1}, {"bet", "free"}});
    pump();
    bob.set({{"score", 730.0}, {"finished", true}, {"level", 1}, {"bet", "free"}});
    pump();
    EXPECT_EQ(shown,
              (std::vector<std::string>{"Challenger : bob, score : 330, finished : false",
                                        "Challenger : bob, score : 730, finished : true"}));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(game->lastLine(), shown.back());

    game->scoreChanged(400);
    pump();
    const auto ann = seenBy(bob, "ann");
    EXPECT_EQ(ann->variable("score"), eng::Value(400.0));
    EXPECT_EQ(ann->variable("level"), eng::Value(1));
    EXPECT_EQ(ann->variable("bet"), eng::Value("free"));
    EXPECT_EQ(ann->variable("challenger"), eng::Value("bob"));
}

TEST_F(GameSide, NothingListensOutsideTheOption) {
    const std::vector<std::function<void()>> offs = {
        [] { Config::MULTIPLAYER = false; },
        [] { Config::CHALLENGE_MODE = false; },
        [] { User::email.clear(); },
    };
    // All three conditions are restored on each round before one is taken away, so a failure
    // points at that one alone.
    for (const auto& off : offs) {
        Config::MULTIPLAYER = Config::CHALLENGE_MODE = true;
        User::email = "ann@example.com";
        off();
        startGame();
        EXPECT_FALSE(game->active());
        game->scoreChanged(999);
        // A listening game would turn this score into a line in shown; the 999 above tests the
        // sending side.
        bob.set({{"score", 5.0}});
        pump();
        EXPECT_TRUE(shown.empty());
        EXPECT_NE(seenBy(bob, "ann")->variable("score"), eng::Value(999.0));
    }
}

TEST_F(GameSide, DisposalAndALostConnectionEndTheFeed) {
    startGame();
    game->stop();
    bob.set({{"score", 5.0}});
    pump();
    EXPECT_TRUE(shown.empty());

    // The stopped game left shown empty, so the comparison below also proves that a lost
    // connection adds exactly one line.
    startGame();
    server->dropClient(*mine, "kick");
    pump();
    EXPECT_EQ(shown, std::vector<std::string>{GameChallenge::ENDED});
    EXPECT_FALSE(game->active());
    game->scoreChanged(10);  // nothing to send to, nothing breaks
    pump();
}

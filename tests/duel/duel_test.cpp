// Two game processes, two fully registered members of the local portal, one
// real broker: they open the challenge lobby, pick the same level and bet, are
// matched and play; each HUD follows the other's score and finished flag.
// Another pair sees a leaving player go from its list, and a pair whose broker
// dies mid-game plays on with the challenge ended and no message in the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "LocalPortal.h"
#include "User.h"
#include "duel/GameProcess.h"
#include "engine/net/CurlTransport.h"
#include "engine/store/KeyValueStore.h"
#include "parts/game/GameChallenge.h"
#include "parts/menus/MenuOvers.h"
#include "play/PaddleBot.h"
#include "server/PortalSettings.h"
#include "server/Server.h"
#include "support/Broker.h"

namespace duel_test {
namespace {

namespace fs = std::filesystem;

const char* const kMembers = R"({
  "members": [
    {"username": "ann", "email": "ann@example.com", "password": "ann-pass", "firstname": "Ann", "points": 10},
    {"username": "bob", "email": "bob@example.com", "password": "bob-pass", "firstname": "Bob", "points": 10}
  ],
  "prizes": []
})";

online_test::PortalSetup members() {
    online_test::PortalSetup s;
    s.seed = kMembers;
    return s;
}

class Duel : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        Server::getInstance().cancelAll();
        ASSERT_TRUE(Server::getInstance().setBaseUrl(portal.baseUrl()));
        Server::getInstance().init(PortalSettings::DEFAULT_GAME_ID);
        ASSERT_TRUE(broker.up()) << broker.log();
    }
    void TearDown() override {
        ann.reset();
        bob.reset();
        eng::Http::setTransport(eng::make<eng::CurlTransport>());
        for (auto& d : dirs) fs::remove_all(d);
        eng::KeyValueStore::closeAll();
    }

    // A game signed in as the member: its data folder holds the session the
    // portal gave at a log-in, as a CONNECT would leave it.
    std::unique_ptr<GameProcess> start(const std::string& name, const std::string& screen = "808x1152") {
        const std::string dir =
            (fs::temp_directory_path() / ("nimbrax-duel-" + name + "-" + std::to_string(::getpid()))).string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        dirs.push_back(dir);
        std::optional<ServerEvent> in;
        Server::getInstance().login(name, name + "-pass", [&](const ServerEvent& e) { in = e; });
        EXPECT_TRUE(online_test::pollUntil([&] { return in.has_value(); }));
        EXPECT_TRUE(in && !in->hasError() && in->field("sid").is_string());
        eng::KeyValueStore::setDefaultFolder(dir);
        eng::KeyValueStore::closeAll();
        User::init();
        User::setSessionID(in->field("sid").get<std::string>());
        eng::KeyValueStore::closeAll();
        return std::make_unique<GameProcess>(GameLaunch{dir, portal.baseUrl(), broker.port(), name + "-mqtt", screen});
    }

    // Frames on both games, a few at a time, until `done` holds for their states.
    bool both(const std::function<bool(const eng::Value&, const eng::Value&)>& done, int rounds = 600) {
        for (int i = 0; i < rounds; ++i) {
            if (done(ann->run("state"), bob->run("state"))) return true;
            ann->run("frames 5");
            bob->run("frames 5");
        }
        return false;
    }
    // Frames on both until the game can click the button (then clicked).
    bool clickWhenThere(GameProcess& g, const std::string& button) {
        for (int i = 0; i < 600; ++i) {
            if (g.click(button)) return true;
            ann->run("frames 2");
            bob->run("frames 2");
        }
        return false;
    }
    // From the main menu to the list of the room, waiting for a challenger.
    void openLobbyAndBet(GameProcess& g, const std::string& betLabel) {
        ASSERT_TRUE(clickWhenThere(g, "btnChallenge")) << g.run("state").dump() << g.log();
        ASSERT_TRUE(clickWhenThere(g, "lvlSelect1")) << g.run("state").dump();
        ASSERT_TRUE(clickWhenThere(g, betLabel)) << g.run("state").dump();
    }
    static bool inChallengeGame(const eng::Value& s) {
        return s.contains("challenge") && s["challenge"]["active"] == true && s["config"]["gRun"] == true;
    }
    static std::string line(const eng::Value& s) {
        return s.contains("challenge") ? s["challenge"]["line"].get<std::string>() : "";
    }
    // Frames on both until each HUD shows the other's score (or a while has passed).
    void syncLines(eng::Value& a, eng::Value& b, bool finished) {
        for (int k = 0; k < 30; ++k) {
            a = ann->run("state");
            b = bob->run("state");
            if (line(a) == scoreLine("bob", b, finished) && line(b) == scoreLine("ann", a, finished)) return;
            ann->run("frames 1");
            bob->run("frames 1");
        }
    }
    static std::string scoreLine(const std::string& name, const eng::Value& s, bool finished) {
        return "Challenger : " + name + ", score : " + std::to_string(s["config"]["lvlScore"].get<long>()) +
            ", finished : " + (finished ? "true" : "false");
    }
    void matchAndStart() {
        ann = start("ann");
        bob = start("bob");
        ASSERT_NO_FATAL_FAILURE(openLobbyAndBet(*ann, "5$"));
        ASSERT_NO_FATAL_FAILURE(openLobbyAndBet(*bob, "5$"));
        ASSERT_TRUE(both([](auto& a, auto& b) { return inChallengeGame(a) && inChallengeGame(b); }))
            << ann->run("state").dump() << "\n"
            << ann->log() << "\n"
            << bob->log();
    }

    online_test::LocalPortal portal{members()};
    broker_test::Broker broker{{{"ann", "ann-mqtt"}, {"bob", "bob-mqtt"}}};
    std::unique_ptr<GameProcess> ann, bob;
    std::vector<std::string> dirs;
};

TEST_F(Duel, MatchedGamesFollowEachOthersScoreToTheFinish) {
    ASSERT_NO_FATAL_FAILURE(matchAndStart());
    const eng::Value a0 = ann->run("state"), b0 = bob->run("state");
    EXPECT_EQ(a0["user"]["currentLevel"], 1);
    EXPECT_EQ(b0["user"]["currentLevel"], 1);
    EXPECT_NE(a0["menu"], MenuOvers::SHOP) << "a challenge level starts at once";

    // Both play; every score change shows on the other's HUD.
    play::PaddleBot annBot([this](const std::string& c) { return ann->run(c); });
    play::PaddleBot bobBot([this](const std::string& c) { return bob->run(c); });
    std::set<long> annShown, bobShown;  // the other's scores each HUD showed
    eng::Value a, b;
    auto finished = [](const eng::Value& s) {
        return s["menu"] == MenuOvers::RESULT_BOX || s["menu"] == MenuOvers::GAME_OVER;
    };
    for (int i = 0; i < 60 * 60 * 5; ++i) {
        a = annBot.step();
        b = bobBot.step();
        if (finished(a) || finished(b)) break;
        if (i % 20) continue;
        // The line lags the other game by the broker's round trip at most.
        syncLines(a, b, false);
        // The same bot on the same level: both may end it within the sync's frames.
        if (line(a).ends_with("finished : true") || line(b).ends_with("finished : true")) break;
        const long as = a["config"]["lvlScore"].get<long>(), bs = b["config"]["lvlScore"].get<long>();
        if (as > 0) {
            EXPECT_EQ(line(b), scoreLine("ann", a, false));
            annShown.insert(as);
        }
        if (bs > 0) {
            EXPECT_EQ(line(a), scoreLine("bob", b, false));
            bobShown.insert(bs);
        }
    }
    for (int k = 0; k < 600 && !finished(a) && !finished(b); ++k) {
        a = annBot.step();
        b = bobBot.step();
    }
    EXPECT_GE(annShown.size(), 2u) << a.dump();
    EXPECT_GE(bobShown.size(), 2u) << b.dump();

    // The first to finish: the other's HUD shows its final score, finished.
    ASSERT_TRUE(finished(a) || finished(b)) << "no game ended";
    GameProcess& done = finished(a) ? *ann : *bob;
    GameProcess& other = finished(a) ? *bob : *ann;
    const std::string doneName = finished(a) ? "ann" : "bob";
    done.run("frames 30");
    const eng::Value end = done.run("state");
    ASSERT_EQ(end["menu"], MenuOvers::RESULT_BOX) << "the bot wins level 1";
    bool shown = false;
    for (int i = 0; i < 200 && !shown; ++i) {
        other.run("frames 1");
        shown = line(other.run("state")) == scoreLine(doneName, end, true);
    }
    EXPECT_TRUE(shown) << line(other.run("state")) << " / " << scoreLine(doneName, end, true);
}

bool showsRow(const eng::Value& s, const std::string& label) {
    for (const auto& b : s["buttons"])
        if (b["label"] == label) return true;
    return false;
}

TEST_F(Duel, APlayerWhoLeavesGoesFromTheOthersList) {
    ann = start("ann");
    bob = start("bob");
    ASSERT_NO_FATAL_FAILURE(openLobbyAndBet(*ann, "5$"));
    ASSERT_NO_FATAL_FAILURE(openLobbyAndBet(*bob, "10$"));
    const std::string annRow = "ann is playing Nimbrax for 5$ and wants to play Level 1";
    const std::string bobRow = "bob is playing Nimbrax for 10$ and wants to play Level 1";
    ASSERT_TRUE(both([&](auto& a, auto& b) { return showsRow(a, bobRow) && showsRow(b, annRow); }))
        << ann->run("state")["buttons"].dump();
    EXPECT_FALSE(ann->run("state")["popup"]["shown"].get<bool>()) << "the list is drawn, the wait is over";

    bob.reset();  // the game quits
    bool gone = false;
    for (int i = 0; i < 300 && !gone; ++i) {
        ann->run("frames 10");
        gone = !showsRow(ann->run("state"), bobRow);
    }
    EXPECT_TRUE(gone);
}

TEST_F(Duel, ABrokerGoneMidGameEndsTheChallengeAndPlayGoesOn) {
    ASSERT_NO_FATAL_FAILURE(matchAndStart());
    broker.kill();
    ASSERT_TRUE(
        both([](auto& a, auto& b) { return line(a) == GameChallenge::ENDED && line(b) == GameChallenge::ENDED; }, 200))
        << line(ann->run("state"));
    for (auto* g : {ann.get(), bob.get()}) {
        const eng::Value before = g->run("state");
        g->run("frames 120");
        const eng::Value s = g->run("state");
        EXPECT_TRUE(s["config"]["gRun"].get<bool>()) << "still playing";
        EXPECT_FALSE(s["popup"]["shown"].get<bool>()) << s["popup"].dump();
        EXPECT_EQ(s["challenge"]["active"], false);
        EXPECT_EQ(s["user"]["lvlUnlocked"], before["user"]["lvlUnlocked"]);
    }
}

}  // namespace
}  // namespace duel_test
